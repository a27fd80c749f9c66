/*
 * Drives the countdown through a real game screen and watches it from outside, by the event
 * counters, the haptic pulse total and the current animation. Each test sets the saved level and
 * stage before the push, then advances the rig by frame counts worked out at 60 frames a second.
 * Checks on timing sit a few frames either side of the expected moment, not on the exact frame.
 */
#include "game/Screens/Countdown.h"

#include <gtest/gtest.h>

#include "game/Screens/GameScreen.h"
#include "platform/engine/Time.h"
#include "tests/game/Screens/ScreenRig.h"

namespace
{

using ScreenTest::ScreenRig;
using ScreenID = GameScreenManager::ScreenID;

constexpr int FRAMES_PER_SECOND = 60;

TEST(CountdownTest, StartedAtOnceFinishedWhenItsAnimationEndsThenGo)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(2, 1);
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
    EXPECT_EQ(rig.Events().countdownStarted, 0) << "it starts with the screen's first frame";
    rig.Step();
    EXPECT_EQ(rig.Events().countdownStarted, 1);
    EXPECT_EQ(rig.Events().countdownFinished, 0);

    const int countdownFrames = static_cast<int>(GameScreenTemplates::COUNTDOWN_SECONDS * FRAMES_PER_SECOND);
    // One frame has already run, so this ends five frames short of the full length. The 12 frames
    // allowed next reach seven frames past it.
    rig.Step(countdownFrames - 6);
    EXPECT_EQ(rig.Events().countdownFinished, 0);
    ASSERT_TRUE(rig.StepUntil([&rig] { return rig.Events().countdownFinished == 1; }, 12));
    rig.Step(2);
    QVCore::UI::UIAnimator* animator = ScreenRig::AnimatorOf(GameScreenTemplates::COUNTDOWN_OBJECT);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentAnim(), Countdown::ANIM_COUNTDOWN_GO);
    rig.Step(FRAMES_PER_SECOND * 3);
    EXPECT_EQ(rig.Events().countdownStarted, 1);
    EXPECT_EQ(rig.Events().countdownFinished, 1);
}

TEST(CountdownTest, TwentyPulsesInRealTimeThenTenInGameTimeTwoSecondsAfterTheStart)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 0);
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);

    // With the game paused only the real-time burst goes on; the countdown stands still too.
    Platform::Time::SetTimeScale(0.0f);
    rig.Step(FRAMES_PER_SECOND * 4);
    EXPECT_EQ(rig.HapticPulses(), static_cast<std::size_t>(Countdown::MED_BURST_AMOUNT));
    EXPECT_EQ(rig.Events().countdownFinished, 0);

    Platform::Time::SetTimeScale(1.0f);
    // 114 frames, or 1.9 s, is still short of the two-second wait. The next 120 frames make 3.9 s,
    // by which time the light burst must be complete, and two more seconds must add nothing.
    rig.Step(FRAMES_PER_SECOND * 2 - 6);
    EXPECT_EQ(rig.HapticPulses(), static_cast<std::size_t>(Countdown::MED_BURST_AMOUNT)) << "2 s of game time";
    rig.Step(FRAMES_PER_SECOND * 2);
    EXPECT_EQ(rig.HapticPulses(),
              static_cast<std::size_t>(Countdown::MED_BURST_AMOUNT + Countdown::LIGHT_BURST_AMOUNT));
    rig.Step(FRAMES_PER_SECOND * 2);
    EXPECT_EQ(rig.HapticPulses(),
              static_cast<std::size_t>(Countdown::MED_BURST_AMOUNT + Countdown::LIGHT_BURST_AMOUNT));
}

TEST(CountdownTest, TheHapticsEndWithTheScreen)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 0);
    ASSERT_NE(ScreenRig::Push(ScreenID::GAME_SCREEN), nullptr);
    rig.Step(FRAMES_PER_SECOND);
    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER), nullptr);
    rig.Step();
    const std::size_t pulses = rig.HapticPulses();
    rig.Step(FRAMES_PER_SECOND * 4);
    // The medium burst may have got anywhere up to its full count, so its size is the upper limit.
    // A light burst on top of a full one would exceed it.
    EXPECT_LE(rig.HapticPulses(), static_cast<std::size_t>(Countdown::MED_BURST_AMOUNT));
    EXPECT_GE(rig.HapticPulses(), pulses);
    EXPECT_EQ(rig.Events().countdownFinished, 0);
}

}
