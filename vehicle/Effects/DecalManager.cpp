/*
 * Listens for game restarts from OnStart until HandleDestroyed and copies the current stage's
 * decal path each time.
 */
#include "vehicle/Effects/DecalManager.h"

#include "game/Flow/GameplayEvents.h"
#include "vehicle/Effects/EffectTemplates.h"

void DecalManager::SpawnMudDecal(glm::vec3) {}

void DecalManager::OnStart()
{
    m_restarted = GameplayEvents::RestartedGame.Connect([this] { TakeTemplate(); });
}

void DecalManager::HandleDestroyed()
{
    m_restarted.Disconnect();
}

void DecalManager::TakeTemplate()
{
    // With no effects set available, the previous path is kept.
    if (const std::shared_ptr<const EffectTemplates::SurfaceEffects> effects = EffectTemplates::Current())
    {
        m_decalTemplate = effects->decals;
    }
}
