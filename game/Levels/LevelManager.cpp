/*
 * Decides which level is current and moves its stage scenes in and out around the run. The level
 * list starts from the local data and is reordered by the back-end's answer; progress indices
 * select from it, and client ids lead from a record to its local stages and theme. A level load
 * clears the old scenes, sizes the stage slots and loads the current stage; `OnSceneLoaded` then
 * fills the slot that the static accessors read. Completing a stage raises an event that starts
 * the routine for the next one, which also preloads ahead and unloads behind.
 */
#include "game/Levels/LevelManager.h"

#include <algorithm>
#include <utility>

#include "backend/Server/ServerEvents.h"
#include "core/UI/ScreenManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelStage.h"
#include "game/Screens/GameScreenManager.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/SceneManager.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

// Index of `value` in the non-negative range [0, count); count must be above 0.
std::int32_t Wrap(std::int32_t value, std::int32_t count)
{
    // The remainder takes the sign of `value`, hence the correction below: with a count of 5, 7
    // gives 2, while -1 gives -1 and then 4.
    const std::int32_t wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

}

bool LevelManager::RunLoopDriving()
{
    return s_runLoopReader.driving && s_runLoopReader.driving();
}

float LevelManager::RunLoopStageProgress()
{
    return s_runLoopReader.stageProgress ? s_runLoopReader.stageProgress() : 0.0f;
}

void LevelManager::OnCreated()
{
    // Taken before the base call, which may destroy this object; the handle then turns null and
    // tells the code below to stop.
    const Platform::Ref<LevelManager> self(this);
    MonoSingleton::OnCreated();
    // A second manager destroys itself at once; nothing of it may be touched then.
    if (!self)
    {
        return;
    }
    // The handlers hold the checked handle instead of `this`, so one that runs after the manager
    // is gone finds null and does nothing.
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([self] {
        if (LevelManager* manager = self.Get())
        {
            manager->OnStageComplete();
        }
    }));
    m_subscriptions.push_back(Platform::SceneManager::SceneLoaded().Connect([self](Platform::Scene scene, auto) {
        if (LevelManager* manager = self.Get())
        {
            manager->OnSceneLoaded(scene);
        }
    }));
}

void LevelManager::HandleDestroyed()
{
    m_subscriptions.clear();
    // With the server released, `RequestLevels` does nothing.
    m_levelServer.reset();
}

void LevelManager::SetLevelControllers(Platform::SceneObject* levelControllers)
{
    m_levelControllers = levelControllers;
    if (levelControllers != nullptr)
    {
        // Kept inactive until a stage scene of the current level has loaded; `OnSceneLoaded`
        // switches them on.
        levelControllers->SetActive(false);
    }
}

void LevelManager::Init()
{
    if (LevelDataManager* data = LevelDataManager::Instance())
    {
        // The local records come before the request: they serve queries until the back-end
        // answers, and `GetLevelsSuccess` needs them to tell which ids are known.
        m_levels = data->GetLevels();
    }
    m_levelsFromBackEnd = false;
    // The server holds this manager as its delegate; it goes with the manager (`HandleDestroyed`).
    m_levelServer = std::make_shared<GameRequests::LevelServer<ProjectLevel>>(this);
    RequestLevels();
    const Platform::Ref<LevelManager> self(this);
    m_subscriptions.push_back(QVServer::Server::ServerEvents::NewPlayer.Connect([self](const auto&) {
        if (LevelManager* manager = self.Get())
        {
            manager->RequestLevels();
        }
    }));
}

void LevelManager::RequestLevels()
{
    if (m_levelServer)
    {
        m_levelServer->GetLevels();
    }
}

// Takes the order and the records from the back-end but keeps just the ids already in the list.
// With 1, 2, 3 held, an answer of 3, 9, 1 leaves 3, 1. If nothing matches, the list becomes empty
// and `QueryLevels` falls back to the local data.
void LevelManager::GetLevelsSuccess(std::vector<std::shared_ptr<ProjectLevel>> levels)
{
    std::vector<std::shared_ptr<ProjectLevel>> ordered;
    for (std::shared_ptr<ProjectLevel>& level : levels)
    {
        const bool known = level && std::any_of(m_levels.begin(), m_levels.end(), [&level](const auto& local) {
                               return local && local->clientID == level->clientID;
                           });
        if (known)
        {
            ordered.push_back(std::move(level));
        }
    }
    m_levels = std::move(ordered);
    m_levelsFromBackEnd = true;
}

void LevelManager::GetLevelsFail(const Dynamic::Table&) {}

std::vector<std::shared_ptr<ProjectLevel>> LevelManager::QueryLevels() const
{
    if (!m_levels.empty())
    {
        return m_levels;
    }
    LevelDataManager* data = LevelDataManager::Instance();
    return data != nullptr ? data->GetLevels() : std::vector<std::shared_ptr<ProjectLevel>>{};
}

// Indices wrap around the list, so progress may run past its end: with 5 levels, index 7 gives the
// entry at 2, and the level after the last is the first.
std::shared_ptr<ProjectLevel> LevelManager::LevelAt(std::int32_t level) const
{
    const std::vector<std::shared_ptr<ProjectLevel>> levels = QueryLevels();
    if (levels.empty())
    {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(Wrap(level, static_cast<std::int32_t>(levels.size())))];
}

std::shared_ptr<ProjectLevel> LevelManager::CurrentLevel() const
{
    return LevelAt(QVGameplay::GameProgressManager::CurrentLevel());
}

std::shared_ptr<ProjectLevel> LevelManager::NextLevel() const
{
    return LevelAt(QVGameplay::GameProgressManager::CurrentLevel() + 1);
}

// The stage list is always the local one, found by client id, even when the level record came from
// the back-end.
std::shared_ptr<StagesScriptable> LevelManager::CurrentLevelStages() const
{
    const std::shared_ptr<ProjectLevel> level = CurrentLevel();
    LevelDataManager* data = LevelDataManager::Instance();
    return level && data != nullptr ? data->GetLevelStages(level->clientID) : nullptr;
}

bool LevelManager::IsFTUEStage()
{
    return QVGameplay::GameProgressManager::CurrentLevel() == 0 && QVGameplay::GameProgressManager::CurrentStage() == 0;
}

// Prefers the slot of the current stage, then the last slot, and gives null when neither scene is
// loaded. With three stages and stage 1 not loaded, slot 2 is returned if its scene is. The
// pointer refers into `m_levelStageData`, so it must not be kept across a level load, which
// reassigns that vector.
const StageData* LevelManager::CurrentStageData()
{
    LevelManager* manager = Instance();
    if (manager == nullptr || manager->m_levelStageData.empty())
    {
        return nullptr;
    }
    const std::int32_t stage = QVGameplay::GameProgressManager::CurrentStage();
    if (stage >= 0 && stage < manager->StageCount())
    {
        const StageData& entry = manager->m_levelStageData[static_cast<std::size_t>(stage)];
        if (entry.scene.IsLoaded())
        {
            return &entry;
        }
    }
    // While a level load has only just begun, the last entry is as empty as the current one.
    const StageData& last = manager->m_levelStageData.back();
    return last.scene.IsLoaded() ? &last : nullptr;
}

::LevelStage* LevelManager::LevelStage()
{
    const StageData* data = CurrentStageData();
    return data != nullptr ? data->levelStage.Get() : nullptr;
}

::SurfaceManager* LevelManager::SurfaceManager()
{
    const StageData* data = CurrentStageData();
    return data != nullptr ? data->surfaceManager.Get() : nullptr;
}

// The theme belongs to the local level entry, so the record is matched to it by client id; an id
// without a local entry has no theme.
std::shared_ptr<LevelThemeSO> LevelManager::ThemeOf(const std::shared_ptr<ProjectLevel>& level) const
{
    LevelDataManager* data = LevelDataManager::Instance();
    if (!level || data == nullptr)
    {
        return nullptr;
    }
    const std::shared_ptr<LevelScriptable> scriptable = data->GetLevelScriptableFromId(level->clientID);
    return scriptable ? scriptable->theme : nullptr;
}

std::shared_ptr<LevelThemeSO> LevelManager::CurrentLevelTheme() const
{
    return ThemeOf(CurrentLevel());
}

std::shared_ptr<LevelThemeSO> LevelManager::NextUnlockedTheme() const
{
    return ThemeOf(NextLevel());
}

std::shared_ptr<ProjectLevel> LevelManager::TryGetLevelFromId(const std::string& clientId) const
{
    const std::int32_t index = TryGetLevelIdx(clientId);
    return index < 0 ? nullptr : m_levels[static_cast<std::size_t>(index)];
}

// Searches `m_levels` itself, without the fallback of `QueryLevels`, so an empty list gives -1. A
// found index selects the same record in `LevelAt`, because a non-empty `m_levels` is the list
// used there.
std::int32_t LevelManager::TryGetLevelIdx(const std::string& clientId) const
{
    const auto found = std::find_if(m_levels.begin(), m_levels.end(),
                                    [&clientId](const auto& level) { return level && level->clientID == clientId; });
    return found == m_levels.end() ? -1 : static_cast<std::int32_t>(found - m_levels.begin());
}

std::int32_t LevelManager::LoadedStageSceneCount() const
{
    const std::shared_ptr<StagesScriptable> stages = CurrentLevelStages();
    if (!stages)
    {
        return 0;
    }
    std::int32_t count = 0;
    for (const SceneReference& name : stages->stageScenes)
    {
        // Asks the scene manager by name, so the count covers loaded scenes whichever way they
        // were loaded, and leaves out loads still under way.
        if (Platform::SceneManager::GetSceneByName(name.GetName()).IsLoaded())
        {
            ++count;
        }
    }
    return count;
}

void LevelManager::LoadLevel()
{
    // A level load supersedes the stage routines still under way: they would preload or unload
    // scenes of the level being replaced.
    StopAllRoutines();
    // Raised before the routine starts, because its callback lowers it; the other order could
    // leave it raised. It drops once the current stage is dealt with and does not wait for the
    // preload of the next.
    m_isLoadingLevel = true;
    const Platform::Ref<LevelManager> self(this);
    StartRoutine(LoadLevelCO([self] {
        if (LevelManager* manager = self.Get())
        {
            manager->m_isLoadingLevel = false;
        }
    }));
}

void LevelManager::UnloadAllLoadedStages()
{
    for (Platform::Scene scene : Platform::SceneManager::LoadedScenes())
    {
        // The scene with build index 0 stays loaded through level changes.
        if (scene.BuildIndex() != 0)
        {
            UnloadStage(scene);
        }
    }
}

Platform::Routine LevelManager::LoadLevelCO(std::function<void()> callback)
{
    UnloadAllLoadedStages();
    const std::shared_ptr<StagesScriptable> stages = CurrentLevelStages();
    const std::string lighting = stages ? stages->occlusionCullingScene.GetName() : std::string();
    if (!lighting.empty() && Platform::SceneManager::BuildIndexOf(lighting) != 0)
    {
        const Platform::Ref<LevelManager> self(this);
        // Not awaited, so the first stage loads alongside the lighting scene. The callback checks
        // that the scene is loaded before making it active, and the lights are updated after that
        // switch.
        LoadStage(lighting, [self](Platform::SceneOperation& operation) {
            LevelManager* manager = self.Get();
            if (manager == nullptr || !operation.GetScene().IsLoaded())
            {
                return;
            }
            manager->m_occlusionScene = operation.GetScene();
            Platform::SceneManager::SetActiveScene(manager->m_occlusionScene);
            GameplayEvents::SendUpdateSceneLightsEvent();
        });
    }
    // One empty slot per stage has to exist before a stage scene loads, because `OnSceneLoaded`
    // does not grow the vector. Reassigning also drops the handles to the previous level's scenes.
    m_levelStageData.assign(stages ? stages->stageScenes.size() : 0, StageData{});
    co_await LoadNextStageCO(std::move(callback));
}

// Works in four steps: load the current stage if needed, call back, preload the next stage, unload
// the previous one. At stage 1 of three, with 1 already preloaded, it calls back at once, loads 2,
// and removes 0 when the run has progressed far enough.
Platform::Routine LevelManager::LoadNextStageCO(std::function<void()> callback)
{
    const std::int32_t stage = QVGameplay::GameProgressManager::CurrentStage();
    // The scene names are read once: a level load that starts meanwhile brings its own routine.
    const std::shared_ptr<StagesScriptable> stages = CurrentLevelStages();
    const std::int32_t count = stages ? static_cast<std::int32_t>(stages->stageScenes.size()) : 0;
    // Reads the slots that `OnSceneLoaded` fills. The range check matters because the slots can be
    // resized while the routine waits, whereas `count` stays that of the level it began with.
    const auto loaded = [this](std::int32_t index) {
        return index >= 0 && index < StageCount() && m_levelStageData[static_cast<std::size_t>(index)].scene.IsLoaded();
    };
    if (stage >= 0 && stage < count && !loaded(stage))
    {
        if (std::shared_ptr<Platform::SceneOperation> load =
                LoadStage(stages->stageScenes[static_cast<std::size_t>(stage)].GetName()))
        {
            co_await load;
            // Sent when the stage still had to be loaded or its load was under way; a stage that
            // was fully loaded on entry sends nothing here.
            GameplayEvents::SendLevelGeneratedEvent();
        }
    }
    // Called before the preload so that the caller waits for the current stage alone. It also runs
    // when there was nothing to load or the load could not start, which lets `LoadLevel` lower its
    // flag.
    if (callback)
    {
        callback();
    }
    if (stage >= 0 && stage + 1 < count)
    {
        if (std::shared_ptr<Platform::SceneOperation> preload =
                LoadStage(stages->stageScenes[static_cast<std::size_t>(stage + 1)].GetName()))
        {
            co_await preload;
        }
    }
    if (stage > 0 && loaded(stage - 1))
    {
        co_await Platform::WaitEndOfFrame{};
        // The previous stage stays in place until the run has covered enough of the current one.
        while (RunLoopStageProgress() < PREVIOUS_STAGE_UNLOAD_PROGRESS)
        {
            co_await Platform::WaitNextFrame{};
        }
        // Checked again: a level load may have replaced the stages while this routine waited.
        if (loaded(stage - 1))
        {
            UnloadStage(m_levelStageData[static_cast<std::size_t>(stage - 1)].scene);
        }
    }
}

// Keeps one operation per scene name, so asking for a scene twice joins the first load.
// `onCompleted` runs at once if that load is done and is queued otherwise; when no load can be
// started it is dropped and null is returned.
std::shared_ptr<Platform::SceneOperation>
LevelManager::LoadStage(const std::string& sceneName, std::function<void(Platform::SceneOperation&)> onCompleted)
{
    auto found = m_loadedScenes.find(sceneName);
    if (found == m_loadedScenes.end() || !found->second)
    {
        std::shared_ptr<Platform::SceneOperation> operation =
            Platform::SceneManager::LoadSceneAsync(sceneName, Platform::LoadSceneMode::Additive);
        if (!operation)
        {
            return nullptr;
        }
        // A null entry counts as absent above, and `insert_or_assign` overwrites it where a plain
        // insert would leave it in place.
        found = m_loadedScenes.insert_or_assign(sceneName, std::move(operation)).first;
    }
    else if (found->second->IsDone())
    {
        if (onCompleted)
        {
            onCompleted(*found->second);
        }
        return found->second;
    }
    const std::shared_ptr<Platform::SceneOperation>& operation = found->second;
    operation->SetAllowActivation(true);
    if (onCompleted)
    {
        operation->AddCompleted(std::move(onCompleted));
    }
    return operation;
}

std::shared_ptr<Platform::SceneOperation> LevelManager::UnloadStage(Platform::Scene scene)
{
    // The entry has to go with the scene; otherwise `LoadStage` would answer a later request with
    // the finished operation of an unloaded scene.
    m_loadedScenes.erase(scene.Name());
    return Platform::SceneManager::UnloadSceneAsync(scene);
}

// Runs for scenes of any kind; those that are not a stage of the current level are ignored by
// name. The position of the name in the stage list is the slot index, which ties a scene to its
// stage whatever order the loads finish in.
void LevelManager::OnSceneLoaded(Platform::Scene scene)
{
    // An empty list is refilled from the local data first, since the current stages are found
    // through the current level.
    if (m_levels.empty())
    {
        if (LevelDataManager* data = LevelDataManager::Instance())
        {
            m_levels = data->GetLevels();
            m_levelsFromBackEnd = false;
        }
    }
    const std::shared_ptr<StagesScriptable> stages = CurrentLevelStages();
    if (!stages)
    {
        return;
    }
    const std::string name = scene.Name();
    const auto found = std::find_if(stages->stageScenes.begin(), stages->stageScenes.end(),
                                    [&name](const SceneReference& stage) { return stage.GetName() == name; });
    if (found == stages->stageScenes.end())
    {
        return;
    }
    if (Platform::SceneObject* controllers = m_levelControllers.Get())
    {
        controllers->SetActive(true);
    }
    StageData data;
    data.scene = scene;
    for (Platform::SceneObject* root : scene.RootObjects())
    {
        // The stage component must sit on a root object itself, while the surface manager is
        // searched for below that root. Without such a root the slot still records the scene, with
        // both components null.
        if (auto* stage = root->GetComponent<::LevelStage>())
        {
            data.levelStage = stage;
            data.surfaceManager = root->GetComponentInChildren<::SurfaceManager>(true);
            break;
        }
    }
    const auto index = static_cast<std::size_t>(found - stages->stageScenes.begin());
    // A stage scene can load before a level load has sized the slots; it then gets none.
    if (index < m_levelStageData.size())
    {
        m_levelStageData[index] = data;
    }
}

void LevelManager::CompleteStage()
{
    // Completion belongs to a run: the finish trigger and the run loop may both report the end.
    if (!RunLoopDriving())
    {
        return;
    }
    // Sent before the progress changes, so listeners still see the stage that was just driven.
    GameplayEvents::SendEndOfLevelReachedEvent();
    QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
    // Progress is updated before the events below, because `OnStageComplete` starts a routine that
    // reads the current stage from it. Exactly one of the two events follows; without a progress
    // manager it is the stage event.
    const bool levelCompleted = progress != nullptr && progress->CompleteStage(StageCount(), -1);
    if (levelCompleted)
    {
        GameplayEvents::SendLevelCompleteEvent();
    }
    else
    {
        GameplayEvents::SendStageCompleteEvent();
    }
}

void LevelManager::OnStageComplete()
{
    StartRoutine(LoadNextStageCO({}));
}

void LevelManager::DebugLoadLevelFromId(const std::string& clientId)
{
    const std::int32_t index = TryGetLevelIdx(clientId);
    if (index < 0)
    {
        return;
    }
    UnloadAllLoadedStages();
    if (QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance())
    {
        // The override comes before the stages are looked up below, since `CurrentLevelStages`
        // goes by the progress manager's level. The index is in range for `m_levels`, so wrapping
        // leaves it unchanged.
        progress->OverrideLevel(index);
        progress->OverrideStage(0);
    }
    if (s_runLoopReader.stopDriving)
    {
        s_runLoopReader.stopDriving();
    }
    // The driving camera is chosen here once the cameras exist.
    if (QVUserInterface::ScreenManager::Exist())
    {
        QVUserInterface::ScreenManager::Instance()->ReplaceAllScreens(
            GameScreenManager::GetScreenDir(GameScreenManager::ScreenID::START_SCREEN));
    }
    const std::shared_ptr<StagesScriptable> stages = CurrentLevelStages();
    // Fresh slots, as in `LoadLevelCO`, so that the stage counts as not loaded and the routine
    // requests it.
    m_levelStageData.assign(stages ? stages->stageScenes.size() : 0, StageData{});
    StartRoutine(LoadNextStageCO({}));
}
