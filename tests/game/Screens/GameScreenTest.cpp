/*
 * Tests the game screen's labels, speed panel, respawn text and countdown by pushing the screen on
 * a ScreenRig and raising the same gameplay events that the game raises. The saved level and stage
 * are set before each push, since the labels are read straight after it and the pair also decides
 * whether there is a countdown. Replacing the screen takes effect in two steps: the new screen is
 * on top at once, but the old object lives until the end of the frame, and several checks depend
 * on that gap.
 */
#include "game/Screens/GameScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Screens/StartScreen.h"
#include "tests/game/Screens/ScreenRig.h"

namespace
{

using ScreenTest::ScreenRig;
using ScreenID = GameScreenManager::ScreenID;
using Templates = GameScreenTemplates;

// A missing panel counts as hidden, and so does an active panel under an inactive parent.
bool SpeedPanelShown()
{
    Platform::SceneObject* panel = Platform::SceneObject::Find(Templates::SPEED_PANEL);
    return panel != nullptr && panel->IsActiveInHierarchy();
}

TEST(GameScreenTest, LevelLabelsShowTheSavedLevelCountedFromOneAndTheNext)
{
    struct Case
    {
        std::int32_t level;
        const char* current;
        const char* next;
    };
    // The saved level counts from zero, so 0 reads "1" and "2". Level 11 covers labels of two
    // digits. Each case builds its own rig and so its own screen.
    for (const Case& c : std::vector<Case>{{0, "1", "2"}, {4, "5", "6"}, {11, "12", "13"}})
    {
        ScreenRig rig;
        ScreenRig::SetSavedPair(c.level, 1);
        ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
        EXPECT_EQ(ScreenRig::LabelText(Templates::CURRENT_LEVEL_LABEL), c.current) << c.level;
        EXPECT_EQ(ScreenRig::LabelText(Templates::NEXT_LEVEL_LABEL), c.next) << c.level;
    }
}

TEST(GameScreenTest, SpeedReadoutHasTwoDecimalsWhateverTheValue)
{
    // 99.999 shows that the value is rounded and not cut off, since cutting would give 99.99. The
    // others cover padding with zeros, no grouping of thousands and the minus sign.
    const std::vector<std::pair<float, std::string>> cases = {
        {12.3f, "Speed: 12.30"}, {0.0f, "Speed: 0.00"},       {99.999f, "Speed: 100.00"},
        {7.5f, "Speed: 7.50"},   {1234.5f, "Speed: 1234.50"}, {-3.25f, "Speed: -3.25"},
    };
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 1);
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
    // The speed panel is hidden until this toggle, and LabelText looks for an active label.
    GameplayEvents::SendToggleSpeedUIEvent();
    for (const auto& [speed, text] : cases)
    {
        GameplayEvents::SendUpdateSpeedEvent(speed);
        EXPECT_EQ(ScreenRig::LabelText(Templates::SPEED_LABEL), text) << speed;
    }
}

TEST(GameScreenTest, ItListensFromCreationToDestruction)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 1);
    // Other objects may already listen to these events, so the counts before the push are the
    // baseline that the counts after the screen's end must return to.
    const std::size_t speedListeners = GameplayEvents::UpdateSpeedEvent.Count();
    const std::size_t toggleListeners = GameplayEvents::Debug_ToggleSpeedUIEvent.Count();
    const std::size_t recoveredListeners = GameplayEvents::RecoveredVehicleEvent.Count();
    const std::size_t restartListeners = GameplayEvents::RestartedGame.Count();
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
    rig.Step();

    EXPECT_FALSE(SpeedPanelShown()) << "hidden until the debug toggle";
    GameplayEvents::SendToggleSpeedUIEvent();
    EXPECT_TRUE(SpeedPanelShown());
    GameplayEvents::SendToggleSpeedUIEvent();
    EXPECT_FALSE(SpeedPanelShown());

    QVCore::UI::UIAnimator* respawn = ScreenRig::AnimatorOf(Templates::RESPAWN_TEXT);
    ASSERT_NE(respawn, nullptr);
    EXPECT_NE(respawn->GetCurrentAnim(), GameScreen::ANIM_FLASHING);
    GameplayEvents::SendRecoveredVehicleEvent();
    rig.Step(2);
    EXPECT_EQ(respawn->GetCurrentAnim(), GameScreen::ANIM_FLASHING);

    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER), nullptr);
    // The replaced screen is destroyed at the end of this frame; before that its listeners may
    // still be connected.
    rig.Step();
    EXPECT_EQ(GameplayEvents::UpdateSpeedEvent.Count(), speedListeners);
    EXPECT_EQ(GameplayEvents::Debug_ToggleSpeedUIEvent.Count(), toggleListeners);
    EXPECT_EQ(GameplayEvents::RecoveredVehicleEvent.Count(), recoveredListeners);
    EXPECT_EQ(GameplayEvents::RestartedGame.Count(), restartListeners);
    // No result is checked here. The events are raised once more so that a listener still bound to
    // the destroyed screen would be run.
    GameplayEvents::SendUpdateSpeedEvent(4.0f);
    GameplayEvents::SendToggleSpeedUIEvent();
    GameplayEvents::SendRecoveredVehicleEvent();
}

TEST(GameScreenTest, TheFirstTimeStageFinishesTheCountdownAtOnceWithoutHaptics)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(0, 0);
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
    rig.Step();
    // Level 0 with stage 0 is the first-time stage: the finished event comes in the first frame,
    // without a started event before it.
    EXPECT_EQ(rig.Events().countdownFinished, 1);
    EXPECT_EQ(rig.Events().countdownStarted, 0);
    rig.Step(300);
    EXPECT_EQ(rig.Events().countdownFinished, 1);
    EXPECT_EQ(rig.HapticPulses(), 0u);
}

TEST(GameScreenTest, ARestartCountsDownAgainOnlyWhileTheScreenIsShown)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 3);
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN), nullptr);
    rig.Step();
    EXPECT_EQ(rig.Events().countdownStarted, 1);
    GameplayEvents::SendRestartGameEvent();
    // The restart is handled inside the event call, so the second start is counted without another
    // frame.
    EXPECT_EQ(rig.Events().countdownStarted, 2);

    // The run loop's reset: the start screen replaces the game screen, then the restart is raised
    // while the old screen waits for its end-of-frame destroy.
    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN), nullptr);
    GameplayEvents::SendRestartGameEvent();
    EXPECT_EQ(rig.Events().countdownStarted, 2);
    // 300 frames are five seconds at 60 frames a second, time for a countdown that was still
    // running to show itself.
    rig.Step(300);
    EXPECT_EQ(rig.Events().countdownFinished, 0) << "a replaced screen's countdown must not release the truck";
}

}
