#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Integration/BackendRig.h"
#include "backend/JSON.h"
#include "backend/Queue/ServerDelegate.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/Server/ProjectServerInterface.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace LevelTest
{

// The game's record types, registered as the boot scene's server interface does.
class GameTypesDelegate : public QVServer::Server::IServerDelegate
{
public:
    void RegisterServerObjects() override { ProjectServerInterface::RegisterGameServerObjects(); }
    std::string GetForceUpgradePopUp() override { return {}; }
    std::string GetForceABSystemTemplate() override { return {}; }
};

// Stage scene "L<id>S<k>" (k from 1) and lighting scene "L<id>Light" of the test levels.
inline std::string StageScene(const std::string& clientId, int stage)
{
    return "L" + clientId + "S" + std::to_string(stage);
}
inline std::string LightingScene(const std::string& clientId)
{
    return "L" + clientId + "Light";
}

// What the level manager raised, in order, by event name.
class EventLog
{
public:
    EventLog()
    {
        Listen(GameplayEvents::EndOfLevelReachedEvent, "EndOfLevelReached");
        Listen(GameplayEvents::StageComplete, "StageComplete");
        Listen(GameplayEvents::LevelComplete, "LevelComplete");
        Listen(GameplayEvents::LevelGeneratedEvent, "LevelGenerated");
        Listen(GameplayEvents::UpdateSceneLightsEvent, "UpdateSceneLights");
    }

    std::vector<std::string> events;

    int Count(std::string_view name) const
    {
        int count = 0;
        for (const std::string& event : events)
        {
            count += event == name ? 1 : 0;
        }
        return count;
    }

private:
    void Listen(Platform::Event<>& event, std::string name)
    {
        m_connections.push_back(event.Connect([this, name] { events.push_back(name); }));
    }

    std::vector<Platform::EventConnection> m_connections;
};

// A local test level: its client id, shipped fuel and number of stage scenes.
struct LocalLevel
{
    std::string clientId;
    float baseFuel = 20.0f;
    int stages = 5;
};

// Local levels "1", "2", "3", the client ids of the loopback back-end's first three levels.
inline std::vector<LocalLevel> DefaultLevels()
{
    return {{"1", 20.0f}, {"2", 21.0f}, {"3", 22.0f}};
}

// The level loader in the real frame loop against the loopback back-end: a main scene (build index
// 0) with the level data, the level manager and the level controllers; local test levels of 5 stage
// scenes each with a lighting scene; the run loop's driving flag and stage progress set by the test.
class LevelRig : public BackendTest::BackendRig
{
public:
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* CONTROLLERS = "LevelControllers";

    bool driving = false;
    float stageProgress = 0.0f;

    LevelRig()
    {
        LevelManager::SetRunLoopReader(
            {[this] { return driving; }, [this] { return stageProgress; }, [this] { driving = false; }});
    }
    ~LevelRig() { LevelManager::SetRunLoopReader({}); }

    // Boots the client with a player, registers the scenes and saves the pair; the main scene is
    // not loaded yet (`LoadMain`), so a test may script the back-end first.
    void Start(std::vector<LocalLevel> levels = DefaultLevels(), std::int32_t savedLevel = 0,
               std::int32_t savedStage = 0)
    {
        m_levels = std::move(levels);
        Boot(true, {}, &m_types);
        ASSERT_TRUE(StepUntil([this] { return !Client().GetAuthDetails().authPlayerId.empty(); }));
        Platform::SceneManager::RegisterScene(MAIN_SCENE, [this](Platform::Scene) { BuildMain(); });
        for (const LocalLevel& level : m_levels)
        {
            for (int stage = 1; stage <= level.stages; ++stage)
            {
                Platform::SceneManager::RegisterScene(StageScene(level.clientId, stage), BuildStage);
            }
            Platform::SceneManager::RegisterScene(LightingScene(level.clientId),
                                                  [](Platform::Scene) { Platform::SceneObject::Create("Lights"); });
        }
        QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance();
        progress->OverrideLevel(savedLevel);
        progress->OverrideStage(savedStage);
    }

    // Loads the main scene: the level manager initialises and asks the back-end for the order.
    void LoadMain()
    {
        ASSERT_TRUE(Platform::SceneManager::LoadScene(MAIN_SCENE));
        ASSERT_NE(Manager(), nullptr);
    }

    // Loads the main scene and waits for the back-end's order to replace the local list.
    void LoadMainWithBackEndOrder()
    {
        LoadMain();
        ASSERT_TRUE(StepUntil([this] { return Manager()->LevelsFromBackEnd(); }));
    }

    // Starts a level load and steps until the current stage is in and the next one preloaded.
    void LoadLevel()
    {
        Manager()->LoadLevel();
        ASSERT_TRUE(StepUntil([this] { return !Manager()->IsLoadingLevel(); }));
        StepFrames(10);
    }

    void StepFrames(int frames) { Fixture().Step(frames); }

    // The next GET of the levels answers with these resources (JSON text) instead of the store's.
    void AnswerLevelsNext(std::string_view resourcesJson, int status = 200)
    {
        GorsedaleBackend::ScriptedAnswer answer;
        answer.status = status;
        if (status == 200)
        {
            const Dynamic resources = QVServer::JSON::JsonDecode(resourcesJson);
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            answer.body = GorsedaleBackend::BackendService::Success(200, resources, now).body;
        }
        Backend().Script("GET", "gorsedale/levels", std::move(answer), status == 200 ? 1 : 20);
    }

    static LevelManager* Manager() { return LevelManager::Exist() ? LevelManager::Instance() : nullptr; }

    static std::vector<std::string> ClientIds(const std::vector<std::shared_ptr<ProjectLevel>>& levels)
    {
        std::vector<std::string> ids;
        for (const auto& level : levels)
        {
            ids.push_back(level ? level->clientID : "<null>");
        }
        return ids;
    }

    // Names of the loaded stage scenes of any test level, in load order.
    static std::vector<std::string> LoadedStageScenes()
    {
        std::vector<std::string> names;
        for (Platform::Scene scene : Platform::SceneManager::LoadedScenes())
        {
            const std::string name = scene.Name();
            if (name != MAIN_SCENE && name.find("Light") == std::string::npos)
            {
                names.push_back(name);
            }
        }
        return names;
    }

    static std::string CurrentStageScene()
    {
        const StageData* data = LevelManager::CurrentStageData();
        return data != nullptr ? data->scene.Name() : std::string();
    }

    // One run of the current stage to its end: driving, the truck past the unload mark, completion.
    void DriveStageToEnd()
    {
        driving = true;
        stageProgress = 0.5f;
        StepFrames(2);
        stageProgress = 1.0f;
        Manager()->CompleteStage();
        // The run loop ends the run at a completion; a new one starts at the truck's start.
        driving = false;
        stageProgress = 0.0f;
    }

private:
    void BuildMain()
    {
        auto* data = Platform::SceneObject::Create("LevelData")->AddComponent<LevelDataManager>();
        std::vector<std::shared_ptr<LevelScriptable>> levels;
        std::vector<std::shared_ptr<StagesScriptable>> stages;
        for (const LocalLevel& local : m_levels)
        {
            auto record = std::make_shared<ProjectLevel>();
            record->clientID = local.clientId;
            record->baseFuel = local.baseFuel;
            auto theme = std::make_shared<LevelThemeSO>();
            theme->name = "Theme" + local.clientId;
            theme->unlockedByDefault = local.clientId == m_levels.front().clientId;
            levels.push_back(std::make_shared<LevelScriptable>(LevelScriptable{record, theme}));
            auto scenes = std::make_shared<StagesScriptable>();
            scenes->clientId = local.clientId;
            for (int stage = 1; stage <= local.stages; ++stage)
            {
                scenes->stageScenes.emplace_back(StageScene(local.clientId, stage));
            }
            scenes->occlusionCullingScene = SceneReference(LightingScene(local.clientId));
            stages.push_back(scenes);
        }
        data->SetData(std::move(levels), std::move(stages));
        Platform::SceneObject* controllers = Platform::SceneObject::Create(CONTROLLERS);
        auto* manager = Platform::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
        manager->SetLevelControllers(controllers);
    }

    // A decoy root first: the stage is the first root that carries a `LevelStage`.
    static void BuildStage(Platform::Scene scene)
    {
        Platform::SceneObject::Create("Scenery");
        Platform::SceneObject::Create(scene.Name() + "Root")->AddComponent<::LevelStage>();
    }

    GameTypesDelegate m_types;
    std::vector<LocalLevel> m_levels;
};

}
