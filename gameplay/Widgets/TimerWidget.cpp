/*
 * Advances a timer on each frame while it runs, writes it to the label and looks for a due action
 * when the whole second changes. Within a frame the finish callback of a count-down runs first,
 * then the label is written, then an action may fire, so the last two see any restart made by that
 * callback.
 */
#include "gameplay/Widgets/TimerWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Time.h"

namespace QVGameplay
{

void TimerWidget::SetTimeActions(std::vector<TimeAction> actions)
{
    m_timeActions = std::move(actions);
    // Highest first keeps the next action of a count-down at the front, the one place OnFrame
    // looks.
    std::sort(m_timeActions.begin(), m_timeActions.end(),
              [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::StartTimer()
{
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback)
{
    m_timer = seconds;
    m_time = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset()
{
    m_timer = m_countDown ? 0.0f : m_time;
}

std::string TimerWidget::FormatTime(float timer, Format format)
{
    const auto seconds = static_cast<std::int64_t>(std::floor(timer));
    switch (format)
    {
    case Format::SECONDS_PLUS_1:
        return std::to_string(seconds + 1);
    case Format::SECONDS:
        return std::to_string(seconds);
    case Format::MINUTES_SECONDS:
    default:
    {
        const auto minutes = static_cast<long long>(std::floor(timer / 60.0f));
        // The second modulo keeps the seconds in 0 to 59 for a negative timer: -5 gives minute -1
        // and second 55, written "-1:55".
        const long long inMinute = ((seconds % 60) + 60) % 60;
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, inMinute);
        return text;
    }
    }
}

void TimerWidget::OnFrame()
{
    if (!m_running)
    {
        return;
    }
    if (m_countDown)
    {
        m_timer -= Platform::Time::DeltaTime();
        if (m_timer <= 0.0f)
        {
            m_running = false;
            m_timer = 0.0f;
            // Moved out before the call, so that the callback can start another count-down without
            // its new callback being wiped.
            std::function<void()> finished = std::move(m_countDownFinishedCallback);
            m_countDownFinishedCallback = nullptr;
            if (finished)
            {
                finished();
            }
        }
    }
    else
    {
        m_timer += Platform::Time::DeltaTime();
    }

    const auto second = static_cast<std::int32_t>(std::floor(m_timer));
    if (Platform::TextLabel* display = m_display.Get())
    {
        display->SetText(FormatTime(m_timer, m_displayFormat));
    }
    if (!m_timeActions.empty() && second != m_lastSecond)
    {
        // Counting down from 12 with actions at 10 and 5, seconds 11 and 9 to 6 fire nothing,
        // while 10 and 5 fire one each.
        if (m_timeActions.front().time >= second)
        {
            // Set before the callbacks run, so that they can read their second from ActionTime.
            s_actionTime = second;
            // Taken out first, so that an action may set new actions on this timer.
            const TimeAction fired = std::move(m_timeActions.front());
            m_timeActions.erase(m_timeActions.begin());
            for (const std::function<void()>& callback : fired.action)
            {
                if (callback)
                {
                    callback();
                }
            }
        }
        m_lastSecond = second;
    }
}

}
