#include "platform/animation/AnimationService.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/engine/Application.h"

namespace Platform {
namespace {

// Members may enable, disable or destroy others (their own included) from handlers they raise, so
// each group is walked over handles taken before the walk.
template<class T, class Call>
void ForEachLive(const std::vector<Ref<T>>& list, Call&& call)
{
    const std::vector<Ref<T>> snapshot = list;
    for (const Ref<T>& handle : snapshot) {
        T* item = handle.Get();
        if (item != nullptr && item->IsActiveAndEnabled()) {
            call(*item);
        }
    }
}

}

AnimationService::AnimationService(Application& app) : m_app(&app)
{
}

AnimationService::~AnimationService() = default;

AnimationService* AnimationService::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? &app->Service<AnimationService>() : nullptr;
}

AnimationService* AnimationService::Existing()
{
    Application* app = Application::Current();
    return app != nullptr ? app->FindService<AnimationService>() : nullptr;
}

template<class T>
void AnimationService::Add(std::vector<Ref<T>>& list, T& item)
{
    const ObjectId id = item.Id();
    if (std::none_of(list.begin(), list.end(), [id](const Ref<T>& r) { return r.Id() == id; })) {
        list.emplace_back(item);
    }
}

template<class T>
void AnimationService::Remove(std::vector<Ref<T>>& list, T& item)
{
    const ObjectId id = item.Id();
    // Dead handles go too, so that the lists never grow with destroyed members.
    std::erase_if(list, [id](const Ref<T>& r) { return r.Id() == id || !r.IsAlive(); });
}

template<class T>
std::vector<T*> AnimationService::Live(const std::vector<Ref<T>>& list)
{
    std::vector<T*> live;
    live.reserve(list.size());
    for (const Ref<T>& handle : list) {
        T* item = handle.Get();
        if (item != nullptr && item->IsActiveAndEnabled()) {
            live.push_back(item);
        }
    }
    return live;
}

void AnimationService::Register(Animator& animator)
{
    Add(m_animators, animator);
}

void AnimationService::Unregister(Animator& animator)
{
    Remove(m_animators, animator);
}

void AnimationService::Register(TimelinePlayer& player)
{
    Add(m_timelines, player);
}

void AnimationService::Unregister(TimelinePlayer& player)
{
    Remove(m_timelines, player);
}

void AnimationService::Register(ParticleSystem& system)
{
    Add(m_particleSystems, system);
}

void AnimationService::Unregister(ParticleSystem& system)
{
    Remove(m_particleSystems, system);
}

void AnimationService::Register(VideoPlayer& player)
{
    Add(m_videos, player);
}

void AnimationService::Unregister(VideoPlayer& player)
{
    Remove(m_videos, player);
}

std::vector<Animator*> AnimationService::Animators() const
{
    return Live(m_animators);
}

std::vector<TimelinePlayer*> AnimationService::TimelinePlayers() const
{
    return Live(m_timelines);
}

std::vector<ParticleSystem*> AnimationService::ParticleSystems() const
{
    return Live(m_particleSystems);
}

std::vector<VideoPlayer*> AnimationService::VideoPlayers() const
{
    return Live(m_videos);
}

void AnimationService::AnimationStep(double deltaSeconds)
{
    const double unscaled = m_app->UnscaledDeltaSeconds();
    ForEachLive(m_animators, [&](Animator& animator) { animator.Step(deltaSeconds, unscaled); });
    ForEachLive(m_timelines, [&](TimelinePlayer& player) { player.Step(deltaSeconds, unscaled); });
    ForEachLive(m_particleSystems, [&](ParticleSystem& system) { system.Step(deltaSeconds, unscaled); });
    ForEachLive(m_videos, [&](VideoPlayer& player) { player.Step(unscaled, m_videoPrepareSeconds); });
}

}
