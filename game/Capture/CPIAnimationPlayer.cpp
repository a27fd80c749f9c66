/*
 * Turns touches into speed ramps for the gathered animators and into play or pause for the videos.
 * OnCreated connects the handlers, gathers the content and brings it to rest; a press then calls
 * Play and any other touch type calls Stop. The first Play starts the timelines and sets
 * m_playing, which from then on lets both methods ramp the global time scale too.
 */
#include "game/Capture/CPIAnimationPlayer.h"

#include <functional>
#include <utility>

#include "game/Capture/CPICompletedEvent.h"
#include "gameplay/Utils/TouchArea.h"
#include "platform/engine/Time.h"

namespace
{

// One ramp: writes lerp(from, to, timer / time) each frame while the timer is below `time`, the
// timer growing by the unscaled frame time, then writes `to` and ends. `write` returns false once
// its target is gone, which ends the ramp quietly.
Platform::Routine Ramp(float from, float to, float time, std::function<bool(float)> write)
{
    float timer = 0.0f;
    while (timer < time)
    {
        // With a time of 0 the loop is skipped and the division never happens. For a ramp from 0
        // to 1 over 0.5 s, a timer of 0.25 writes 0.5.
        if (!write(from + (to - from) * (timer / time)))
        {
            co_return;
        }
        timer += Platform::Time::UnscaledDeltaTime();
        co_await Platform::WaitNextFrame{};
    }
    // Values written in the loop stop short of the target because the timer was still below the
    // full time; this write makes the end exact.
    write(to);
}

template<class T>
void Append(std::vector<Platform::Ref<T>>& list, Platform::SceneObject& root)
{
    for (T* found : root.GetComponentsInChildren<T>(false))
    {
        list.emplace_back(found);
    }
}

}

void CPIAnimationPlayer::SetRoots(const std::vector<Platform::SceneObject*>& roots)
{
    m_roots.assign(roots.begin(), roots.end());
}

void CPIAnimationPlayer::OnCreated()
{
    Platform::Ref<CPIAnimationPlayer> self(this);
    m_touch = QVGameplay::TouchArea::Input.Connect([self](QVGameplay::TouchArea::PressType type) {
        CPIAnimationPlayer* player = self.Get();
        if (player == nullptr || !player->m_enabled)
        {
            return;
        }
        if (type == QVGameplay::TouchArea::PressType::DOWN)
        {
            player->Play(player->m_playStopTime);
        }
        else
        {
            player->Stop(player->m_playStopTime);
        }
    });
    m_completed = CPICompletedEvent::CPILevelComplete.Connect([self] {
        if (CPIAnimationPlayer* player = self.Get())
        {
            player->m_enabled = false;
        }
    });
    Gather();
    // Has to follow Gather, since it acts on the gathered lists. m_playing is still false here, so
    // this call starts no ramp of the time scale.
    Stop(0.0f);
    // The time scale is global state that outlives any one ramp, so it is set here and not
    // assumed.
    Platform::Time::SetTimeScale(1.0f);
}

void CPIAnimationPlayer::OnDestroyed()
{
    m_touch.Disconnect();
    m_completed.Disconnect();
}

void CPIAnimationPlayer::Gather()
{
    m_animators.clear();
    m_directors.clear();
    m_videos.clear();
    for (const Platform::Ref<Platform::SceneObject>& root : m_roots)
    {
        // Roots that overlap are not deduplicated: content below two of them is listed twice and
        // gets two equal ramps.
        if (Platform::SceneObject* live = root.Get())
        {
            Append(m_animators, *live);
            Append(m_directors, *live);
            Append(m_videos, *live);
        }
    }
}

void CPIAnimationPlayer::Play(float time)
{
    // The start value is fixed and not read from the animators, so this ramp begins at 0 even when
    // a stop is still under way.
    RampAnimators(0.0f, 1.0f, time);
    // The first play leaves the time scale alone and starts the timelines; later plays bring the
    // scale back from 0 to 1, which lets the timelines already started carry on.
    if (m_playing)
    {
        RampTimeScaleIfDirected(0.0f, 1.0f, time);
    }
    else
    {
        for (const Platform::Ref<Platform::TimelinePlayer>& director : m_directors)
        {
            if (Platform::TimelinePlayer* live = director.Get())
            {
                live->Play();
            }
        }
    }
    for (const Platform::Ref<Platform::VideoPlayer>& video : m_videos)
    {
        if (Platform::VideoPlayer* live = video.Get())
        {
            live->Play();
        }
    }
    // Set after the branch above, which has to see the old value on the first play.
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float time)
{
    RampAnimators(1.0f, 0.0f, time);
    if (m_playing)
    {
        RampTimeScaleIfDirected(1.0f, 0.0f, time);
    }
    for (const Platform::Ref<Platform::VideoPlayer>& video : m_videos)
    {
        if (Platform::VideoPlayer* live = video.Get())
        {
            live->Pause();
        }
    }
}

void CPIAnimationPlayer::RampAnimators(float from, float to, float time)
{
    for (const Platform::Ref<Platform::Animator>& animator : m_animators)
    {
        // One routine per animator, so an animator that has gone ends only its own ramp.
        StartRoutine(Ramp(from, to, time, [animator](float speed) {
            Platform::Animator* live = animator.Get();
            if (live != nullptr)
            {
                live->SetSpeed(speed);
            }
            return live != nullptr;
        }));
    }
}

void CPIAnimationPlayer::RampTimeScaleIfDirected(float from, float to, float time)
{
    // Without a timeline the time scale is not this component's to change.
    if (m_directors.empty())
    {
        return;
    }
    StartRoutine(Ramp(from, to, time, [](float scale) {
        Platform::Time::SetTimeScale(scale);
        return true;
    }));
}
