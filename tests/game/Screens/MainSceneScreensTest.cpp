/*
 * Runs the start, game and game-over screens inside the booted main scene, with the run loop and
 * level loading at work, where the other screen tests use a bare rig. MainSceneRig takes the saved
 * level and stage at construction, and the tests then step frames until the wanted screen is on
 * top. Results are read from the event counters, the run state and the screen stack.
 */
#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "game/Screens/GameOverScreen.h"
#include "game/Screens/GameScreen.h"
#include "game/Screens/StartScreen.h"
#include "platform/device/HapticFeedback.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"

namespace
{

using GameManagerTest::MainSceneRig;
using ScreenID = GameScreenManager::ScreenID;

// Null when the screen on top is of another type, so it serves both to test for a screen and to
// reach it.
template<class T>
T* TopScreen()
{
    return dynamic_cast<T*>(QVUserInterface::ScreenManager::Instance()->GetCurrentScreen());
}

// The first-time stage in the booted main scene: the start screen that the run loop pushes before
// its load stays put, the one after the load hands over to the game screen by itself.
TEST(MainSceneScreensTest, TheFirstTimeStartScreenStartsItselfOnlyOnceItsStageIsLoaded)
{
    MainSceneRig rig({.level = 0, .stage = 0});
    rig.Step(3);
    EXPECT_NE(TopScreen<StartScreen>(), nullptr) << "pushed before the first load";
    EXPECT_EQ(rig.Events().gameStarted, 0);

    ASSERT_TRUE(rig.StepUntil([] { return TopScreen<GameScreen>() != nullptr; }, GameManagerTest::LOAD_FRAMES));
    EXPECT_NE(LevelManager::LevelStage(), nullptr);
    EXPECT_EQ(rig.Events().gameStarted, 1);
    EXPECT_EQ(rig.Events().countdownStarted, 0);
    EXPECT_EQ(rig.Events().countdownFinished, 1);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0) << "neither the rating prompt nor an offer";
    rig.Step(60 * 3);
    EXPECT_EQ(rig.App()->Service<Platform::HapticFeedback>().Pulses().size(), 0u) << "no countdown haptics";
    // The three seconds stepped above also show that the start screen does not start the game a
    // second time.
    EXPECT_EQ(rig.Events().gameStarted, 1);
}

TEST(MainSceneScreensTest, TheGameOverScreensButtonGoesBackToTheStartScreenAndResetsTheRun)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    Platform::UiDriver driver(rig.App().App(), GameManagerTest::FRAME_SECONDS);
    ASSERT_EQ(driver.PressByName(StartScreen::PLAY_BUTTON), Platform::UiDriver::PressResult::Pressed);
    rig.Step();
    ASSERT_TRUE(rig.Run().gameplayStarted());
    ASSERT_EQ(rig.Events().countdownStarted, 1);
    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER), nullptr);
    rig.Step();
    // Loading and starting may already have raised the restart event, so the button's effect is
    // measured against this count.
    const int resets = rig.Events().restartedGame;

    ASSERT_EQ(driver.PressByName(GameOverScreen::RESET_BUTTON), Platform::UiDriver::PressResult::Pressed);
    // Checked with no frame in between: the press itself swaps the screen, raises the restart and
    // ends the run.
    EXPECT_NE(TopScreen<StartScreen>(), nullptr);
    // One screen on the stack means that the start screen took the place of the game-over screen
    // and was not pushed on top of it.
    EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
    EXPECT_EQ(rig.Events().restartedGame, resets + 1);
    EXPECT_FALSE(rig.Run().gameplayStarted());
    rig.Step(60 * 4);
    EXPECT_EQ(rig.Events().countdownStarted, 1) << "the reset reaches no game screen";
    EXPECT_EQ(rig.Events().countdownFinished, 0) << "the replaced game screen's countdown never ends";
}

}
