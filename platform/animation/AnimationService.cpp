/*
 * Keeps one list of references per kind of animated component and steps the lists once per frame
 * in a fixed order. Components reach it through `Current` when they are enabled and `Existing`
 * when they are disabled, then add or remove themselves. The lists hold references rather than
 * owning pointers, so registering a component does not keep it alive.
 */
#include "platform/animation/AnimationService.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/RefList.h"

namespace Platform {

AnimationService::AnimationService(Application& app) : m_app(&app)
{
}

AnimationService::~AnimationService() = default;

AnimationService* AnimationService::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? &app->Service<AnimationService>() : nullptr;
}

// For callers that only want to leave the service: looking it up here never makes one, unlike
// `Current`.
AnimationService* AnimationService::Existing()
{
    Application* app = Application::Current();
    return app != nullptr ? app->FindService<AnimationService>() : nullptr;
}

void AnimationService::Register(Animator& animator)
{
    AddRef(m_animators, animator);
}

void AnimationService::Unregister(Animator& animator)
{
    RemoveRef(m_animators, animator);
}

void AnimationService::Register(TimelinePlayer& player)
{
    AddRef(m_timelines, player);
}

void AnimationService::Unregister(TimelinePlayer& player)
{
    RemoveRef(m_timelines, player);
}

void AnimationService::Register(ParticleSystem& system)
{
    AddRef(m_particleSystems, system);
}

void AnimationService::Unregister(ParticleSystem& system)
{
    RemoveRef(m_particleSystems, system);
}

void AnimationService::Register(VideoPlayer& player)
{
    AddRef(m_videos, player);
}

void AnimationService::Unregister(VideoPlayer& player)
{
    RemoveRef(m_videos, player);
}

// Builds a new vector on each call, so a caller can walk it while members register or unregister.
// The pointers are not owned and should not be kept, as a member may be destroyed later.
std::vector<Animator*> AnimationService::Animators() const
{
    return LiveTargets(m_animators);
}

std::vector<TimelinePlayer*> AnimationService::TimelinePlayers() const
{
    return LiveTargets(m_timelines);
}

std::vector<ParticleSystem*> AnimationService::ParticleSystems() const
{
    return LiveTargets(m_particleSystems);
}

std::vector<VideoPlayer*> AnimationService::VideoPlayers() const
{
    return LiveTargets(m_videos);
}

void AnimationService::AnimationStep(double deltaSeconds)
{
    // The phase passes only its own delta, so the unscaled one is read from the application once
    // and shared by all four groups.
    const double unscaled = m_app->UnscaledDeltaSeconds();
    ForEachLive(m_animators, [&](Animator& animator) { animator.Step(deltaSeconds, unscaled); });
    ForEachLive(m_timelines, [&](TimelinePlayer& player) { player.Step(deltaSeconds, unscaled); });
    ForEachLive(m_particleSystems, [&](ParticleSystem& system) { system.Step(deltaSeconds, unscaled); });
    // Videos get no scaled delta, so slowing or stopping game time does not slow them. The prepare
    // time is passed on every step, so a changed setting reaches the next one.
    ForEachLive(m_videos, [&](VideoPlayer& player) { player.Step(unscaled, m_videoPrepareSeconds); });
}

}
