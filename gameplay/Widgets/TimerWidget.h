#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// Counts scaled time up or down while running, shows it in one of three formats and fires
// designer-bound actions at whole seconds. The actions are kept sorted by second, highest first;
// at each new whole second at most one fires, the first whose second is at or above the one
// shown, so a count-down fires them in turn as it passes their seconds. Main thread only.
class TimerWidget : public Platform::Component
{
public:
    enum class Format : std::int32_t
    {
        MINUTES_SECONDS = 0,  // "02:05"
        SECONDS = 1,          // whole seconds
        SECONDS_PLUS_1 = 2,   // whole seconds + 1, so a count-down never shows 0 while running
    };

    struct TimeAction
    {
        std::int32_t time = 0;                      // whole seconds
        std::vector<std::function<void()>> action;  // the scene's bound callbacks, called in order
    };

    void SetDisplayFormat(Format format) { m_displayFormat = format; }
    void SetTimeActions(std::vector<TimeAction> actions);
    void SetDisplay(Platform::TextLabel* display) { m_display = display; }

    // Counts up from 0.
    void StartTimer();
    // Counts down from `seconds`; `callback` runs once when 0 is reached.
    void StartCountDown(float seconds, std::function<void()> callback = {});
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    // A count-down goes to 0 (finishing at its next step); a count-up goes back to the start value
    // of the last count-down (0 when none was started).
    void Reset();
    void AddTime(float seconds) { m_timer += seconds; }
    float GetTime() const { return m_timer; }
    bool IsRunning() const { return m_running; }

    // The whole second at which the last action fired (shared by every timer).
    static std::int32_t ActionTime() { return s_actionTime; }

    // The text of `timer` seconds in `format`.
    static std::string FormatTime(float timer, Format format);

    void OnFrame() override;

private:
    Platform::Ref<Platform::TextLabel> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f;
    std::int32_t m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
    static inline std::int32_t s_actionTime = 0;
};

}
