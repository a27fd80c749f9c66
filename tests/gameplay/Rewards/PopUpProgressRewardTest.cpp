/*
 * Plays the progress reward pop-up through its outcomes: still locked, awarded directly, turned
 * down, and nothing left to offer. The fixture sets up a small cosmetic catalogue and a settings
 * object shared with the pop-up, then Open shows and configures it and collects each reported
 * result. Progress and unlocks live in ProgressRewards and CosmeticManager, so tests seed them
 * before Open and read them back after stepping time. The timings matter: a wait of about half a
 * second comes before the bar fills, and the closing pause or the late button follows the fill.
 * The last test checks the per-level increase by itself.
 */
#include "gameplay/Rewards/PopUpProgressReward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/AnalyticsRecorder.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Rewards/ProgressRewardItem.h"
#include "gameplay/Rewards/ProgressRewards.h"
#include "gameplay/Upgrades/UpgradeRig.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::CosmeticManager;
using QVGameplay::PopUpProgressReward;
using QVGameplay::ProgressRewards;
using Result = ProgressRewards::Result;
using Settings = QVGameSettings::GameSettings::GameSettings;

// A catalogue of the default truck and the paints A and B; a won level adds 25 % (the first level
// 60 %), the bar fills in 0.35 s, and the still-locked pause is 1.5 s.
class PopUpProgressRewardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings->fillLerpTime = 350;
        m_settings->progressTowardsRewardDefault = 25;
        // The -1 leaves level 1 on the default. Levels past the end of the list use the default
        // too, so Open's usual level 3 adds 25.
        m_settings->progressTowardsRewardOverride = {60, -1};
        m_settings->stillLockedContinueTime = 1500;
        m_settings->timeBeforeNoThanksShown = 1000;
        m_settings->adLocation = "ProgressReward";
        CosmeticManager::Instance()->SetCatalogue("truck",
                                                  {{.clientID = "default"}, {.clientID = "A"}, {.clientID = "B"}},
                                                  {.clientID = "default"});
        m_rig.Step();
    }

    // Opens the pop-up as the game's manager does, for the level index given.
    PopUpProgressReward* Open(std::int32_t level = 3)
    {
        PopUpProgressReward* popUp =
            QVCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::TEMPLATE_PATH, {});
        if (popUp != nullptr)
        {
            // Kept before Config runs, because Config can already report a result: with nothing
            // left to offer, m_results is filled before Open returns.
            m_popUp = popUp;
            popUp->Config(
                level, [this](Result result) { m_results.push_back(result); }, m_settings);
        }
        return popUp;
    }

    static float Progress(const std::string& id) { return ProgressRewards::GetRewardProgressFromClientID(id); }
    static CosmeticManager& Cosmetics() { return *CosmeticManager::Instance(); }
    bool Shown(const char* name) const
    {
        Platform::SceneObject* object = m_rig.Driver().FindElement(name);
        // A missing object and one hidden through an inactive parent both count as not shown.
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string PercentText() const
    {
        Platform::SceneObject* label = m_rig.Driver().FindElement(PopUpProgressReward::PROGRESS_TEXT);
        return label != nullptr ? label->GetComponent<Platform::TextLabel>()->GetText() : std::string();
    }

    // The info pop-up that a failed video brings.
    static void DismissOtherPopUps()
    {
        Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
        // Walks backwards because destroying a child shifts the ones after it, and a forward loop
        // would skip some. Testing before the decrement keeps the unsigned index from wrapping,
        // also when there are no children.
        for (std::size_t i = canvas->ChildCount(); i-- > 0;)
        {
            Platform::SceneObject* child = canvas->Child(i);
            // Picks out children that are pop-ups but not the reward pop-up, so that one and
            // ordinary canvas content stay.
            if (child->GetComponent<QVCore::UI::PopUpBase>() != nullptr &&
                child->GetComponent<PopUpProgressReward>() == nullptr)
            {
                Platform::DestroyNow(child);
            }
        }
    }

    // Mutable so that the const helpers can use the driver. Declared first, it is built before the
    // other members and destroyed after them.
    mutable GameplayTest::UpgradeRig m_rig;
    std::shared_ptr<Settings::ProgressRewardSettings> m_settings = std::make_shared<Settings::ProgressRewardSettings>();
    Platform::Ref<PopUpProgressReward> m_popUp;
    std::vector<Result> m_results;
};

TEST_F(PopUpProgressRewardTest, BelowTheTargetTheBarFillsAndThePopUpClosesInProgressAfterThePause)
{
    // 40 plus the default 25 makes 65, short of the 100 that unlocks the item.
    ProgressRewards::SetNewProgressForClientID("A", 40.0f);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(PercentText(), "40%");
    EXPECT_FALSE(Shown(PopUpProgressReward::VIDEO_BUTTON));
    EXPECT_FALSE(Shown(PopUpProgressReward::NO_THANKS_BUTTON));
    int fillStarts = 0;
    std::vector<std::pair<std::string, bool>> fillEnds;
    // Connected before time is stepped, so the single start and end of the fill are both caught.
    const auto a = ProgressRewards::ItemFillStartedEvent.Connect([&fillStarts] { ++fillStarts; });
    const auto b = ProgressRewards::ItemFillEndedEvent.Connect(
        [&fillEnds](std::string id, bool unlocked) { fillEnds.emplace_back(id, unlocked); });

    // Half a second before the fill, then 0.4 s to cover its 0.35 s.
    m_rig.StepSeconds(0.5 + 0.4);
    EXPECT_EQ(fillStarts, 1);
    ASSERT_EQ(fillEnds.size(), 1u);
    EXPECT_EQ(fillEnds[0], std::make_pair(std::string("A"), false));
    EXPECT_FLOAT_EQ(Progress("A"), 65.0f);
    EXPECT_EQ(PercentText(), "65%");
    // The fill ends about 0.85 s in, so the 1.5 s pause runs until about 2.35 s. This step stops
    // at 2.3 s with no result yet, and the next one goes past the end.
    m_rig.StepSeconds(1.4);
    EXPECT_TRUE(m_results.empty());
    m_rig.StepSeconds(0.5);
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardInProgress});
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("A"));
}

TEST_F(PopUpProgressRewardTest, ADirectAwardUnlocksAndEquipsTheItemAndReportsAdRewardShown)
{
    // 90 plus 25 would be 115, but the bar stops at 100%.
    ProgressRewards::SetNewProgressForClientID("A", 90.0f);
    ASSERT_NE(Open(), nullptr);
    m_rig.StepSeconds(0.9);
    EXPECT_EQ(PercentText(), "100%");
    EXPECT_TRUE(Cosmetics().HasUnlockedCosmetic("A"));
    EXPECT_EQ(Cosmetics().GetClientIDOfCurrentCosmetic(), "A");
    // The item is unlocked and equipped as soon as the bar is full, while the result is reported
    // only later, when the pop-up finishes.
    EXPECT_TRUE(m_results.empty());
    m_rig.StepSeconds(1.1);
    // The result is AdRewardShown even though no video is offered in this test.
    EXPECT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
}

TEST_F(PopUpProgressRewardTest, WithAVideoOfferNoThanksComesLaterAndPassesTheItemUp)
{
    // The pop-up gets this same settings object, so the flag is set before it opens. A full bar
    // then offers the item instead of unlocking it.
    m_settings->useRewardAd = true;
    ProgressRewards::SetNewProgressForClientID("A", 90.0f);
    ASSERT_NE(Open(), nullptr);
    m_rig.StepSeconds(0.9);
    EXPECT_TRUE(Shown(PopUpProgressReward::VIDEO_BUTTON));
    EXPECT_FALSE(Shown(PopUpProgressReward::NO_THANKS_BUTTON));

    // No advert manager: the video fails and changes nothing.
    m_rig.Driver().PressByName(PopUpProgressReward::VIDEO_BUTTON);
    m_rig.Step();
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("A"));
    EXPECT_TRUE(m_results.empty());
    // Clears away the info pop-up so that it is not left over the reward pop-up when No Thanks is
    // pressed.
    DismissOtherPopUps();

    // No Thanks is due 1 s after the fill, at about 1.85 s, and this brings the total past 1.9 s.
    m_rig.StepSeconds(1.0);
    ASSERT_TRUE(Shown(PopUpProgressReward::NO_THANKS_BUTTON));
    EXPECT_EQ(m_rig.Driver().PressByName(PopUpProgressReward::NO_THANKS_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    // Turning the item down reports at once, without a step. It also marks the item as skipped and
    // clears its progress.
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    EXPECT_TRUE(Cosmetics().HasSkippedCosmetic("A"));
    EXPECT_FLOAT_EQ(Progress("A"), 0.0f);
    // More time must not add a second result after the one from the button.
    m_rig.StepSeconds(1.0);
    EXPECT_EQ(m_results.size(), 1u);
}

TEST_F(PopUpProgressRewardTest, AWonItemReportsTheRewardAndItsItemAndATurnedDownOneOnlyItsItem)
{
    // Created before the first pop-up opens, so it records the events of both.
    GameplayTest::AnalyticsRecorder analytics;
    ProgressRewards::SetNewProgressForClientID("A", 90.0f);
    ASSERT_NE(Open(), nullptr);
    m_rig.StepSeconds(2.0);
    ASSERT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
    const auto rewards = analytics.Named("progress_reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(GameplayTest::AnalyticsRecorder::Keys(rewards[0].parameters),
              (std::vector<std::string>{"cosmetic_id", "reward_used"}));
    EXPECT_EQ(rewards[0].parameters["cosmetic_id"].AsString(), "A");
    EXPECT_FALSE(rewards[0].parameters["reward_used"].AsBool(true));

    m_settings->useRewardAd = true;
    // A is unlocked by now, which makes B the next item on offer.
    ProgressRewards::SetNewProgressForClientID("B", 90.0f);
    ASSERT_NE(Open(), nullptr);
    m_rig.StepSeconds(2.0);
    ASSERT_EQ(m_rig.Driver().PressByName(PopUpProgressReward::NO_THANKS_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    // Still one: turning B down sends no progress_reward event.
    EXPECT_EQ(analytics.Named("progress_reward").size(), 1u);

    struct Item
    {
        std::string id;
        std::int32_t quantity;
    };
    std::vector<Item> items;
    // Both outcomes send a game_item event, and the quantity tells them apart: 1 for the item won,
    // 0 for the one turned down.
    for (const auto& event : analytics.Schemas())
    {
        EXPECT_EQ(event.name, "game_item");
        EXPECT_EQ(event.data["game_item_context"].AsString(), "progress_reward");
        items.push_back(
            {std::string(event.data["game_item_type"].AsString()), event.data["game_item_value"].AsInt32()});
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "A");
    EXPECT_EQ(items[0].quantity, 1);
    EXPECT_EQ(items[1].id, "B");
    EXPECT_EQ(items[1].quantity, 0);
}

TEST_F(PopUpProgressRewardTest, AnItemAlreadyWonIsPassedUpAndTheNextFillsAtOnceWithoutAFillTime)
{
    m_settings->fillLerpTime = 0;
    // A is full but was never unlocked. Opening the pop-up therefore skips it and sets its
    // progress back to 0 before any time passes.
    ProgressRewards::SetNewProgressForClientID("A", 100.0f);
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Cosmetics().HasSkippedCosmetic("A"));
    EXPECT_FLOAT_EQ(Progress("A"), 0.0f);
    // Just over the half-second wait is enough, since the fill itself takes no time. Level 0 uses
    // its override, so B goes from 0 to 60.
    m_rig.StepSeconds(0.55);
    EXPECT_EQ(m_popUp.Get()->UnlockID(), "B");
    EXPECT_FLOAT_EQ(Progress("B"), 60.0f);
}

TEST_F(PopUpProgressRewardTest, WithNothingLeftToOfferThePopUpClosesWithPopupNotShown)
{
    // With both paints unlocked only the default truck remains, and that is not offered as a
    // reward.
    Cosmetics().UnlockItemWithClientID("A", false);
    Cosmetics().UnlockItemWithClientID("B", false);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
    // The result came during Open, but the pop-up object still exists then and needs this time to
    // close and leave the active count.
    m_rig.StepSeconds(1.0);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST(ProgressRewardsTest, TheIncreaseTakesAnOverrideEntryOnlyWhenItExistsAndIsNotNegative)
{
    Settings::ProgressRewardSettings settings;
    settings.progressTowardsRewardDefault = 20;
    // The -1 falls back to 20, but the 0 at index 2 is a real value and adds nothing. Index 3 and
    // index -1 lie outside the list and take the default, while null settings give 0.
    settings.progressTowardsRewardOverride = {50, -1, 0};
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(&settings, 0), 50);
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(&settings, 1), 20);
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(&settings, 2), 0);
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(&settings, 3), 20);
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(&settings, -1), 20);
    EXPECT_EQ(ProgressRewards::GetRewardIncreaseForLevel(nullptr, 0), 0);
}

}
