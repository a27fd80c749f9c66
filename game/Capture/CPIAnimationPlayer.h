#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

// Drives the pre-animated content of an advert-capture scene from touches: while a finger is held
// the content plays, and when it is lifted the content slows to a stop over `m_playStopTime`
// seconds of real time. Animators are ramped by their speed; timelines are started on the first
// press and from then on slowed and resumed through the global time scale (they are never
// restarted); videos pause and play at once. Once the capture's completion event arrives, touches
// are ignored and the content keeps its state.
//
// The content is gathered when the component is created, from the listed roots and their active
// children; set the roots and the stop time before the object first becomes active. Creation
// leaves every animator at speed 0, every video paused, no timeline started (timelines of the
// scene must not play on their own) and the time scale at 1.
//
// Ramps are frame-stepped routines on this component, counted in unscaled time so that a ramp of
// the time scale keeps going near 0. They are never cancelled: a touch during a ramp starts new
// ramps beside the old ones, every ramp writes its value each frame, and the one that ends last
// leaves its end value. A ramp over 0 seconds writes its end value at once. Main thread only.
class CPIAnimationPlayer : public Platform::Component
{
public:
    // Scene data.
    void SetRoots(const std::vector<Platform::SceneObject*>& roots);
    void SetPlayStopTime(float seconds) { m_playStopTime = seconds; }

    // Ramps the animators (and, after the first play, the time scale) towards full speed over
    // `time` seconds; the first play starts every timeline instead. Plays every video.
    void Play(float time);
    // Ramps the animators (and, after the first play with a timeline present, the time scale)
    // towards 0 over `time` seconds and pauses every video.
    void Stop(float time);

    // False once the capture is complete.
    bool ReactsToTouch() const { return m_enabled; }
    // Set by the first play and kept.
    bool HasPlayed() const { return m_playing; }
    std::size_t AnimatorCount() const { return m_animators.size(); }
    std::size_t DirectorCount() const { return m_directors.size(); }
    std::size_t VideoCount() const { return m_videos.size(); }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Gather();
    void RampAnimators(float from, float to, float time);
    void RampTimeScaleIfDirected(float from, float to, float time);

    std::vector<Platform::Ref<Platform::SceneObject>> m_roots;
    float m_playStopTime = 0.5f;
    std::vector<Platform::Ref<Platform::Animator>> m_animators;
    std::vector<Platform::Ref<Platform::TimelinePlayer>> m_directors;
    std::vector<Platform::Ref<Platform::VideoPlayer>> m_videos;
    bool m_enabled = true;
    bool m_playing = false;
    Platform::EventConnection m_touch;
    Platform::EventConnection m_completed;
};
