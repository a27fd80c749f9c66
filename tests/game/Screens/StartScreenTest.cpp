/*
 * Drives the start screen through a ScreenRig: each test saves a number pair, pushes the screen,
 * steps some frames, then checks the screen stack, pop-ups, button animation or event counters, in
 * most cases after pressing a button by name. The pair is saved before the push because the screen
 * acts differently for (0, 0), the first-time stage. Play leads to the game screen and its
 * countdown unless the connection rule steps in, and the shop button follows the bank's balance
 * event.
 */
#include "game/Screens/StartScreen.h"

#include <gtest/gtest.h>

#include "core/UI/PopUpForceConnection.h"
#include "game/Screens/GameScreen.h"
#include "gameplay/Bank/SimpleBank.h"
#include "platform/engine/SceneManager.h"
#include "tests/game/Screens/ScreenRig.h"

namespace
{

using ScreenTest::ScreenRig;
using PressResult = Platform::UiDriver::PressResult;
using ScreenID = GameScreenManager::ScreenID;

TEST(StartScreenTest, OutsideTheFirstTimeStageItOffersTheRatingAndWaitsForPlay)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 2);
    rig.MakeRatingDue();
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    rig.Step(2);
    EXPECT_TRUE(ScreenRig::RatePromptShown());
    // Showing the screen and its prompt must not start a game; the counter reaches 1 only with the
    // press on play further down.
    EXPECT_EQ(rig.Events().gameStarted, 0);
    ASSERT_NE(ScreenRig::TopScreen<StartScreen>(), nullptr);
    EXPECT_EQ(ScreenRig::LabelText("PlayButtonLabel"), "Play");

    // The prompt is on the framework canvas, in front; the press goes to the screen once it closes.
    EXPECT_EQ(rig.Driver().PressByName(QVRating::UI::RatingTemplates::CLOSE_BUTTON), PressResult::Pressed);
    ASSERT_TRUE(rig.StepUntil([] { return !ScreenRig::RatePromptShown(); }));
    EXPECT_EQ(rig.Driver().PressByName(StartScreen::PLAY_BUTTON), PressResult::Pressed);
    EXPECT_NE(ScreenRig::TopScreen<GameScreen>(), nullptr);
    EXPECT_EQ(rig.Events().gameStarted, 1);
    // The game screen is on top as soon as the press returns, while its countdown is checked one
    // frame later.
    rig.Step();
    EXPECT_EQ(rig.Events().countdownStarted, 1) << "outside the first-time stage the game screen counts down";
    EXPECT_EQ(rig.Events().countdownFinished, 0);
}

TEST(StartScreenTest, ARefusingConnectionRuleLeavesTheStartScreenUpAndRaisesNothing)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(0, 3);
    rig.Rig().SetOnline(false);
    rig.Rig().Remote().forceConnection = QVCore::UI::ForceConnectionRule{.enabled = true};
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    rig.Step(2);

    // Pressed says only that the button took the press. The refusal shows in what follows: a
    // pop-up appears, the stack still holds one screen and both counters stay at 0.
    EXPECT_EQ(rig.Driver().PressByName(StartScreen::PLAY_BUTTON), PressResult::Pressed);
    EXPECT_NE(Platform::SceneManager::FindFirst<QVCore::UI::PopUpForceConnection>(false), nullptr);
    EXPECT_NE(ScreenRig::TopScreen<StartScreen>(), nullptr);
    EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
    EXPECT_EQ(rig.Events().gameStarted, 0);
    EXPECT_EQ(rig.Events().countdownStarted, 0);
}

TEST(StartScreenTest, TheFirstTimeStageNeitherPromptsNorStartsBeforeItsStageIsLoaded)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(0, 0);
    // A rating is due here as in the first test, so the missing prompt is down to the (0, 0) pair
    // and not to the rating.
    rig.MakeRatingDue();
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    rig.Step(5);
    EXPECT_NE(ScreenRig::TopScreen<StartScreen>(), nullptr);
    EXPECT_EQ(rig.Events().gameStarted, 0);
    EXPECT_FALSE(ScreenRig::RatePromptShown());
}

TEST(StartScreenTest, TheShopButtonIsUnavailableAfterAFrameAndAgainAfterEveryBalanceChange)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(2, 0);
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    rig.Step(3);
    QVCore::UI::UIAnimator* shop = ScreenRig::AnimatorOf(StartScreen::CUSTOMISE_BUTTON);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetCurrentAnim(), StartScreen::ANIM_SHOPBUTTON_UNAVAILABLE);

    // Whatever the button shows, a balance change puts it back to what can be afforded.
    ASSERT_TRUE(shop->PlayAnimation(StartScreen::ANIM_SHOPBUTTON_AVAILABLE));
    rig.Step(2);
    ASSERT_EQ(shop->GetCurrentAnim(), StartScreen::ANIM_SHOPBUTTON_AVAILABLE);
    // Raises the event directly, without AddMoney, so it is the notification alone that resets the
    // button.
    QVGameplay::SimpleBank::SendMoneyValueChanged(250);
    rig.Step(2);
    EXPECT_EQ(shop->GetCurrentAnim(), StartScreen::ANIM_SHOPBUTTON_UNAVAILABLE);

    // Compared as a difference, since others may be listening too. Replacing the screen must
    // remove exactly one listener; the event sent last would still reach one left behind.
    const std::size_t listeners = QVGameplay::SimpleBank::MoneyValueChanged.Count();
    ASSERT_NE(GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER), nullptr);
    rig.Step(2);
    EXPECT_EQ(QVGameplay::SimpleBank::MoneyValueChanged.Count(), listeners - 1);
    QVGameplay::SimpleBank::SendMoneyValueChanged(300);
}

TEST(StartScreenTest, TheCustomiseButtonFindsNoScreenYetAndLeavesTheStackAlone)
{
    ScreenRig rig;
    ScreenRig::SetSavedPair(1, 0);
    ASSERT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
    rig.Step(2);
    EXPECT_EQ(rig.Driver().PressByName(StartScreen::CUSTOMISE_BUTTON), PressResult::Pressed);
    EXPECT_NE(ScreenRig::TopScreen<StartScreen>(), nullptr);
    EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
}

}
