/*
 * Runs the game manager's whole cycle on the booted main scene: load behind the fade, start,
 * drive, then completion, game over or a flip. Each test boots its own MainSceneRig, which
 * connects its event counters before the boot, so the counts include the first load. A run begins
 * by itself in the first-time stage, and elsewhere by the play button or by sending the
 * game-started event. The tests then place the truck or call the manager directly, and read the
 * event counts, the recorded result screens and the top screen. Where only the effect of one call
 * matters, the count is taken beforehand and compared with the one after.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/HapticFeedback.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"

namespace
{

using GameManagerTest::MainSceneRig;
using ScreenState = CompleteScreenBase::ScreenState;

// The screens' template paths, as the table of screens spells them.
constexpr const char* START_SCREEN = "Prefabs/Screens/StartScreen";
constexpr const char* GAME_SCREEN = "Prefabs/Screens/GameScreen";
// This path and the next are compared whole, because the rig records the template path itself. The
// start and game screens are matched by their last part through EndsWith.
constexpr const char* CHECKPOINT_SCREEN = "Prefabs/Screens/CheckPointReachedScreen";
constexpr const char* LEVEL_COMPLETE_SCREEN = "Prefabs/Screens/LevelCompleteScreen";

// Compares only the part of tail after its last slash, so "Prefabs/Screens/GameScreen" matches a
// text ending in "GameScreen". Without a slash, rfind gives npos, adding 1 wraps to 0, and the
// whole tail is compared.
bool EndsWith(const std::string& text, const std::string& tail)
{
    const std::string leaf = tail.substr(tail.rfind('/') + 1);
    return text.size() >= leaf.size() && text.compare(text.size() - leaf.size(), leaf.size(), leaf) == 0;
}

TEST(GameManagerRunTest, TheFirstTimeStageLoadsBehindTheFadeStartsItselfAndCompletesAtThePathEnd)
{
    MainSceneRig rig({.level = 0, .stage = 0});
    // The fade covers the first load with the game frozen.
    ASSERT_TRUE(rig.StepUntil([] { return PopUpTransition::Instance() != nullptr; }, 10));
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(rig.Run().gameplayStarted());

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Run().gameplayStarted(); }, GameManagerTest::LOAD_FRAMES));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(rig.Events().levelGenerated, 1);
    EXPECT_EQ(rig.Events().restartedGame, 1);
    EXPECT_EQ(rig.Events().gameStarted, 1) << "the start screen shown after the load starts the run";
    EXPECT_EQ(rig.Events().countdownStarted, 0) << "no countdown in the first-time stage";
    // The finished event is raised even though no countdown started, so listeners waiting for it
    // still get their signal in this stage.
    EXPECT_EQ(rig.Events().countdownFinished, 1);
    EXPECT_TRUE(EndsWith(MainSceneRig::TopScreen(), GAME_SCREEN)) << MainSceneRig::TopScreen();
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0) << "no rate prompt in the first-time stage";

    // At most 1800 frames, 30 s of game frames, for the truck to drive the path by itself.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Events().stageComplete > 0; }, 60 * 30));
    EXPECT_EQ(rig.Events().stageComplete, 1);
    EXPECT_EQ(rig.Events().levelComplete, 0);
    EXPECT_FALSE(rig.Run().gameplayStarted());
    EXPECT_GT(rig.Events().progressBar, 10);
    EXPECT_TRUE(std::is_sorted(rig.Events().levelProgress.begin(), rig.Events().levelProgress.end()));
    // The recording manager answers at once, so the result screen is not held up by an advert.
    EXPECT_EQ(rig.AdvertLocations(), std::vector<std::string>{"BeforeResults"});
    ASSERT_EQ(rig.Results().size(), 1u);
    EXPECT_EQ(rig.Results()[0].screenPath, CHECKPOINT_SCREEN);
    // The saved pair moves from 0:0 to 0:1 before the result screen is told, so the earnings are
    // those of stage 1: 40 + 10 * 1 = 50.
    EXPECT_EQ(rig.Results()[0].earnings, 50);
    EXPECT_EQ(rig.Results()[0].state, ScreenState::WIN);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1);

    // The truck stays at the end of the path for another half second, which must not complete the
    // stage again.
    rig.Step(30);
    EXPECT_EQ(rig.Events().stageComplete, 1) << "a stage completes once an attempt";
}

TEST(GameManagerRunTest, APressOnPlayRunsTheCountdownThenTheTruckDrives)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    EXPECT_TRUE(EndsWith(MainSceneRig::TopScreen(), START_SCREEN)) << MainSceneRig::TopScreen();
    EXPECT_EQ(rig.Events().gameStarted, 0);
    EXPECT_EQ(Platform::AudioListener::Volume(), 0.0f) << "muted off the run";

    auto& haptics = rig.App()->Service<Platform::HapticFeedback>();
    // Drops pulses from before the press, so that only those of the press and the countdown are
    // left.
    haptics.ClearPulses();
    Platform::UiDriver driver(rig.App().App(), GameManagerTest::FRAME_SECONDS);
    ASSERT_EQ(driver.PressByName("PlayButton"), Platform::UiDriver::PressResult::Pressed);
    EXPECT_EQ(rig.Events().gameStarted, 1);
    EXPECT_TRUE(rig.Run().gameplayStarted());
    EXPECT_TRUE(EndsWith(MainSceneRig::TopScreen(), GAME_SCREEN)) << MainSceneRig::TopScreen();
    EXPECT_EQ(rig.Events().countdownStarted, 1);
    EXPECT_EQ(rig.Events().countdownFinished, 0);
    // The volume is checked after a frame has run, here and at the end of the run. The truck has
    // had that frame to move as well, yet must still be at 0.
    rig.Step();
    EXPECT_EQ(Platform::AudioListener::Volume(), 1.0f) << "heard while driving";
    EXPECT_EQ(rig.Truck().DistanceAlongSpline(), 0.0f) << "held until the countdown ends";

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Events().countdownFinished > 0; }, 60 * 10));
    // 20 medium pulses, then 10 light ones (the press itself may add one before them).
    rig.Step(60 * 3);
    const std::vector<Platform::HapticFeedback::Pulse>& pulses = haptics.Pulses();
    ASSERT_GE(pulses.size(), 30u);
    // Counts back from the end, so an extra pulse from the press is skipped: with 31 pulses, first
    // is 1. The size check above keeps this unsigned subtraction from wrapping.
    const std::size_t first = pulses.size() - 30;
    // The medium pulses take up first to first + 19, so first + 20 is the first light one. The
    // 0.05 s allowed is three frames.
    EXPECT_GE(pulses[first + 20].realtimeSeconds - pulses[first].realtimeSeconds, 2.0 - 0.05)
        << "the light pulses follow a 2 s wait";

    ASSERT_TRUE(rig.StepUntil([&] { return rig.Events().stageComplete > 0; }, 60 * 30));
    ASSERT_EQ(rig.Results().size(), 1u);
    EXPECT_EQ(rig.Results()[0].earnings, 60) << "the second stage of the first level";
    rig.Step();
    EXPECT_EQ(Platform::AudioListener::Volume(), 0.0f);
}

TEST(GameManagerRunTest, UnchangedProgressRaisesNothingAndTheEndCompletesOnce)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    // Placed before the start, so the run's first progress value is 0.3 and the frames after it
    // find no change.
    rig.Truck().PlaceAt(0.3f);
    GameplayEvents::SendGameStartedEvent();
    rig.Step(30);
    EXPECT_EQ(rig.Events().progressBar, 1) << "only the frame the progress changed";
    EXPECT_NEAR(rig.Run().GetStageProgress(), 0.3f, 0.01f);
    // One stage done plus 0.3 of the current one, out of five: 1.3 / 5 = 0.26.
    EXPECT_NEAR(rig.Run().GetLevelProgress(), (1.0f + 0.3f) / 5.0f, 0.01f);
    // 0.7 of the path is left, and 70 to go means a path of 100.
    EXPECT_NEAR(rig.Run().DistanceToFinish(), 70.0f, 0.5f);

    rig.Truck().PlaceAt(1.0f);
    rig.Step(30);
    EXPECT_EQ(rig.Events().stageComplete, 1);
    // The jump to the end adds one event to the one from 0.3, and standing there adds none.
    EXPECT_EQ(rig.Events().progressBar, 2);
}

// Saved pair before the completion, stage scenes of the level, earnings offered on the result screen.
struct EarningsCase
{
    std::int32_t level;
    std::int32_t stage;
    std::int32_t shortLevelStages;  // 0 for the shipped five-stage levels
    // Chooses how the run ends: true runs out of fuel, false puts the truck at the end of the
    // path.
    bool gameOver;
    std::string screen;
    std::int64_t earnings;
    ScreenState state;
};

// The expected values follow 40 + 10 * (5 * level + stage) on the saved pair. A completion moves
// the pair on first: 0:3 becomes 0:4 and pays 80, 0:4 becomes 1:0 and pays 90. A game over leaves
// it: 1:4 pays 40 + 10 * 9 = 130. The last stage of a level uses the level-complete screen even
// when lost.
TEST(GameManagerRunTest, EarningsFollowTheSavedPairAsTheResultScreenSeesIt)
{
    const std::vector<EarningsCase> cases = {
        {0, 3, 0, false, CHECKPOINT_SCREEN, 80, ScreenState::WIN},
        {0, 4, 0, false, LEVEL_COMPLETE_SCREEN, 90, ScreenState::WIN},
        // The formula counts five stages a level whatever the level holds.
        {0, 2, 3, false, LEVEL_COMPLETE_SCREEN, 90, ScreenState::WIN},
        {0, 1, 0, true, CHECKPOINT_SCREEN, 50, ScreenState::LOSE},
        {1, 4, 0, true, LEVEL_COMPLETE_SCREEN, 130, ScreenState::LOSE},
        {0, 2, 3, true, LEVEL_COMPLETE_SCREEN, 60, ScreenState::LOSE},
    };
    for (const EarningsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.level << ":" << c.stage << " of " << c.shortLevelStages
                                        << (c.gameOver ? " game over" : " completed"));
        // A fresh rig for each case, since a completion changes the saved pair and the result list
        // grows with every run.
        MainSceneRig rig({.level = c.level, .stage = c.stage, .shortLevelStages = c.shortLevelStages});
        rig.LoadToStartScreen();
        GameplayEvents::SendGameStartedEvent();
        rig.Step();
        if (c.gameOver)
        {
            // Called directly, so the case does not depend on how long the fuel would last.
            rig.Run().GameOver_OutOfFuel();
            EXPECT_EQ(rig.Events().gameOver, 1);
            EXPECT_TRUE(rig.AdvertLocations().empty()) << "no interstitial on a game over";
        }
        else
        {
            rig.Truck().PlaceAt(1.0f);
            rig.Step(2);
        }
        ASSERT_EQ(rig.Results().size(), 1u);
        EXPECT_EQ(rig.Results()[0].screenPath, c.screen);
        EXPECT_EQ(rig.Results()[0].earnings, c.earnings);
        EXPECT_EQ(rig.Results()[0].state, c.state);
        EXPECT_FALSE(rig.Run().gameplayStarted());
    }
}

TEST(GameManagerRunTest, EarningsWithoutTheGameBlockAreZeroAndAMissingEconomyBlockReadsDefaults)
{
    MainSceneRig rig({.level = 0, .stage = 0});
    rig.Step();
    // A game over in the first stage of the first level, pair 0:0.
    MainSceneRig::GameBlock().economySettings = nullptr;
    EXPECT_EQ(rig.Run().CalculateEarnings(), 40);
    // Done last, because GameBlock() makes a new block when there is none and would undo this.
    Quorvin::GetGameSettings()->gorsedaleSettings = nullptr;
    EXPECT_EQ(rig.Run().CalculateEarnings(), 0);
}

TEST(GameManagerRunTest, FlipsFollowTheRunAndTheLastChanceThreshold)
{
    {
        SCOPED_TRACE("off the run and in the first-time stage");
        MainSceneRig rig({.level = 0, .stage = 0});
        // The level has not loaded yet, so no run is on and the flip must raise nothing.
        rig.Run().TruckFlipped(&rig.Truck().Owner());
        EXPECT_EQ(rig.Events().gameOver + rig.Events().truckFlipped, 0) << "ignored off the run";
        rig.LoadToStartScreen();
        ASSERT_TRUE(rig.Run().gameplayStarted());
        // 0.6 is past the halfway threshold used further down, yet in the first-time stage a flip
        // brings a refill and a respawn on the spot, not an offer or a game over.
        rig.Truck().PlaceAt(0.6f);
        rig.Step();
        rig.Run().TruckFlipped(&rig.Truck().Owner());
        ASSERT_EQ(rig.Events().fuelRefilled.size(), 1u);
        EXPECT_GT(rig.Events().fuelRefilled[0], 0.0f);
        ASSERT_EQ(rig.Events().respawns.size(), 1u);
        EXPECT_FLOAT_EQ(rig.Events().respawns[0], rig.Truck().DistanceAlongSpline());
        EXPECT_EQ(rig.Events().truckFlipped, 0);
        EXPECT_EQ(rig.Events().gameOver, 0);
        EXPECT_EQ(rig.Run().LastChancePopUp(), nullptr);
    }
    // Just past 50 %: the nearest-point answer for a placed truck is only within float error of it.
    for (const float at : {0.49f, 0.501f})
    {
        SCOPED_TRACE(at);
        MainSceneRig rig({.level = 0, .stage = 1});
        rig.LoadToStartScreen();
        // The setting is in percent while progress is a fraction, so 0.49 falls short of it and
        // 0.501 passes it.
        MainSceneRig::GameBlock().lastChanceSettings->displayAfterPercentageDistance = 50;
        GameplayEvents::SendGameStartedEvent();
        rig.Truck().PlaceAt(at);
        rig.Step();
        ASSERT_NEAR(rig.Run().GetStageProgress(), at, 0.002f);
        // Two flips with no frame between them. At 0.49 the first ends the run and the second
        // finds none to end; at 0.501 the first opens the offer, which blocks the second.
        rig.Run().TruckFlipped(&rig.Truck().Owner());
        rig.Run().TruckFlipped(&rig.Truck().Owner());
        if (at < 0.5f)
        {
            EXPECT_EQ(rig.Events().gameOver, 1) << "a crash without an offer";
            EXPECT_EQ(rig.Run().LastChancePopUp(), nullptr);
            ASSERT_EQ(rig.Results().size(), 1u);
            EXPECT_EQ(rig.Results()[0].state, ScreenState::LOSE);
            // The remaining checks concern the offer, which this case does not get.
            continue;
        }
        EXPECT_EQ(rig.Events().gameOver, 0);
        EXPECT_EQ(rig.Events().truckFlipped, 1) << "the second flip is ignored while the offer shows";
        EXPECT_NE(rig.Run().LastChancePopUp(), nullptr);
        EXPECT_EQ(Platform::SceneManager::FindAll<PopUpLastChance>().size(), 1u);
        rig.Step();
        EXPECT_EQ(Platform::AudioListener::Volume(), 0.0f) << "muted while the offer shows";
        EXPECT_FALSE(Quorvin::GetBool(BucketGameplay::HAS_FLIPPED, false)) << "saved at the next start";
        // The flip is written to the save by this event and not by the flip itself, so the flag is
        // read on both sides of it.
        GameplayEvents::SendGameStartedEvent();
        EXPECT_TRUE(Quorvin::GetBool(BucketGameplay::HAS_FLIPPED, false));
    }
}

TEST(GameManagerRunTest, StartLevelWithNothingLoadingResetsAtOnceWithoutAFade)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    GameplayEvents::SendGameStartedEvent();
    // The load has already raised a restart, so the check is made against this count and not
    // against zero.
    const int resets = rig.Events().restartedGame;
    rig.Run().StartLevel();
    // No frame is stepped after StartLevel, so the reset has to happen inside the call.
    EXPECT_EQ(rig.Events().restartedGame, resets + 1);
    EXPECT_EQ(PopUpTransition::Instance(), nullptr);
    EXPECT_FALSE(rig.Run().gameplayStarted());
    EXPECT_TRUE(EndsWith(MainSceneRig::TopScreen(), START_SCREEN)) << MainSceneRig::TopScreen();
}

TEST(GameManagerRunTest, StartLevelDuringALoadWaitsForItBehindTheFadeWithoutASecondLoad)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    // The level-complete screen starts the next level's load, then asks the run loop to start it.
    QVGameplay::GameProgressManager::Instance()->OverrideLevel(1);
    // The load is still running when StartLevel is called below, since no frame is stepped in
    // between.
    LevelManager::Instance()->LoadLevel();
    const int resets = rig.Events().restartedGame;
    const int generated = rig.Events().levelGenerated;
    rig.Run().StartLevel();
    EXPECT_EQ(rig.Events().restartedGame, resets) << "no reset while the load runs";
    EXPECT_NE(PopUpTransition::Instance(), nullptr);
    // Waits until the load is over and the fade is gone, by which time the postponed reset must
    // have happened exactly once.
    rig.LoadToStartScreen();
    EXPECT_EQ(rig.Events().restartedGame, resets + 1);
    EXPECT_EQ(rig.Events().levelGenerated, generated + 1) << "one load only";
    ASSERT_NE(LevelManager::Instance()->CurrentLevel(), nullptr);
    // Saved levels count from 0 while these IDs count from 1, so level 1 is the one with ID "2".
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->clientID, "2");
}

TEST(GameManagerRunTest, RestartLevelReloadsBehindTheFadeAndClearsTheMud)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    EXPECT_EQ(Platform::SceneManager::BuildIndexOf(BootScene::SCENE_NAME), 0) << "never unloaded by a level load";
    rig.LoadToStartScreen();
    Platform::SceneObject* lump = Platform::SceneObject::Create("MudLump");
    // Hung under the manager's mud parent, where the reload has to clear it. The child count at
    // the end shows whether it did.
    lump->SetParent(&rig.Run().MudLumpParent()->Owner());
    const int resets = rig.Events().restartedGame;
    rig.Run().RestartLevel();
    // The fade and the frozen time are checked after one frame, not straight after the call.
    rig.Step();
    EXPECT_NE(PopUpTransition::Instance(), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    rig.LoadToStartScreen();
    EXPECT_EQ(rig.Events().restartedGame, resets + 1);
    // The parent is asked for again after the reload, not kept from before, and checked for null
    // before its children are counted.
    ASSERT_NE(rig.Run().MudLumpParent(), nullptr);
    EXPECT_EQ(rig.Run().MudLumpParent()->ChildCount(), 0u);
}

}
