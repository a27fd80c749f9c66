/*
 * Drives the physical truck through whole stages and follows the result screens by pressing their
 * buttons, up to the start screen of the stage that comes next. The run object steps the game,
 * holds or lifts the throttle and counts the run's events, while the tests read the bank, the
 * saved progress and the recorded advert requests. Each test first brings the run to its end, then
 * collects, then checks the saved state, because progress and position are settled only when the
 * start screen is back.
 */
#include <algorithm>
#include <cstdint>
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
#include "game/SaveData/BucketGameplay.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Results/RealTruckRun.h"
#include "tests/vehicle/Truck/TruckRunRig.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

using GameRealTruck::RealTruckRun;
using PressResult = Platform::UiDriver::PressResult;
using QVAds::Ads::EarningsButtonsBlock;

TEST(ResultScreensRealTruckTest, ADrivenStageGoesThroughTheCheckpointScreenToTheNextStagesStart)
{
    RealTruckRun run(0, 0);
    const std::int64_t before = QVGameplay::SimpleBank::Instance()->Money();
    // An ASSERT inside a helper leaves only that helper; this wrapper makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    // The stage's pausing prompt stops the game under the held finger: the player lets go once.
    ASSERT_TRUE(run.DriveUntil([] { return RealTruckRun::TopIs("CheckPointReachedScreen"); }, 60 * 90))
        << "reached " << run.Truck().DistanceAlongSpline();
    run.Release();
    // Exactly one completion and no game over: the screen alone would not tell a win from a loss,
    // since both use it.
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
    // Set before the run starts; the truck is laid down at 60 percent of the path, past this 50.
    GameManagerTest::MainSceneRig::GameBlock().lastChanceSettings->displayAfterPercentageDistance = 50;
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    // Lets the truck get under way for 60 frames before the throttle is lifted and the body is
    // moved by hand.
    run.Step(60);
    run.Release();

    // Put on its back and still, past half the stage: the run loop reports the flip after its time-out.
    Platform::SplineComponent& path = *LevelManager::LevelStage()->Spline();
    Platform::RigidBody& body = *run.Truck().m_rb.Get();
    // The point lies on the path itself, so the body is raised by 1.5 to start above it rather
    // than inside the ground.
    body.SetPosition(path.WorldPointAtDistance(0.6f * path.Length()) + glm::vec3(0.0f, 1.5f, 0.0f));
    // A turn of 170 degrees about the z axis leaves the truck almost exactly upside down.
    body.SetRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // Both velocities are cleared, because the speed gained while driving would otherwise carry
    // the truck away from this spot or roll it on.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    // Turns the configured seconds into frames at 60 a second: a time-out of 3 would give 180, and
    // the wait below adds 120 frames for the truck to settle.
    const int timeOutFrames = static_cast<int>(GameplayConfig::Instance()->truckFlippedTimeOut * 60.0f);
    ASSERT_TRUE(run.StepUntil([] { return PopUpLastChance::IsShowing(); }, timeOutFrames + 120));

    // The offer is refused by its button here, which may show some time after the pop-up, hence
    // the wait of up to 600 frames.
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
    // The truck was left at 60 percent of the path, so a small distance proves that it was put
    // back.
    EXPECT_LT(run.Truck().DistanceAlongSpline(), 5.0f) << "back at the start of the stage";
}

TEST(ResultScreensRealTruckTest, ALevelsLastStageGoesThroughTheLevelCompleteScreenWithTheNextLevelLoadingUnderIt)
{
    constexpr std::int32_t FIRST_LEVEL_LAST_STAGE = 4;
    RealTruckRun run(0, FIRST_LEVEL_LAST_STAGE);
    int levelComplete = 0;
    // The handler writes to a local by reference, so the counter is declared first and thereby
    // outlives the connection.
    const Platform::EventConnection connection =
        GameplayEvents::LevelComplete.Connect([&levelComplete] { ++levelComplete; });
    // Stages count from zero, so index 4 is the last one only while the level has five; a longer
    // level would end on the checkpoint screen instead.
    ASSERT_EQ(LevelManager::Instance()->StageCount(), FIRST_LEVEL_LAST_STAGE + 1);
    const std::int64_t before = QVGameplay::SimpleBank::Instance()->Money();
    ASSERT_NO_FATAL_FAILURE(run.PlayAndHold());
    // The level's long last stage takes the fuel upgrades a player has bought by then; the tank is
    // not what this run is about.
    ASSERT_TRUE(FuelSystem::Exist());
    FuelSystem::Instance()->EnableInfiniteFuel();
    ASSERT_TRUE(run.WaitForTop("LevelCompleteScreen", 60 * 120)) << "reached " << run.Truck().DistanceAlongSpline();
    run.Release();
    EXPECT_EQ(levelComplete, 1) << "reached " << run.Truck().DistanceAlongSpline() << " of " << run.StageLength();
    // The last stage raises LevelComplete in place of the stage event, not in addition to it.
    EXPECT_EQ(run.stageComplete, 0);
    EXPECT_EQ(run.gameOver, 0);

    ASSERT_NO_FATAL_FAILURE(run.PressWhenShown(EarningsButtonsBlock::COLLECT_BUTTON, 60 * 5));
    // The next level's first stage loads behind the screen and its start screen follows.
    ASSERT_TRUE(run.StepUntil(
        [] {
            // The null check has to stay first, as there may be no stage while one level replaces
            // the other. The object's name counts from one: level 1, stage 0 is "Level2Stage1".
            return LevelManager::LevelStage() != nullptr && !LevelManager::Instance()->IsLoadingLevel() &&
                   LevelManager::LevelStage()->Owner().Name() == "Level2Stage1";
        },
        60 * 20));
    ASSERT_TRUE(run.WaitForTop("StartScreen", 60 * 10));

    EXPECT_GT(QVGameplay::SimpleBank::Instance()->Money(), before);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 0);
    // Counts the stages won in this save, not the stage's position, so one win gives 1 although
    // stage index 4 was played.
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0), 1);
    EXPECT_TRUE(run.Asked("GameWon"));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}
}
