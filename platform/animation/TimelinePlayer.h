#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Platform {

// What a timeline does when its time reaches the duration.
enum class TimelineWrapMode {
    Hold,  // stays at the end, still playing
    Loop,  // starts over from 0
    None,  // stops (time back to the initial time)
};

enum class TimelineUpdateMode {
    GameTime,          // scaled frame delta: a time scale of 0 freezes it
    UnscaledGameTime,  // unscaled frame delta
};

enum class TimelineState {
    Stopped,
    Playing,
    Paused,
};

// A marker on a timeline: when playback passes `timeSeconds`, the `handlerName` message handler of
// every component on the player's object receives `text`.
struct TimelineSignal {
    double timeSeconds = 0.0;
    std::string handlerName;
    std::string text;
};

// Plays authored, pre-timed content of `Duration` seconds as a state model: time, state, speed and
// signals. Advanced in the animation phase by the `AnimationService` while active and enabled and
// playing. With `PlayOnAwake` it starts each time it becomes active and enabled while stopped.
// Seconds throughout. Main thread only.
class TimelinePlayer : public Component {
public:
    double Duration() const { return m_duration; }
    // Negative values are taken as 0; the time is kept within the new duration.
    void SetDuration(double seconds);
    double Time() const { return m_time; }
    // Moves the playhead without raising the signals it passes; kept within [0, Duration].
    void SetTime(double seconds);
    // Where Play starts from a stop and where Stop puts the playhead; kept within [0, Duration].
    double InitialTime() const { return m_initialTime; }
    void SetInitialTime(double seconds);
    // 0 or more; negative values are taken as 0.
    double Speed() const { return m_speed; }
    void SetSpeed(double speed) { m_speed = speed > 0.0 ? speed : 0.0; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    TimelineWrapMode WrapMode() const { return m_wrapMode; }
    void SetWrapMode(TimelineWrapMode mode) { m_wrapMode = mode; }
    TimelineUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(TimelineUpdateMode mode) { m_updateMode = mode; }

    // Appends a signal; signals at one time are raised in the order they were added.
    void AddSignal(TimelineSignal signal);
    const std::vector<TimelineSignal>& Signals() const { return m_signals; }

    TimelineState State() const { return m_state; }
    bool IsPlaying() const { return m_state == TimelineState::Playing; }

    // From a stop: starts at the initial time (signals at that time included) and raises Played.
    // From a pause: resumes where it was and raises Played. While playing: nothing.
    void Play();
    // Playing: holds the playhead and raises Paused. Otherwise nothing.
    void Pause();
    // The same as Play from a pause; nothing otherwise.
    void Resume();
    // Playing or paused: back to the initial time, stopped, raises Stopped. Stopped: nothing.
    void Stop();

    Event<TimelinePlayer&>& Played() { return m_played; }
    Event<TimelinePlayer&>& Paused() { return m_paused; }
    Event<TimelinePlayer&>& Stopped() { return m_stopped; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationService;

    void Step(double scaledDeltaSeconds, double unscaledDeltaSeconds);
    void Advance(double seconds);
    void RaiseSignals(double from, double to, bool includeFrom);
    void Raise(Event<TimelinePlayer&>& event, const char* what);

    double m_duration = 0.0;
    double m_time = 0.0;
    double m_initialTime = 0.0;
    double m_speed = 1.0;
    bool m_playOnAwake = true;
    bool m_signalsFromStart = false;
    TimelineWrapMode m_wrapMode = TimelineWrapMode::Hold;
    TimelineUpdateMode m_updateMode = TimelineUpdateMode::GameTime;
    TimelineState m_state = TimelineState::Stopped;
    std::vector<TimelineSignal> m_signals;
    Event<TimelinePlayer&> m_played;
    Event<TimelinePlayer&> m_paused;
    Event<TimelinePlayer&> m_stopped;
};

}
