/*
 * Listens for upgrade events while the component lives and, for the two upgrades it knows, spawns
 * a short-lived copy of the burst that removes itself.
 */
#include "vehicle/Effects/VehicleParticles.h"

#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

void VehicleParticles::OnCreated()
{
    m_upgraded =
        QVGameplay::UpgradeManager::UpgradeUpgraded.Connect([this](const std::string& upgrade) { PlayBurst(upgrade); });
}

void VehicleParticles::OnDestroyed()
{
    m_upgraded.Disconnect();
}

void VehicleParticles::PlayBurst(const std::string& upgrade)
{
    if (upgrade != ENGINE_UPGRADE && upgrade != FUEL_UPGRADE)
    {
        return;
    }
    Platform::SceneObject* model = m_upgradeVFXModel.Get();
    if (model == nullptr)
    {
        return;
    }
    // The copy gets the model's parent, so the local pose copied below puts it exactly where the
    // model stands.
    Platform::SceneObject* burst = Platform::Resources::Instantiate(m_upgradeVFXTemplate, model->Parent());
    if (burst == nullptr)
    {
        return;
    }
    const Platform::Transform& from = model->GetTransform();
    burst->GetTransform().SetLocalPosition(from.LocalPosition());
    burst->GetTransform().SetLocalRotation(from.LocalRotation());
    burst->GetTransform().SetLocalScale(from.LocalScale());
    // Activated only after it has been placed, so it does not start at the wrong spot.
    burst->SetActive(true);
    const Platform::ParticleSystem* system = burst->GetComponentInChildren<Platform::ParticleSystem>();
    // A copy without a particle system gets a delay of 0.
    Platform::Destroy(burst, system != nullptr ? system->Main().durationSeconds : 0.0);
    ++m_burstsPlayed;
}
