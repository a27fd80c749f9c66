#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/Levels/ProjectLevel.h"
#include "game/Levels/StageData.h"
#include "game/Levels/StagesScriptable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "records/Levels/LevelServer.h"

// The level list and the scenes of the current level. The list starts as the local levels of
// `LevelDataManager` and becomes the back-end's order (its records, filtered to the local client
// ids) when that answers. The current level is the saved level (`GameProgressManager`) modulo the
// list's length, the current stage the saved stage. Stage scenes load additively: the current one,
// then the next in the background; the previous one unloads once the truck is a tenth into the
// current stage, so at most three stage scenes and the lighting scene are loaded.
//
// While the list is empty (a back-end order named none of the local levels) the queries answer
// from the local levels; with no local levels either, the level queries give null. Main thread only.
class LevelManager : public QVCore::Utils::MonoSingleton<LevelManager>,
                     public GameRequests::LevelServer<ProjectLevel>::IDelegate
{
public:
    // How far into the current stage (0..1) the truck must be before the previous stage unloads.
    static constexpr float PREVIOUS_STAGE_UNLOAD_PROGRESS = 0.1f;

    // What this manager asks of the run loop, which hands these over when it initialises: whether a
    // run is under way, how far (0..1) the truck is along the current stage, and ending the run for a
    // debug level jump. Without a reader no run is under way and the progress is 0.
    struct RunLoopReader
    {
        std::function<bool()> driving;
        std::function<float()> stageProgress;
        std::function<void()> stopDriving;
    };
    // Kept for the process (the run loop's handlers check their own instance); the last call wins.
    static void SetRunLoopReader(RunLoopReader reader) { s_runLoopReader = std::move(reader); }

    // The object holding the level's controllers; made inactive now and active once a stage scene
    // of the current level has loaded. Set by the scene builder.
    void SetLevelControllers(Platform::SceneObject* levelControllers);

    std::shared_ptr<ProjectLevel> CurrentLevel() const;
    std::shared_ptr<ProjectLevel> NextLevel() const;
    std::shared_ptr<StagesScriptable> CurrentLevelStages() const;
    // Stage scenes of the loaded level (0 before the first load).
    std::int32_t StageCount() const { return static_cast<std::int32_t>(m_levelStageData.size()); }
    // The saved pair is level 0, stage 0.
    static bool IsFTUEStage();
    // The entry of the current stage while its scene is loaded, else the last entry while its scene
    // is, which keeps the queries on the old level's last stage until the next level has loaded;
    // null otherwise (before the first load, and while a level load waits for its first stage).
    static const StageData* CurrentStageData();
    // The current stage's `LevelStage`; null when there is none.
    static ::LevelStage* LevelStage();
    // The current stage's `SurfaceManager`; null when there is none.
    static ::SurfaceManager* SurfaceManager();
    std::shared_ptr<LevelThemeSO> CurrentLevelTheme() const;
    std::shared_ptr<LevelThemeSO> NextUnlockedTheme() const;
    const std::vector<std::shared_ptr<ProjectLevel>>& levelsList() const { return m_levels; }
    std::shared_ptr<ProjectLevel> TryGetLevelFromId(const std::string& clientId) const;
    // -1 when no level has the client id.
    std::int32_t TryGetLevelIdx(const std::string& clientId) const;
    bool IsLoadingLevel() const { return m_isLoadingLevel; }
    // The list holds the back-end's records (true) or the local ones (false).
    bool LevelsFromBackEnd() const { return m_levelsFromBackEnd; }
    // Stage scenes of the current level that are loaded now.
    std::int32_t LoadedStageSceneCount() const;

    // Unloads every scene but the main one and loads the current level: its lighting scene, then
    // its current stage; `IsLoadingLevel` holds until that stage's scene is loaded.
    void LoadLevel();
    // Ends the current stage (ignored while no run is under way): `EndOfLevelReachedEvent`, the saved
    // progress moves on, then `LevelComplete` past the level's last stage, else `StageComplete`.
    void CompleteStage();
    // Starts (or joins) the additive load of a scene; `onCompleted` runs when it has loaded, at once
    // when it already has. Null for a scene that is not registered.
    std::shared_ptr<Platform::SceneOperation>
    LoadStage(const std::string& sceneName, std::function<void(Platform::SceneOperation&)> onCompleted = {});
    // Forgets the scene's load and starts its unload; null when the engine refuses.
    std::shared_ptr<Platform::SceneOperation> UnloadStage(Platform::Scene scene);
    // Jumps to the level with that client id at stage 0 and back to the start screen; nothing when no
    // level has it.
    void DebugLoadLevelFromId(const std::string& clientId);

    void GetLevelsSuccess(std::vector<std::shared_ptr<ProjectLevel>> levels) override;
    void GetLevelsFail(const Dynamic::Table& error) override;

    void OnCreated() override;

protected:
    void Init() override;
    void HandleDestroyed() override;

private:
    static inline RunLoopReader s_runLoopReader;

    static bool RunLoopDriving();
    static float RunLoopStageProgress();

    // The list the queries use: the level list, or the local levels while it is empty.
    std::vector<std::shared_ptr<ProjectLevel>> QueryLevels() const;
    std::shared_ptr<ProjectLevel> LevelAt(std::int32_t level) const;
    std::shared_ptr<LevelThemeSO> ThemeOf(const std::shared_ptr<ProjectLevel>& level) const;
    void RequestLevels();
    void UnloadAllLoadedStages();
    Platform::Routine LoadLevelCO(std::function<void()> callback);
    Platform::Routine LoadNextStageCO(std::function<void()> callback);
    void OnSceneLoaded(Platform::Scene scene);
    void OnStageComplete();

    Platform::Ref<Platform::SceneObject> m_levelControllers;
    std::vector<std::shared_ptr<ProjectLevel>> m_levels;
    std::shared_ptr<GameRequests::LevelServer<ProjectLevel>> m_levelServer;
    bool m_isLoadingLevel = false;
    bool m_levelsFromBackEnd = false;
    std::vector<StageData> m_levelStageData;
    std::map<std::string, std::shared_ptr<Platform::SceneOperation>> m_loadedScenes;
    Platform::Scene m_occlusionScene;
    std::vector<Platform::EventConnection> m_subscriptions;
};
