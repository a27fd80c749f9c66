#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace QVXPromo::UI
{

// A stage's running time. `StartTimer` counts the full time down in real time (unscaled frame
// time); when it reaches 0 the timer stops and sends `SendDurationTimerEndedEvent` once. A timer
// started with a full time of 0 (or less) fires at once, inside `StartTimer`, so a stage without
// a duration cannot hang. Main thread only.
class DurationTimer : public Platform::Component
{
public:
    static constexpr float DEFAULT_FULL_TIME = 10.0f;  // s

    void StartTimer();
    // Whole seconds; takes effect at the next `StartTimer`.
    void SetTotalTime(std::int32_t time);
    // Pauses (false) or resumes (true) the count-down.
    void EnableTimer(bool enable);

    bool IsRunning() const { return m_startTime; }
    float TimeRemaining() const { return m_timeRemaining; }

    void OnFrame() override;

private:
    void End();

    float m_timeRemaining = 0.0f;
    bool m_startTime = false;
    float m_fullTime = DEFAULT_FULL_TIME;
};

}
