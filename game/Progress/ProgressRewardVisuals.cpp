/*
 * Creates the confetti objects of the reward pop-up and switches them on when the target event
 * fires. AddTo builds a holder with the emitters and hands them to the component, which keeps weak
 * references and listens from creation to destruction.
 */
#include "game/Progress/ProgressRewardVisuals.h"

#include <string>
#include <utility>

#include "game/Progress/ProgressRewardManager.h"
#include "platform/animation/ParticleSystem.h"

namespace
{

constexpr const char* VISUALS_OBJECT_NAME = "ProgressRewardVisuals";
constexpr const char* PARTICLE_OBJECT_NAMES[] = {"UnlockConfettiLeft", "UnlockConfettiRight"};

}

void ProgressRewardVisuals::SetUnlockedParticles(std::vector<Platform::SceneObject*> particles)
{
    // A second call replaces the earlier list; objects dropped from it are not switched off.
    m_unlockedParticles.clear();
    for (Platform::SceneObject* particle : particles)
    {
        m_unlockedParticles.emplace_back(particle);
    }
    // Set after the component came alive (a pop-up already shown), the burst still waits.
    SetParticlesActive(false);
}

ProgressRewardVisuals* ProgressRewardVisuals::AddTo(Platform::SceneObject& popUpRoot)
{
    Platform::SceneObject* holder = Platform::SceneObject::Create(VISUALS_OBJECT_NAME, &popUpRoot);
    std::vector<Platform::SceneObject*> particles;
    for (const char* name : PARTICLE_OBJECT_NAMES)
    {
        Platform::SceneObject* particle = Platform::SceneObject::Create(name, holder);
        // Switched off before the particle system is added, so playOnAwake takes effect at
        // activation and not while the pop-up is being built.
        particle->SetActive(false);
        auto* system = particle->AddComponent<Platform::ParticleSystem>();
        system->Main().playOnAwake = true;
        particles.push_back(particle);
    }
    auto* visuals = holder->AddComponent<ProgressRewardVisuals>();
    visuals->SetUnlockedParticles(std::move(particles));
    return visuals;
}

void ProgressRewardVisuals::OnCreated()
{
    SetParticlesActive(false);
    m_atTarget =
        ProgressRewardManager::ItemAtTargetPercent.Connect([this](const std::string&) { SetParticlesActive(true); });
}

void ProgressRewardVisuals::OnDestroyed()
{
    // The handler captures `this`, so it must not stay connected once the component is gone.
    m_atTarget.Disconnect();
}

void ProgressRewardVisuals::SetParticlesActive(bool active)
{
    for (const Platform::Ref<Platform::SceneObject>& particle : m_unlockedParticles)
    {
        // An emitter that has already been destroyed is skipped.
        if (Platform::SceneObject* object = particle.Get())
        {
            object->SetActive(active);
        }
    }
}
