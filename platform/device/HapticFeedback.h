#pragma once

#include <cstdint>
#include <vector>

namespace Platform
{

class Application;

// The device's vibration motor as the main view drives it ("performHapticFeedback"). A desktop has
// none, so every pulse is recorded instead, with the frame it fell in. One per application
// (`Application::Service`); main thread only.
class HapticFeedback
{
public:
    // The device's value of the virtual-key feedback constant.
    static constexpr std::int32_t VIRTUAL_KEY = 1;

    struct Pulse
    {
        std::int32_t feedbackConstant = 0;  // as passed by the caller
        std::int32_t frame = 0;             // the application's frame count at the pulse
        double realtimeSeconds = 0.0;       // unscaled seconds since start at the pulse
    };

    explicit HapticFeedback(Application& app);

    // Performs one pulse; true, as a view with haptic feedback enabled answers.
    bool Perform(std::int32_t feedbackConstant);

    // Every pulse so far, in order.
    const std::vector<Pulse>& Pulses() const { return m_pulses; }
    void ClearPulses() { m_pulses.clear(); }

private:
    Application& m_app;
    std::vector<Pulse> m_pulses;
};

}
