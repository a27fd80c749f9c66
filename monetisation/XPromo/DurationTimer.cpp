/*
 * Counts a stage's time down frame by frame and reports its end through one shared event, whether
 * `StartTimer` or `OnFrame` reaches it. `SetTotalTime` only stores the time, so it must come
 * before `StartTimer`.
 */
#include "monetisation/XPromo/DurationTimer.h"

#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"
#include "platform/engine/Time.h"

namespace QVXPromo::UI
{

void DurationTimer::StartTimer()
{
    m_startTime = true;
    m_timeRemaining = m_fullTime;
    if (m_timeRemaining <= 0.0f)
    {
        End();
    }
}

void DurationTimer::SetTotalTime(std::int32_t time)
{
    m_fullTime = static_cast<float>(time);
}

void DurationTimer::EnableTimer(bool enable)
{
    m_startTime = enable;
}

void DurationTimer::OnFrame()
{
    // A timer that ended stays at 0, so `EnableTimer(true)` cannot make it fire again; only
    // `StartTimer` refills it.
    if (!m_startTime || m_timeRemaining <= 0.0f)
    {
        return;
    }
    m_timeRemaining -= Platform::Time::UnscaledDeltaTime();
    if (m_timeRemaining <= 0.0f)
    {
        End();
    }
}

void DurationTimer::End()
{
    // The state first: a listener may destroy this timer's object.
    m_startTime = false;
    m_timeRemaining = 0.0f;
    Events::XPromoDisplayDriverEvents::SendDurationTimerEndedEvent();
}

}
