#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/ScreenManager.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/Scenes/BootScene.h"
#include "game/Screens/CompleteScreenBase.h"
#include "game/Screens/GameScreenManager.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"
#include "tests/core/CoreTestApp.h"
#include "tests/game/Flow/GameManagerStandInTruck.h"

namespace GameManagerTest
{

constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Frames enough for the boot, the fade in, the level load and the fade out.
constexpr int LOAD_FRAMES = 240;

// Counts of the game events a run raises.
struct EventCounts
{
    int restartedGame = 0;
    int gameStarted = 0;
    int countdownStarted = 0;
    int countdownFinished = 0;
    int progressBar = 0;
    int stageComplete = 0;
    int levelComplete = 0;
    int gameOver = 0;
    int levelGenerated = 0;
    int truckFlipped = 0;
    std::vector<float> fuelRefilled;
    std::vector<float> respawns;
    std::vector<float> levelProgress;
};

// What a result screen was told.
struct ResultConfig
{
    std::string screenPath;
    std::int64_t earnings = -1;
    CompleteScreenBase::ScreenState state = CompleteScreenBase::ScreenState::WIN;
};

// A result screen that only records its configuration.
class RecordingResultScreen : public CompleteScreenBase
{
public:
    RecordingResultScreen(std::vector<ResultConfig>& log, std::string path) : m_log(log), m_path(std::move(path)) {}
    void Config(std::int64_t earnings, ScreenState state) override { m_log.push_back({m_path, earnings, state}); }

private:
    std::vector<ResultConfig>& m_log;
    std::string m_path;
};

// The interstitial door, answering at once and remembering where it was asked.
class RecordingInterstitialManager : public QVGameplay::InterstitialManager
{
public:
    std::vector<std::string> locations;

protected:
    void AskAdvertService(const std::string& location, std::function<void()> finished) override
    {
        locations.push_back(location);
        finished();
    }
};

// The main scene, booted on a fresh application with the repository's assets, the saved pair
// set before the game wakes, and a stand-in truck once the scene is up.
class MainSceneRig
{
public:
    struct Options
    {
        std::int32_t level = 0;
        std::int32_t stage = 0;
        float truckSpeed = 60.0f;  // metres per second of scaled time
        // With a count, the shipped levels are replaced by one level of that many of the first
        // level's stage scenes.
        std::int32_t shortLevelStages = 0;
        // Run on the fresh application before the boot scene loads, e.g. to put recording
        // analytics sinks in the hub before start-up fills it.
        std::function<void()> beforeBoot;
    };

    explicit MainSceneRig(Options options)
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        Connect();
        if (options.beforeBoot)
        {
            options.beforeBoot();
        }
        BootScene::Register([this, options] {
            // Before the run loop reads it: the door that records where adverts were asked.
            Platform::SceneObject::Create("Interstitials")->AddComponent<RecordingInterstitialManager>();
            if (options.shortLevelStages > 0)
            {
                UseShortLevel(options.shortLevelStages);
            }
            QVGameplay::GameProgressManager::Instance()->OverrideLevel(options.level);
            QVGameplay::GameProgressManager::Instance()->OverrideStage(options.stage);
        });
        RegisterResultScreen(GameScreenManager::ScreenID::CHECKPOINT_REACHED_SCREEN);
        RegisterResultScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE);
        EXPECT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
        Platform::SceneObject* truck = Platform::SceneObject::Create("StandInTruck");
        m_truck = truck->AddComponent<StandInTruck>(options.truckSpeed);
        if (GameManager* run = GameManager::Instance())
        {
            // The main scene makes the real truck; these runs drive the stand-in alone.
            if (Platform::SceneObject* real = run->Vehicle())
            {
                Platform::DestroyNow(real);
            }
            run->SetVehicle(truck);
        }
    }

    CoreTest::TestApp& App() { return m_app; }
    void Step(int frames = 1) { m_app.Step(frames, FRAME_SECONDS); }
    // Steps until the condition holds, at most `frames` frames; whether it held.
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
        {
            Step();
        }
        return condition();
    }

    GameManager& Run() { return *GameManager::Instance(); }
    StandInTruck& Truck() { return *m_truck.Get(); }
    const EventCounts& Events() const { return m_events; }
    const std::vector<ResultConfig>& Results() const { return m_results; }
    const std::vector<std::string>& AdvertLocations()
    {
        auto* door = dynamic_cast<RecordingInterstitialManager*>(QVGameplay::InterstitialManager::Instance());
        static const std::vector<std::string> none;
        return door != nullptr ? door->locations : none;
    }

    // The path of the top screen's template, or "" for none.
    static std::string TopScreen()
    {
        QVUserInterface::ScreenManager* screens = QVUserInterface::ScreenManager::Instance();
        const QVUserInterface::Screen* top = screens != nullptr ? screens->GetCurrentScreen() : nullptr;
        return top != nullptr ? top->Owner().Name() : std::string();
    }

    // The shared settings document in force; tests may change its blocks.
    static QVGameSettings::GameSettings::GorsedaleSettings& GameBlock()
    {
        auto settings = Quorvin::GetGameSettings();
        EXPECT_TRUE(settings != nullptr);
        if (!settings->gorsedaleSettings)
        {
            settings->gorsedaleSettings = std::make_shared<QVGameSettings::GameSettings::GorsedaleSettings>();
        }
        return *settings->gorsedaleSettings;
    }

    // Boots to the start screen of a loaded level (the first-time stage starts its run by itself).
    void LoadToStartScreen()
    {
        ASSERT_TRUE(StepUntil(
            [] {
                return LevelManager::LevelStage() != nullptr && PopUpTransition::Instance() == nullptr &&
                       !LevelManager::Instance()->IsLoadingLevel();
            },
            LOAD_FRAMES));
        Step();
    }

private:
    void Connect()
    {
        m_connections.push_back(GameplayEvents::RestartedGame.Connect([this] { ++m_events.restartedGame; }));
        m_connections.push_back(GameplayEvents::GameStarted.Connect([this] { ++m_events.gameStarted; }));
        m_connections.push_back(GameplayEvents::CountdownStartedEvent.Connect([this] { ++m_events.countdownStarted; }));
        m_connections.push_back(
            GameplayEvents::CountdownFinishedEvent.Connect([this] { ++m_events.countdownFinished; }));
        m_connections.push_back(GameplayEvents::UpdateProgressBarEvent.Connect([this](float progress, bool) {
            ++m_events.progressBar;
            m_events.levelProgress.push_back(progress);
        }));
        m_connections.push_back(GameplayEvents::StageComplete.Connect([this] { ++m_events.stageComplete; }));
        m_connections.push_back(GameplayEvents::LevelComplete.Connect([this] { ++m_events.levelComplete; }));
        m_connections.push_back(GameplayEvents::GameOver.Connect([this] { ++m_events.gameOver; }));
        m_connections.push_back(GameplayEvents::LevelGeneratedEvent.Connect([this] { ++m_events.levelGenerated; }));
        m_connections.push_back(GameplayEvents::TruckFlippedEvent.Connect([this] { ++m_events.truckFlipped; }));
        m_connections.push_back(
            GameplayEvents::FuelRefilled.Connect([this](float amount) { m_events.fuelRefilled.push_back(amount); }));
        m_connections.push_back(
            GameplayEvents::RespawnEvent.Connect([this](float distance) { m_events.respawns.push_back(distance); }));
    }

    static void UseShortLevel(std::int32_t stageCount)
    {
        LevelDataManager* data = LevelDataManager::Instance();
        std::vector<std::shared_ptr<LevelScriptable>> levels = data->Levels();
        std::shared_ptr<StagesScriptable> stages =
            std::make_shared<StagesScriptable>(*data->GetLevelStages(levels.at(0)->level->clientID));
        stages->stageScenes.resize(static_cast<std::size_t>(stageCount));
        levels.resize(1);
        data->SetData(levels, {stages});
    }

    void RegisterResultScreen(GameScreenManager::ScreenID id)
    {
        const std::string path = GameScreenManager::GetScreenDir(id);
        Platform::Resources::RegisterTemplate(path, [this, path](Platform::SceneObject& root) {
            root.AddComponent<RecordingResultScreen>(m_results, path);
        });
    }

    CoreTest::TestApp m_app;
    EventCounts m_events;
    std::vector<ResultConfig> m_results;
    std::vector<Platform::EventConnection> m_connections;
    Platform::Ref<StandInTruck> m_truck;
};

}
