#include "game/Levels/LevelStage.h"

#include "platform/engine/SceneManager.h"
#include "platform/terrain/Terrain.h"

using namespace Platform;

void LevelStage::ApplyTerrainOptimizations()
{
    // Stage terrain is lit by the level's baked lighting scene: its own shadows and probe lookups
    // would only cost fill rate on the phone.
    for (Terrain* terrain : SceneManager::FindAll<Terrain>(true))
    {
        terrain->SetCastShadows(false);
        terrain->SetUseReflectionProbes(false);
    }
}

void LevelStage::OnEnabled()
{
    if (m_optimised)
    {
        return;
    }
    m_optimised = true;
    ApplyTerrainOptimizations();
}
