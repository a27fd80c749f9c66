#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Scenes/BootScene.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiDriver.h"
#include "tests/core/CoreTestApp.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace
{

using PressResult = Platform::UiDriver::PressResult;
using QVAds::Ads::EarningsButtonsBlock;

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr glm::vec2 FINGER_POINT{540.0f, 700.0f};

// The main scene with the truck it spawns itself, driven by holding finger 0, at a saved level and
// stage (the first-time stage starts its run by itself); interstitial requests are recorded and answered at once, the
// consent question of a first start and the progress-reward flow are out of the way.
class RealTruckRun
{
public:
    RealTruckRun(std::int32_t level, std::int32_t stage) : m_driver(m_app.App(), FRAME_SECONDS)
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        m_connections.push_back(GameplayEvents::StageComplete.Connect([this] { ++stageComplete; }));
        m_connections.push_back(GameplayEvents::GameOver.Connect([this] { ++gameOver; }));
        BootScene::Register([level, stage] {
            Platform::SceneObject::Create("Interstitials")
                ->AddComponent<GameManagerTest::RecordingInterstitialManager>();
            QVGameplay::GameProgressManager::Instance()->OverrideLevel(level);
            QVGameplay::GameProgressManager::Instance()->OverrideStage(stage);
        });
        EXPECT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
        Platform::SceneObject* truck = TruckTemplate::SpawnForRunLoop();
        EXPECT_NE(truck, nullptr);
        m_truck = truck != nullptr ? truck->GetComponent<QuaggerVehicle>() : nullptr;
        EXPECT_TRUE(StepUntil(
            [] {
                return LevelManager::LevelStage() != nullptr && PopUpTransition::Instance() == nullptr &&
                       !LevelManager::Instance()->IsLoadingLevel();
            },
            GameManagerTest::LOAD_FRAMES));
        Step();
        Quorvin::GetGameSettings()->gdpr->enabled = false;
        for (auto* consent : Platform::SceneManager::FindAll<QVGDPR::UI::PopUpGDPR>())
        {
            Platform::DestroyNow(&consent->Owner());
        }
        if (auto settings = Quorvin::GetGameSettings(); settings->gameplaySettings)
        {
            settings->gameplaySettings->progressRewardSettings.reset();
        }
    }

    void Step(int frames = 1) { m_app.Step(frames, FRAME_SECONDS); }
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
        {
            Step();
        }
        return condition();
    }
    QuaggerVehicle& Truck() { return *m_truck.Get(); }
    Platform::InputService& Input() { return m_app.App().Service<Platform::InputService>(); }
    float StageLength() { return LevelManager::LevelStage()->Spline()->Length(); }

    // Presses the play button and holds the throttle once the countdown lets the run start.
    void PlayAndHold()
    {
        if (!GameManager::Instance()->gameplayStarted())
        {
            ASSERT_EQ(m_driver.PressByName("PlayButton"), PressResult::Pressed);
        }
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 60 * 10));
        Input().QueueDown(FINGER_POINT);
    }
    void Release()
    {
        Input().QueueUp(FINGER_POINT);
        Step();
    }
    // Waits for the named button to show, then presses it.
    void PressWhenShown(const char* name, int frames)
    {
        ASSERT_TRUE(StepUntil(
            [&] {
                Platform::SceneObject* button = m_driver.FindElement(name);
                return button != nullptr && button->IsActiveInHierarchy();
            },
            frames))
            << name;
        ASSERT_EQ(m_driver.PressByName(name), PressResult::Pressed) << name;
    }
    bool WaitForTop(const char* leaf, int frames)
    {
        return StepUntil(
            [leaf] {
                const std::string top = GameManagerTest::MainSceneRig::TopScreen();
                const std::string end(leaf);
                return top.size() >= end.size() && top.compare(top.size() - end.size(), end.size(), end) == 0;
            },
            frames);
    }
    bool Asked(const char* location)
    {
        auto* door =
            dynamic_cast<GameManagerTest::RecordingInterstitialManager*>(QVGameplay::InterstitialManager::Instance());
        return door != nullptr &&
               std::find(door->locations.begin(), door->locations.end(), location) != door->locations.end();
    }

    int stageComplete = 0;
    int gameOver = 0;

private:
    CoreTest::TestApp m_app;
    Platform::UiDriver m_driver;
    Platform::Ref<QuaggerVehicle> m_truck;
    std::vector<Platform::EventConnection> m_connections;
};

TEST(ResultScreensRealTruckTest, ADrivenStageGoesThroughTheCheckpointScreenToTheNextStagesStart)
{
    RealTruckRun run(0, 0);
    const std::int64_t before = QVGameplay::SimpleBank::Instance()->Money();
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    ASSERT_TRUE(run.WaitForTop("CheckPointReachedScreen", 60 * 90)) << "reached " << run.Truck().DistanceAlongSpline();
    run.Release();
    ASSERT_EQ(run.stageComplete, 1) << "reached " << run.Truck().DistanceAlongSpline() << " of " << run.StageLength();
    EXPECT_EQ(run.gameOver, 0);

    ASSERT_NO_FATAL_FAILURE(run.PressWhenShown(EarningsButtonsBlock::COLLECT_BUTTON, 60 * 5));
    ASSERT_TRUE(run.WaitForTop("StartScreen", 60 * 10));

    EXPECT_GT(QVGameplay::SimpleBank::Instance()->Money(), before);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1);
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0), 1);
    EXPECT_TRUE(run.Asked("GameWon"));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST(ResultScreensRealTruckTest, AFlipPastHalfTheStageDeclinedEndsOnTheLoseScreenAndRestartsTheSameStage)
{
    RealTruckRun run(0, 1);
    GameManagerTest::MainSceneRig::GameBlock().lastChanceSettings->displayAfterPercentageDistance = 50;
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    run.Step(60);
    run.Release();

    // Put on its back and still, past half the stage: the run loop reports the flip after its time-out.
    Platform::SplineComponent& path = *LevelManager::LevelStage()->Spline();
    Platform::RigidBody& body = *run.Truck().m_rb.Get();
    body.SetPosition(path.WorldPointAtDistance(0.6f * path.Length()) + glm::vec3(0.0f, 1.5f, 0.0f));
    body.SetRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    const int timeOutFrames = static_cast<int>(GameplayConfig::Instance()->truckFlippedTimeOut * 60.0f);
    ASSERT_TRUE(run.StepUntil([] { return PopUpLastChance::IsShowing(); }, timeOutFrames + 120));

    ASSERT_NO_FATAL_FAILURE(run.PressWhenShown(PopUpLastChance::NO_THANKS_BUTTON, 60 * 10));
    ASSERT_TRUE(run.WaitForTop("CheckPointReachedScreen", 60 * 5));
    EXPECT_FALSE(PopUpLastChance::IsShowing());
    ASSERT_NO_FATAL_FAILURE(run.PressWhenShown(EarningsButtonsBlock::COLLECT_BUTTON, 60 * 5));
    ASSERT_TRUE(run.WaitForTop("StartScreen", 60 * 10));

    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1) << "the same stage again";
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0), 0);
    EXPECT_TRUE(run.Asked("CarFlipped"));
    EXPECT_TRUE(run.Asked("GameLost"));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_LT(run.Truck().DistanceAlongSpline(), 5.0f) << "back at the start of the stage";
}

}
