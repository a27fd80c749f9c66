/*
 * Moves a playhead through a fixed duration and messages the components of its object as the
 * playhead passes timed signals. Step picks one of the two frame deltas and Advance turns it into
 * one or more spans of timeline time. Advance stores the new time first, then RaiseSignals works
 * through the spans in order. A flag set by Play from a stop makes the first span include its
 * starting point; later steps exclude it, so a signal on a step boundary is raised once.
 */
#include "platform/animation/TimelinePlayer.h"

#include <algorithm>
#include <utility>

#include "platform/animation/AnimationService.h"
#include "platform/animation/detail/AnimationDispatch.h"

namespace Platform {
namespace {

// A huge frame over a very short looping timeline would otherwise raise its signals without end.
constexpr int MAX_LOOPS_PER_STEP = 64;

}

void TimelinePlayer::SetDuration(double seconds)
{
    m_duration = std::max(seconds, 0.0);
    m_time = std::min(m_time, m_duration);
    m_initialTime = std::min(m_initialTime, m_duration);
}

void TimelinePlayer::SetTime(double seconds)
{
    // A signal exactly at the new time counts as passed, because the next span excludes its start.
    m_time = std::clamp(seconds, 0.0, m_duration);
    m_signalsFromStart = false;
}

void TimelinePlayer::SetInitialTime(double seconds)
{
    m_initialTime = std::clamp(seconds, 0.0, m_duration);
}

void TimelinePlayer::AddSignal(TimelineSignal signal)
{
    m_signals.push_back(std::move(signal));
}

void TimelinePlayer::Play()
{
    if (m_state == TimelineState::Playing) {
        return;
    }
    if (m_state == TimelineState::Stopped) {
        m_time = m_initialTime;
        m_signalsFromStart = true;
    }
    m_state = TimelineState::Playing;
    Raise(m_played, "Timeline played handler");
}

void TimelinePlayer::Pause()
{
    if (m_state != TimelineState::Playing) {
        return;
    }
    m_state = TimelineState::Paused;
    Raise(m_paused, "Timeline paused handler");
}

void TimelinePlayer::Resume()
{
    if (m_state == TimelineState::Paused) {
        Play();
    }
}

void TimelinePlayer::Stop()
{
    if (m_state == TimelineState::Stopped) {
        return;
    }
    m_state = TimelineState::Stopped;
    m_time = m_initialTime;
    m_signalsFromStart = false;
    Raise(m_stopped, "Timeline stopped handler");
}

void TimelinePlayer::Raise(Event<TimelinePlayer&>& event, const char* what)
{
    detail::GuardedCall(what, [&] { event.Send(*this); });
}

void TimelinePlayer::Step(double scaledDeltaSeconds, double unscaledDeltaSeconds)
{
    Advance(m_updateMode == TimelineUpdateMode::UnscaledGameTime ? unscaledDeltaSeconds : scaledDeltaSeconds);
}

void TimelinePlayer::Advance(double seconds)
{
    if (m_state != TimelineState::Playing) {
        return;
    }
    const double from = m_time;
    // Reads and clears the flag, so that only the first step after a start from stop includes its
    // own starting time.
    const bool includeFrom = std::exchange(m_signalsFromStart, false);
    double to = from + seconds * m_speed;

    struct Span {
        double from;
        double to;
        bool includeFrom;
    };
    std::vector<Span> spans;
    bool reachedEnd = false;
    if (to < m_duration) {
        spans.push_back({from, to, includeFrom});
        m_time = to;
    } else {
        spans.push_back({from, m_duration, includeFrom});
        reachedEnd = true;
        // A zero duration takes the other branch, since subtracting it would never bring the time
        // down.
        if (m_wrapMode == TimelineWrapMode::Loop && m_duration > 0.0) {
            to -= m_duration;
            // With duration 2, time 1.5 and a step of 3, the spans are 1.5 to 2, 0 to 2 and 0 to
            // 0.5, and the playhead ends at 0.5.
            for (int loops = 1; to >= m_duration && loops < MAX_LOOPS_PER_STEP; ++loops) {
                spans.push_back({0.0, m_duration, true});
                to -= m_duration;
            }
            to = std::min(to, m_duration);
            spans.push_back({0.0, to, true});
            m_time = to < m_duration ? to : 0.0;
        } else {
            // On Hold, later steps give an empty span from the end to the end, so signals there
            // are not repeated.
            m_time = m_duration;
        }
    }

    // A signal handler may destroy this player, so the reference is tested before members are
    // touched again.
    const Ref<TimelinePlayer> self(this);
    for (const Span& span : spans) {
        RaiseSignals(span.from, span.to, span.includeFrom);
        if (!self) {
            return;
        }
    }
    // The state is tested again because a handler may have paused or stopped the timeline
    // meanwhile.
    if (reachedEnd && m_wrapMode == TimelineWrapMode::None && m_state == TimelineState::Playing) {
        Stop();
    }
}

void TimelinePlayer::RaiseSignals(double from, double to, bool includeFrom)
{
    // Copies the due signals, so a handler that calls AddSignal cannot invalidate this loop.
    std::vector<TimelineSignal> due;
    for (const TimelineSignal& signal : m_signals) {
        const bool afterFrom = includeFrom ? signal.timeSeconds >= from : signal.timeSeconds > from;
        if (afterFrom && signal.timeSeconds <= to) {
            due.push_back(signal);
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.timeSeconds < b.timeSeconds; });
    const Ref<TimelinePlayer> self(this);
    for (const TimelineSignal& signal : due) {
        if (!self) {
            return;
        }
        detail::SendToComponents(Owner(), signal.handlerName, signal.text);
    }
}

void TimelinePlayer::OnEnabled()
{
    if (AnimationService* service = AnimationService::Current()) {
        service->Register(*this);
    }
    // A timeline paused before it was disabled stays paused, as only a stopped one starts here.
    if (m_playOnAwake && m_state == TimelineState::Stopped) {
        Play();
    }
}

void TimelinePlayer::OnDisabled()
{
    if (AnimationService* service = AnimationService::Existing()) {
        service->Unregister(*this);
    }
}

}
