#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVCore::UI
{

// Shows the frame rate, "FPS: " followed by the mean of the last rates ("#.##": at most two
// decimals, no trailing zeros), measured from the device's epoch clock between frames. A frame
// whose interval is not above 0 ms (a clock that did not move or went back) gives no sample.
// Main thread only.
class FrameCounterWidget : public Platform::Component
{
public:
    static constexpr std::size_t MAX_SAMPLES = 30;
    static constexpr const char* PREFIX = "FPS: ";

    // The rates kept, newest first.
    const std::vector<float>& GetRates() const { return m_fps; }

    // The pattern "#.##": rounded half to even at two decimals, trailing zeros and a zero integer
    // part dropped ("0.5" gives ".5", 0 gives "").
    static std::string FormatRate(float value);

    void OnCreated() override;
    void OnFrame() override;

private:
    Platform::Ref<Platform::TextLabel> m_text;
    std::int64_t m_lastTime = 0;
    std::vector<float> m_fps;
};

}
