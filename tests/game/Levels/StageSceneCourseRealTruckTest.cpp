#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/GDPR/PopUpGDPR.h"
#include "core/Quorvin.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/Scenes/BootScene.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Screen.h"
#include "platform/spline/SplineComponent.h"
#include "platform/ui/UiDriver.h"
#include "platform/vehiclephysics/WheelController.h"
#include "tests/core/CoreTestApp.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/Finish.h"
#include "vehicle/Course/FinishLineVisuals.h"
#include "vehicle/Course/ObstacleSuspensionBridge.h"
#include "vehicle/Truck/QuaggerVehicle.h"
#include "vehicle/Truck/TruckTemplate.h"

namespace
{

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr glm::vec2 FINGER_POINT{540.0f, 700.0f};
constexpr int MINUTE = 60 * 60;

// The main scene with the real truck on the authored stages, at a saved level and stage pair, the
// consent question and the interstitials out of the way.
class CourseRun
{
public:
    CourseRun(std::int32_t level, std::int32_t stage) : m_driver(m_app.App(), FRAME_SECONDS)
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        m_connections.push_back(GameplayEvents::StageComplete.Connect([this] { ++stageComplete; }));
        m_connections.push_back(GameplayEvents::EndOfLevelReachedEvent.Connect([this] { ++endsReached; }));
        m_connections.push_back(GameplayEvents::RespawnEvent.Connect([this](float) { ++respawns; }));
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
    LevelStage& Stage() { return *LevelManager::LevelStage(); }

    // Starts the run (the first-time stage starts itself) and holds the throttle.
    void PlayAndHold()
    {
        if (!GameManager::Instance()->gameplayStarted())
        {
            ASSERT_EQ(m_driver.PressByName("PlayButton"), Platform::UiDriver::PressResult::Pressed);
        }
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->gameplayStarted(); }, 60 * 10));
        Input().QueueDown(FINGER_POINT);
    }

    template<class T>
    T* InStage()
    {
        return Stage().Owner().GetComponentInChildren<T>(true);
    }

    int stageComplete = 0;
    int endsReached = 0;
    int respawns = 0;

private:
    CoreTest::TestApp m_app;
    Platform::UiDriver m_driver;
    Platform::Ref<QuaggerVehicle> m_truck;
    std::vector<Platform::EventConnection> m_connections;
};

// The first stage driven as a new player would: hold, let go when the pausing prompt stops the
// game, hold again to the end. The finish completes the stage once, fades its line and fires the
// confetti.
TEST(StageSceneCourseRealTruckTest, TheTruckThroughTheFirstStagesFinishCompletesItOnce)
{
    CourseRun run(0, 0);
    ASSERT_TRUE(LevelManager::IsFTUEStage());
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    Finish* finish = run.InStage<Finish>();
    FinishLineVisuals* line = run.InStage<FinishLineVisuals>();
    ConfettiGuns* confetti = run.InStage<ConfettiGuns>();
    ASSERT_TRUE(finish != nullptr && line != nullptr && confetti != nullptr);
    Platform::Ref<Finish> finishRef(finish);

    // Held through the pausing prompt the game comes to a stop and stays stopped.
    ASSERT_TRUE(run.StepUntil([] { return Platform::Time::TimeScale() == 0.0f; }, MINUTE))
        << "reached " << run.Truck().DistanceAlongSpline();
    const float stoppedAt = run.Truck().DistanceAlongSpline();
    const float length = run.Stage().Spline()->Length();
    EXPECT_GT(stoppedAt, 0.3f * length);
    EXPECT_LT(stoppedAt, 0.7f * length);
    run.Step(60);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(run.Truck().DistanceAlongSpline(), stoppedAt);
    run.Input().QueueUp(FINGER_POINT);
    ASSERT_TRUE(run.StepUntil([] { return Platform::Time::TimeScale() == 1.0f; }, 90));
    run.Input().QueueDown(FINGER_POINT);

    ASSERT_TRUE(run.StepUntil([&] { return run.stageComplete > 0; }, MINUTE))
        << "reached " << run.Truck().DistanceAlongSpline() << " of " << length;
    ASSERT_TRUE(finishRef);
    EXPECT_TRUE(finish->Triggered()) << "the finish, not the end of the path, completed it";
    EXPECT_TRUE(line->FadeStarted());
    EXPECT_TRUE(confetti->GunsTriggered());
    EXPECT_EQ(run.respawns, 0);
    run.Input().QueueUp(FINGER_POINT);
    run.Step(120);
    EXPECT_EQ(run.stageComplete, 1);
    EXPECT_EQ(run.endsReached, 1);
}

// Each authored bridge, behind a fence that slows the truck, carries it across on its slats, and
// it drives on past the far bank.
class StageSceneCourseBridgeTest : public ::testing::TestWithParam<std::pair<int, const char*>>
{
};

TEST_P(StageSceneCourseBridgeTest, TheTruckDrivesAcrossTheAuthoredBridge)
{
    CourseRun run(2, GetParam().first);
    ASSERT_EQ(run.Stage().Owner().Name(), GetParam().second);
    ObstacleSuspensionBridge* bridge = run.InStage<ObstacleSuspensionBridge>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_FALSE(bridge->Slats().empty());
    std::vector<Platform::PhysicsBodyId> slats;
    for (const Platform::Ref<BridgeSlat>& slat : bridge->Slats())
    {
        slats.push_back(slat->rigidbody()->SimulationId());
    }
    const Platform::SplineComponent& path = *run.Stage().Spline();
    const float farBank = path.NearestDistanceToWorldPoint(bridge->Ramps().back()->Owner().GetTransform().Position());
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());

    int wheelStepsOnSlats = 0;
    const bool crossed = run.StepUntil(
        [&] {
            for (const Platform::Ref<Platform::WheelController>& wheel : run.Truck().m_wheelControllers)
            {
                const Platform::WheelContact& contact = wheel->Contact();
                if (contact.isGrounded && std::find(slats.begin(), slats.end(), contact.body) != slats.end())
                {
                    ++wheelStepsOnSlats;
                }
            }
            return path.NearestDistanceToWorldPoint(run.Truck().Owner().GetTransform().Position()) > farBank + 10.0f;
        },
        MINUTE);
    EXPECT_TRUE(crossed) << "reached " << run.Truck().DistanceAlongSpline() << ", far bank at " << farBank;
    // Four wheels over several metres of planks at a driving pace, not a jump over them.
    EXPECT_GT(wheelStepsOnSlats, 4 * 30);
    EXPECT_EQ(run.respawns, 0);
    for (const Platform::Ref<BridgeSlat>& slat : bridge->Slats())
    {
        ASSERT_TRUE(slat);
        EXPECT_GT(slat->Owner().GetTransform().Position().y,
                  bridge->Ramps().front()->Owner().GetTransform().Position().y - 3.0f)
            << "the deck held";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBridge, StageSceneCourseBridgeTest,
                         ::testing::Values(std::make_pair(1, "Level3Stage2"), std::make_pair(4, "Level3Stage5")));

}
