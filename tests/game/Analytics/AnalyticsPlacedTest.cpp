/*
 * Checks that the analytics components sit on the right buttons of the real scene and pop-ups,
 * with the right reward name. Each case brings an offer on screen through the game's own flow or
 * by opening its pop-up, presses the button or leaves it, and then reads the component found on
 * that button. The answer is read from the live component, so the pop-up must still exist at that
 * moment. Every case builds a fresh scene, so no press carries over into the next.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/Analytics/ProgressRewardAnalytics.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/Progress/ProgressRewardManager.h"
#include "gameplay/Rewards/PopUpProgressReward.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Flow/MainSceneResultsRig.h"

namespace
{

using GameManagerTest::MainSceneRig;
using PressResult = Platform::UiDriver::PressResult;
using QVAds::Ads::EarningsButtonsBlock;

// The main scene with its real offers, result screens and progress-reward pop-up, stage 1 of the
// first level. The events these offers send are checked against a recording sink where the
// components are made by hand; here, where they are placed.
class PlacedOffers : public GameManagerTest::MainSceneResultsRig
{
public:
    PlacedOffers() : MainSceneResultsRig({.level = 0, .stage = 1}) {}

    // The offer on the named button, null when it has none.
    InGameRVOfferedAnalytics* Offer(const char* name) const
    {
        Platform::SceneObject* object = Driver().FindElement(name);
        return object != nullptr ? object->GetComponent<InGameRVOfferedAnalytics>() : nullptr;
    }
};

// The offer on the button, with its reward and the answer it would send now.
void ExpectOffer(const InGameRVOfferedAnalytics* offer, const std::string& reward, const char* response)
{
    // The assertion leaves only this helper when there is no offer. It keeps the null pointer from
    // being used below, while the calling test carries on.
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->OfferReward(), reward);
    EXPECT_EQ(offer->Response(), response);
}

}

TEST(AnalyticsPlacedTest, TheFailureOffersNameTheirRewardAndAcceptOnlyAfterAPress)
{
    struct Case
    {
        bool flipped;  // else out of fuel
        bool press;
        const char* reward;
        const char* response;
    };
    // Both pop-ups are tried with and without a press, because the reward must depend on the
    // pop-up alone and the answer on the press alone.
    for (const Case& c : {Case{true, true, "recover", "accept"}, Case{true, false, "recover", "decline"},
                          Case{false, true, "refill", "accept"}, Case{false, false, "refill", "decline"}})
    {
        SCOPED_TRACE(std::string(c.reward) + (c.press ? " pressed" : " left"));
        PlacedOffers offers;
        auto& lastChance = *MainSceneRig::GameBlock().lastChanceSettings;
        // With the threshold at 50 percent, the truck placed at 0.6 below is far enough along for
        // the last-chance pop-up to be offered. The long timer keeps that offer from running out
        // during the steps.
        lastChance.displayAfterPercentageDistance = 50;
        lastChance.recoverTimer = 10'000;
        GameplayEvents::SendGameStartedEvent();
        offers.Rig().Truck().PlaceAt(0.6f);
        offers.Rig().Step();
        QVCore::UI::PopUpBase* popUp = nullptr;
        if (c.flipped)
        {
            // The flip goes through the run, which decides by itself to open the last-chance
            // pop-up. The out-of-fuel pop-up in the other branch is opened directly.
            offers.Rig().Run().TruckFlipped(&offers.Rig().Truck().Owner());
            offers.Rig().Step();
            popUp = Platform::SceneManager::FindFirst<PopUpLastChance>(false);
        }
        else
        {
            popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpOutOfFuel>(PopUpOutOfFuel::TEMPLATE_PATH, {});
            offers.Rig().Step();
        }
        ASSERT_NE(popUp, nullptr);
        const char* button = c.flipped ? PopUpLastChance::RECOVER_BUTTON : PopUpOutOfFuel::REFILL_BUTTON;
        if (c.press)
        {
            ASSERT_EQ(offers.Press(button), PressResult::Pressed);
        }
        // Has to come before the pop-up is destroyed, because the component goes with it.
        ExpectOffer(offers.Offer(button), c.reward, c.response);
        Platform::DestroyNow(&popUp->Owner());
    }
}

// The result screen's multiplier offers name the reward they multiply by.
TEST(AnalyticsPlacedTest, AResultScreensShownMultiplierNamesItsReward)
{
    for (const bool press : {true, false})
    {
        SCOPED_TRACE(press ? "pressed" : "collected");
        PlacedOffers offers;
        ASSERT_EQ(offers.Press("PlayButton"), PressResult::Pressed);
        ASSERT_TRUE(offers.Rig().StepUntil(
            [] {
                // Searches within the name, so anything the scene adds around
                // "CheckPointReachedScreen" does not matter.
                const std::string top = MainSceneRig::TopScreen();
                return top.find("CheckPointReachedScreen") != std::string::npos;
            },
            60 * 40));
        ASSERT_TRUE(offers.Rig().StepUntil(
            [&] {
                return offers.Shown(EarningsButtonsBlock::DOUBLE_BUTTON) ||
                       offers.Shown(EarningsButtonsBlock::TRIPLE_BUTTON);
            },
            60 * 10));
        // The test does not fix which multiplier the screen shows. It takes whichever button is
        // visible, triple first, and expects the matching reward name, so it holds for either
        // outcome.
        const bool triple = offers.Shown(EarningsButtonsBlock::TRIPLE_BUTTON);
        const char* shown = triple ? EarningsButtonsBlock::TRIPLE_BUTTON : EarningsButtonsBlock::DOUBLE_BUTTON;
        offers.Rig().Step();
        if (press)
        {
            ASSERT_EQ(offers.Press(shown), PressResult::Pressed);
        }
        ExpectOffer(offers.Offer(shown), triple ? "triple" : "double", press ? "accept" : "decline");
    }
}

TEST(AnalyticsPlacedTest, TheProgressRewardPopUpsVideoButtonAloneCarriesTheInteraction)
{
    PlacedOffers offers;
    // The pop-up is looked up straight afterwards without a step, so the unlock flow has to open
    // it within this call.
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, {});
    auto* popUp = Platform::SceneManager::FindFirst<QVGameplay::PopUpProgressReward>(false);
    ASSERT_NE(popUp, nullptr);
    Platform::SceneObject* video =
        popUp->Owner().FindChild(std::string("Panel/") + QVGameplay::PopUpProgressReward::VIDEO_BUTTON);
    ASSERT_NE(video, nullptr);
    EXPECT_NE(video->GetComponent<ProgressRewardAnalytics>(), nullptr);
    std::size_t placed = 0;
    // Looks at the pop-up's root and the button's direct parent. A component on either one, beside
    // that on the button, would raise the count above zero.
    for (Platform::SceneObject* object : {&popUp->Owner(), video->Parent()})
    {
        placed += object->GetComponents<ProgressRewardAnalytics>().size();
    }
    EXPECT_EQ(placed, 0u) << "on the video button alone";
    Platform::DestroyNow(&popUp->Owner());
}
