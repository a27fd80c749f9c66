#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/FTUE/FTUESequencer.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/physics/RigidBody.h"
#include "platform/spline/SplineComponent.h"
#include "platform/vehiclephysics/WheelController.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Results/RealTruckRun.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/Finish.h"
#include "vehicle/Course/FinishLineVisuals.h"
#include "vehicle/Course/ObstacleSuspensionBridge.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

constexpr glm::vec2 FINGER_POINT = TruckTest::THROTTLE_FINGER_POINT;
constexpr int MINUTE = 60 * 60;

// The main scene with the real truck on the authored stages, at a saved level and stage pair, the
// consent question and the interstitials out of the way; the stage ends reached are counted too.
class CourseRun : public GameRealTruck::RealTruckRun
{
public:
    CourseRun(std::int32_t level, std::int32_t stage) : RealTruckRun(level, stage)
    {
        m_endReached = GameplayEvents::EndOfLevelReachedEvent.Connect([this] { ++endsReached; });
    }

    LevelStage& Stage() { return *LevelManager::LevelStage(); }

    template<class T>
    T* InStage()
    {
        return Stage().Owner().GetComponentInChildren<T>(true);
    }

    int endsReached = 0;

private:
    Platform::EventConnection m_endReached;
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
    EXPECT_EQ(run.respawns.size(), 0u);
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
    EXPECT_EQ(run.respawns.size(), 0u);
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
