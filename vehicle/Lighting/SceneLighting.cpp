/*
 * Answers the scene-lights event by resolving the current level to a lighting asset and applying
 * it. The path runs from level to client id, then through the level's scriptable and theme to a
 * resource path, which is loaded afresh on each event. Lighting is applied before fog, and only
 * after the whole chain has succeeded.
 */
#include "vehicle/Lighting/SceneLighting.h"

#include <memory>

#include "core/Debugging/PlatformLog.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "vehicle/Lighting/LightingScriptable.h"

void SceneLighting::OnCreated()
{
    m_updateLights = GameplayEvents::UpdateSceneLightsEvent.Connect([this] { UpdateSceneLighting(); });
}

void SceneLighting::OnDestroyed()
{
    m_updateLights.Disconnect();
}

void SceneLighting::UpdateSceneLighting()
{
    LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    const std::shared_ptr<ProjectLevel> level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    // Without a manager or a current level the id is empty, which skips the lookup and ends in the
    // log line.
    ApplyLevelLighting(level ? level->clientID : std::string());
}

void SceneLighting::ApplyLevelLighting(const std::string& clientId)
{
    LevelDataManager* data = LevelDataManager::Exist() ? LevelDataManager::Instance() : nullptr;
    const std::shared_ptr<LevelScriptable> scriptable =
        data != nullptr && !clientId.empty() ? data->GetLevelScriptableFromId(clientId) : nullptr;
    const std::shared_ptr<LightingScriptable> lighting =
        scriptable && scriptable->theme ? LightingScriptable::Load(scriptable->theme->lightingData) : nullptr;
    // A missing manager, id, scriptable, theme or asset all arrive here as null, so the log does
    // not tell them apart.
    if (!lighting)
    {
        QVCore::Debugging::PlatformLog("No lighting data found for level: " + clientId + " check level scriptable");
        return;
    }
    lighting->ApplyLightingSettings();
    lighting->ApplyFogSettings();
}
