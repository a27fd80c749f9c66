/*
 * Tests upgrades from the price formulas up to the pop-up that pays for time away. The UpgradeData
 * tests call the curves directly; the manager tests add registration, saved levels, caps, decay,
 * texts and analytics on top of a rig. The offline tests go on from there: a simulated pause
 * leaves a time stamp, the resume turns the seconds away into an amount, and the pop-up pays it
 * into the bank and reports it. In that group the ladder must be registered before Configure is
 * called.
 */
#include "gameplay/Upgrades/UpgradeManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "gameplay/AnalyticsRecorder.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "gameplay/Upgrades/UpgradeRig.h"
#include "platform/ui/TextLabel.h"

namespace
{

using QVGameplay::OfflineEarningsPopUp;
using QVGameplay::UpgradeCost;
using QVGameplay::UpgradeData;
using QVGameplay::UpgradeDecayData;
using QVGameplay::UpgradeLevelCap;
using QVGameplay::UpgradeManager;
using QVGameplay::UpgradeValue;
using Settings = QVGameSettings::GameSettings::GameSettings;

// Parts left out keep their defaults, so a test states only the cost, value or cap it is about.
UpgradeData Ladder(UpgradeCost cost, UpgradeValue value = {}, UpgradeLevelCap cap = {})
{
    UpgradeData data;
    data.SetUpgradeCostObject(std::move(cost));
    data.SetUpgradeValueObject(std::move(value));
    data.SetUpgradeLevelCapObject(cap);
    return data;
}

// Returns a complete minimal settings block with cost and value filled in. Cap and decay settings
// are left for the tests to attach, and a test can remove a part to make the block incomplete.
std::shared_ptr<Settings::UpgradeSettings> Block(std::int64_t initialCost, float costStep, float initialValue,
                                                 float valueStep)
{
    auto block = std::make_shared<Settings::UpgradeSettings>();
    block->cost = std::make_shared<Settings::UpgradeSettings::Cost>();
    block->cost->initialValue = initialCost;
    block->cost->increaseValue = costStep;
    block->value = std::make_shared<Settings::UpgradeSettings::Value>();
    block->value->initialValue = initialValue;
    block->value->increaseValue = valueStep;
    return block;
}

TEST(UpgradeDataTest, CostsFollowTheirCurves)
{
    struct Case
    {
        const char* what;
        UpgradeCost cost;
        std::vector<std::int64_t> expected;  // by level from 0
    };
    // The linear step is rounded before it is multiplied: 2.5 becomes 2, so level 2 costs 104 and
    // not 105. The exponential price is cut only at the end, 10 × 1.5² = 22.5 to 22. The quadratic
    // one is 50 + 10 × level². Manual entries replace the initial value, lose their fraction, and
    // the last one serves the levels beyond the list.
    const std::vector<Case> cases = {
        {"linear, the step 2.5 rounds to even 2", {.initialValue = 100, .increaseValue = 2.5f}, {100, 102, 104}},
        {"linear, the step 3.5 rounds to even 4", {.initialValue = 100, .increaseValue = 3.5f}, {100, 104, 108}},
        {"exponential truncates", {.exponential = true, .initialValue = 10, .increaseValue = 1.5f}, {10, 15, 22}},
        {"quadratic", {.quadratic = true, .initialValue = 50, .increaseValue = 10.0f}, {50, 60, 90, 140}},
        {"manual entries hold their last", {.initialValue = 1, .manualEntry = {5.0f, 7.9f, 12.0f}}, {5, 7, 12, 12, 12}},
    };
    for (const Case& test : cases)
    {
        const UpgradeData data = Ladder(test.cost);
        for (std::size_t level = 0; level < test.expected.size(); ++level)
        {
            EXPECT_EQ(data.GetCost(static_cast<std::int32_t>(level)), test.expected[level])
                << test.what << " at level " << level;
        }
    }
    // A runaway curve is held at the 64-bit range instead of wrapping into a negative price.
    const UpgradeData runaway = Ladder({.exponential = true, .initialValue = 1000, .increaseValue = 10.0f});
    // 1000 × 10^40 is far beyond the 64-bit limit of about 9.2 × 10^18, so the limit must be
    // applied before the conversion to an integer.
    EXPECT_EQ(runaway.GetCost(40), std::numeric_limits<std::int64_t>::max());
    const UpgradeData steep =
        Ladder({.initialValue = std::numeric_limits<std::int64_t>::max() - 5, .increaseValue = 10.0f});
    // The linear branch needs the same care: the start is 5 below the maximum and three steps add
    // 30, which would overflow in plain integer addition.
    EXPECT_EQ(steep.GetCost(3), std::numeric_limits<std::int64_t>::max());
}

// At level 4 the linear value is 1.5 + 4 × 0.5 = 3.5, at level 2 the exponential one is 2 × 3² =
// 18, and at level 3 the quadratic one is 1 + 2 × 3² = 19.
TEST(UpgradeDataTest, ValuesFollowTheirCurvesAndAnInternalCapFreezesOnlyTheCappedValue)
{
    const UpgradeData linear = Ladder({}, {.initialValue = 1.5f, .increaseValue = 0.5f});
    EXPECT_FLOAT_EQ(linear.GetValue(4, true), 3.5f);
    const UpgradeData exponential = Ladder({}, {.exponential = true, .initialValue = 2.0f, .increaseValue = 3.0f});
    EXPECT_FLOAT_EQ(exponential.GetValue(2, true), 18.0f);
    const UpgradeData quadratic = Ladder({}, {.quadratic = true, .initialValue = 1.0f, .increaseValue = 2.0f});
    EXPECT_FLOAT_EQ(quadratic.GetValue(3, true), 19.0f);

    const UpgradeData internal = Ladder({}, {.initialValue = 10.0f, .increaseValue = 1.0f},
                                        {.isCapped = true, .cappedInternal = true, .maxLevel = 5});
    // The second argument asks for the cap to be applied. With it, level 9 is valued as level 5,
    // 10 + 5 = 15; without it, the value goes on to 10 + 9 = 19.
    EXPECT_FLOAT_EQ(internal.GetValue(9, true), internal.GetValue(5, true));
    EXPECT_FLOAT_EQ(internal.GetValue(9, false), 19.0f);
    // No benefit format was set, so the "s" after the number comes from the default format.
    EXPECT_EQ(internal.GetValueFormatted(9, false), "19s");
}

class UpgradeManagerTest : public ::testing::Test
{
protected:
    // Looks the manager up on each call instead of keeping a reference, so the tests can go on
    // using it after the rig has restarted.
    UpgradeManager& Manager() { return *UpgradeManager::Instance(); }

    GameplayTest::UpgradeRig m_rig;
};

TEST_F(UpgradeManagerTest, RegistrationRefusesRepeatsAndIncompleteBlocksAndLevelsSurviveARestart)
{
    EXPECT_TRUE(Manager().Register("engine", *Block(100, 10.0f, 1.0f, 1.0f), 2));
    // The repeat has other prices and another level. The cost staying at 100 + 2 × 10 = 120 shows
    // that the first registration was left untouched.
    EXPECT_FALSE(Manager().Register("engine", *Block(999, 1.0f, 1.0f, 1.0f), 0));
    EXPECT_EQ(Manager().GetCost("engine"), 120);
    auto incomplete = Block(1, 1.0f, 1.0f, 1.0f);
    incomplete->value.reset();
    EXPECT_FALSE(Manager().Register("fuel", *incomplete, 0));
    EXPECT_FALSE(Manager().IsRegistered("fuel"));
    // An update with an incomplete block is refused as a whole, even though its cost part is
    // present, so the old prices remain.
    EXPECT_FALSE(Manager().UpdateUpgrade("engine", *incomplete));
    EXPECT_EQ(Manager().GetCost("engine"), 120);

    std::vector<std::string> upgraded;
    const Platform::EventConnection connection =
        UpgradeManager::UpgradeUpgraded.Connect([&upgraded](std::string name) { upgraded.push_back(name); });
    for (int i = 0; i < 5; ++i)
    {
        Manager().Upgrade("engine", false);
    }
    // An unregistered name raises no event and does not become the last upgrade type.
    Manager().Upgrade("never.registered", true);
    EXPECT_EQ(upgraded, std::vector<std::string>(5, "engine"));
    EXPECT_EQ(Manager().GetLastUpgradeType(), "engine");
    EXPECT_EQ(Manager().GetLevel("engine"), 7);

    // New prices from the settings keep the player's level.
    EXPECT_TRUE(Manager().UpdateUpgrade("engine", *Block(1000, 100.0f, 1.0f, 1.0f)));
    EXPECT_EQ(Manager().GetLevel("engine"), 7);
    // The new prices apply at the kept level 7: 1000 + 7 × 100 = 1700. With an explicit level 0
    // the same ladder gives its initial 1000.
    EXPECT_EQ(Manager().GetCost("engine"), 1700);
    EXPECT_EQ(Manager().GetCost("engine", 0), 1000);

    m_rig.Restart();
    // Registration again passes a starting level of 0, but the saved level 7 wins. The starting
    // level matters only when nothing has been saved for the name.
    EXPECT_TRUE(Manager().Register("engine", *Block(100, 10.0f, 1.0f, 1.0f), 0));
    EXPECT_EQ(Manager().GetLevel("engine"), 7);
}

// The reported cost is the price before the step and the reported level the one after it. From
// level 2, the first upgrade reports 100 + 2 × 10 = 120 and level 3, the second 130 and level 4.
TEST_F(UpgradeManagerTest, EachUpgradeReportsItsPressAndProgressionAndAVideoItsAcceptance)
{
    GameplayTest::AnalyticsRecorder analytics;
    ASSERT_TRUE(Manager().Register("Truck.Engine", *Block(100, 10.0f, 1.0f, 1.0f), 2));
    Manager().Upgrade("Truck.Engine", false);
    Manager().Upgrade("Truck.Engine", true);

    const auto presses = analytics.Named("upgrade_pressed");
    ASSERT_EQ(presses.size(), 2u);
    // Compares the keys as an ordered list, so a parameter that is added, missing or moved fails
    // the test.
    EXPECT_EQ(GameplayTest::AnalyticsRecorder::Keys(presses[0].parameters),
              (std::vector<std::string>{"upgrade_id", "upgrade_cost", "upgrade_level", "reward_used"}));
    struct Expected
    {
        std::int64_t cost;
        std::int32_t level;
        bool video;
    };
    for (std::size_t i = 0; i < presses.size(); ++i)
    {
        const Expected expected = i == 0 ? Expected{120, 3, false} : Expected{130, 4, true};
        const Dynamic& parameters = presses[i].parameters;
        // The event carries the name in lower case with the dot replaced by an underscore, while
        // the schemas below keep the dot: "truck.engine".
        EXPECT_EQ(parameters["upgrade_id"].AsString(), "truck_engine");
        EXPECT_TRUE(parameters["upgrade_cost"].IsInteger());
        EXPECT_EQ(parameters["upgrade_cost"].AsInt64(), expected.cost) << i;
        EXPECT_EQ(parameters["upgrade_level"].AsInt32(), expected.level) << i;
        EXPECT_EQ(parameters["reward_used"].AsBool(), expected.video) << i;
    }

    // The progression of each step, the video's acceptance after its own.
    const auto& schemas = analytics.Schemas();
    ASSERT_EQ(schemas.size(), 3u);
    // The columns are schema name, action type, context and value. For the acceptance in the last
    // row only the first and last columns are compared from here; its type and context are checked
    // against literals in the loop.
    const std::vector<std::vector<std::string>> expected = {{"progression", "truck.engine", "free", "3"},
                                                            {"progression", "truck.engine", "reward", "4"},
                                                            {"player_interaction", "truck.engine", "", "0"}};
    for (std::size_t i = 0; i < schemas.size(); ++i)
    {
        const Dynamic& data = schemas[i].data;
        // Find gives a pointer that is null when the key is absent, so the assertions test it
        // before it is dereferenced.
        const Dynamic* context = data.Find("app_action_context");
        EXPECT_EQ(schemas[i].name, expected[i][0]) << i;
        EXPECT_EQ(data["app_action_type"].AsString(), i == 2 ? "ACCEPT" : expected[i][1]) << i;
        if (i < 2)
        {
            ASSERT_NE(context, nullptr) << i;
            EXPECT_EQ(context->AsString(), expected[i][2]) << i;
        }
        else
        {
            ASSERT_NE(context, nullptr);
            EXPECT_EQ(context->AsString(), "truck.engine");
        }
        EXPECT_EQ(std::to_string(data["app_action_value"].AsInt32()), expected[i][3]) << i;
    }
}

// Both ladders start at level 4 with a cap of 5. One upgrade brings the visible one to its cap;
// five bring the internal one to level 9 without it counting as capped, though its value stays at
// that of level 5, which is 1 + 5 × 1 = 6.
TEST_F(UpgradeManagerTest, AVisibleCapStopsAtItsLevelAndAnInternalCapNever)
{
    auto visible = Block(10, 1.0f, 1.0f, 1.0f);
    visible->levelCapSettings = std::make_shared<Settings::UpgradeSettings::LevelCapSettings>();
    visible->levelCapSettings->isCapped = true;
    visible->levelCapSettings->maxLevel = 5;
    auto internal = Block(10, 1.0f, 1.0f, 1.0f);
    // Copies the settings object rather than the pointer, so marking this cap as internal leaves
    // the visible ladder's settings unchanged.
    internal->levelCapSettings =
        std::make_shared<Settings::UpgradeSettings::LevelCapSettings>(*visible->levelCapSettings);
    internal->levelCapSettings->cappedInternal = true;
    Manager().Register("visible", *visible, 4);
    Manager().Register("internal", *internal, 4);
    EXPECT_FALSE(Manager().IsAtLevelCap("visible"));
    Manager().Upgrade("visible", false);
    EXPECT_TRUE(Manager().IsAtLevelCap("visible"));
    for (int i = 0; i < 5; ++i)
    {
        Manager().Upgrade("internal", false);
    }
    EXPECT_FALSE(Manager().IsAtLevelCap("internal"));
    EXPECT_FLOAT_EQ(Manager().GetValue("internal"), Manager().GetValue("internal", 5));
    EXPECT_FLOAT_EQ(Manager().GetValue("internal", 5), 6.0f);
}

// The stored decay is a running total taken off the raw value of 10, and the result is then held
// between 2 and 8. Before any decay 10 is shown as 8; after one step it is 10 - 3 = 7, not 8 - 3 =
// 5.
TEST_F(UpgradeManagerTest, DecayIsHeldInsideItsRangeAndStepsOnlyAboveTheMinimum)
{
    auto block = Block(10, 1.0f, 10.0f, 0.0f);
    block->decaySettings = std::make_shared<Settings::UpgradeSettings::DecaySettings>();
    block->decaySettings->minValue = 2.0f;
    block->decaySettings->maxValue = 8.0f;
    block->decaySettings->decay = 3.0f;
    block->decaySettings->enabled = true;
    Manager().Register("fuel", *block, 0);
    EXPECT_FLOAT_EQ(Manager().GetValue("fuel"), 8.0f);
    Manager().TryDecay("fuel");
    EXPECT_FLOAT_EQ(Quorvin::GetFloat(UpgradeManager::UPGRADE_DECAY, -1.0f, "fuel"), 3.0f);
    EXPECT_FLOAT_EQ(Manager().GetValue("fuel"), 7.0f);
    Manager().TryDecay("fuel");
    // The third step is still allowed because 10 - 6 = 4 is above the minimum of 2. It takes the
    // raw value to 1, which is shown as 2.
    Manager().TryDecay("fuel");
    EXPECT_FLOAT_EQ(Quorvin::GetFloat(UpgradeManager::UPGRADE_DECAY, -1.0f, "fuel"), 9.0f);
    EXPECT_FLOAT_EQ(Manager().GetValue("fuel"), 2.0f);
    // At 10 - 9 = 1, not above the minimum: no further step.
    Manager().TryDecay("fuel");
    EXPECT_FLOAT_EQ(Quorvin::GetFloat(UpgradeManager::UPGRADE_DECAY, -1.0f, "fuel"), 9.0f);
}

TEST_F(UpgradeManagerTest, FormattedTextsUseTheInvariantNumberFormat)
{
    UpgradeData data = Ladder({.initialValue = 1234567}, {.initialValue = 2.5f});
    data.SetCostFormatString("{0} coins");
    data.SetBenefitFormatString("{0:0.0} HP");
    Manager().Register("engine", data, 0);
    EXPECT_EQ(Manager().GetCostFormatted("engine"), "1,234,567 coins");
    // A level of -1 stands for the current level, and "0" replaces the default number format,
    // which drops the thousands separators but keeps the " coins" around the number.
    EXPECT_EQ(Manager().GetCostFormatted("engine", -1, "0"), "1234567 coins");
    EXPECT_EQ(Manager().GetValueFormatted("engine"), "2.5 HP");
    // No name was set, so the default text of the data comes back.
    EXPECT_EQ(Manager().GetName("engine"), "override me");
}

// The offline-earnings ladder pays 12.5 a minute (rounded to 12) with the bounds of one minute and
// two hours, registered and configured as the game does at start.
class OfflineEarningsTest : public UpgradeManagerTest
{
protected:
    void SetUp() override
    {
        QVGameplay::SimpleBank::Instance()->Touch();
        auto block = Block(10, 1.0f, 12.5f, 0.0f);
        // The bounds are given in milliseconds and cut to whole seconds: 60,999 becomes 60 and
        // 7,200,500 becomes 7,200.
        block->minTimeAway = 60'999;
        block->maxTimeAway = 7'200'500;
        ASSERT_TRUE(Manager().RegisterOfflineEarnings("offline_earnings", *block, nullptr, 0));
        Manager().Configure();
    }

    // Gives null when no pop-up is open, so callers check the result before using it.
    static OfflineEarningsPopUp* Shown()
    {
        return OfflineEarningsPopUp::IsShowing() ? Platform::SceneManager::FindFirst<OfflineEarningsPopUp>(false)
                                                 : nullptr;
    }
    static std::int64_t Money() { return QVGameplay::SimpleBank::Instance()->Money(); }
};

// The time away must exceed the minimum, so 60 s offers nothing and 61 s pays one minute. Only
// whole minutes count: 119 s still gives 12 and 600 s gives 10 × 12 = 120. Three hours are cut to
// two, 120 × 12 = 1440. A clock set back offers nothing.
TEST_F(OfflineEarningsTest, TheEarningsAreOfferedOnResumeWithinTheTimeAwayBounds)
{
    EXPECT_FLOAT_EQ(Manager().MinTimeAway(), 60.0f);
    EXPECT_FLOAT_EQ(Manager().MaxTimeAway(), 7200.0f);
    // A first start without a stamp offers nothing.
    EXPECT_EQ(Shown(), nullptr);

    struct Case
    {
        std::int64_t awaySeconds;
        std::int32_t expectedAmount;  // -1: no pop-up
    };
    for (const Case test :
         {Case{60, -1}, Case{61, 12}, Case{119, 12}, Case{600, 120}, Case{3 * 3600, 1440}, Case{-500, -1}})
    {
        // Each pause is measured by itself. Earnings left uncollected by an earlier case do not
        // add to the next amount.
        m_rig.PauseFor(test.awaySeconds);
        OfflineEarningsPopUp* popUp = Shown();
        if (test.expectedAmount < 0)
        {
            EXPECT_EQ(popUp, nullptr) << test.awaySeconds;
            continue;
        }
        ASSERT_NE(popUp, nullptr) << test.awaySeconds;
        EXPECT_EQ(popUp->Amount(), test.expectedAmount) << test.awaySeconds;
        // Closes the pop-up without collecting, so the next case can open its own and the balance
        // is still 0 at the end.
        Platform::DestroyNow(&popUp->Owner());
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    }
    EXPECT_EQ(Money(), 0);
}

TEST_F(OfflineEarningsTest, ContinuePaysOnceRestampsAndAResumeWhileOpenOpensNoSecond)
{
    m_rig.PauseFor(600);
    ASSERT_NE(Shown(), nullptr);
    // The second resume neither opens another pop-up nor changes the open one, which still shows
    // the $120 of the first 600 s.
    m_rig.PauseFor(900);
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);

    auto* amount = m_rig.Driver().FindElement(OfflineEarningsPopUp::AMOUNT_LABEL);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponent<Platform::TextLabel>()->GetText(), "$120");
    EXPECT_EQ(m_rig.Driver().PressByName(OfflineEarningsPopUp::CONTINUE_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    // A second press right after the first must not pay again. Its result is not checked, since
    // only the balance of 120 matters.
    m_rig.Driver().PressByName(OfflineEarningsPopUp::CONTINUE_BUTTON);
    m_rig.StepSeconds(1.0);
    EXPECT_EQ(Money(), 120);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Quorvin::GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, 0), m_rig.NowSeconds());

    // The collect moved the stamp: a short pause now offers nothing.
    m_rig.PauseFor(30);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(OfflineEarningsTest, ABackButtonClosePaysNothingAndTheEarningsComeBackAtTheNextResume)
{
    m_rig.PauseFor(600);
    ASSERT_NE(Shown(), nullptr);
    // Read before the clock moves on, so that a close which wrote a new stamp would be noticed as
    // a difference of 30 s.
    const std::int32_t stamp = Quorvin::GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, 0);
    m_rig.AdvanceClockSeconds(30);
    Shown()->HandleBackPressed();
    m_rig.StepSeconds(1.0);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Quorvin::GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, 0), stamp);

    // Nothing blocks the next offer.
    m_rig.PauseFor(300);
    ASSERT_NE(Shown(), nullptr);
    // Five minutes at 12 make 60. The offer covers the latest pause alone and leaves out the ten
    // minutes that were closed unpaid.
    EXPECT_EQ(Shown()->Amount(), 60);
}

// Three hours away give a base of 1440, paid at the press whatever the choice. The video then adds
// the base times (multiplier - 1): 1440 more for double, 2880 more for triple, nothing for a plain
// collect. Both calls are made twice to show that neither part is paid again.
TEST_F(OfflineEarningsTest, CollectDoubleAndTriplePayTheBaseOnceAndTheVideoTheRest)
{
    using Button = OfflineEarningsPopUp::ButtonTypePressed;
    struct Case
    {
        Button button;
        std::int32_t mult;
        std::int64_t afterPress;
        std::int64_t afterVideo;
    };
    // The balance carries over from case to case, so each case is measured from the total the
    // previous one left.
    std::int64_t paid = 0;
    for (const Case test : {Case{Button::COLLECT, 1, 1440, 1440}, Case{Button::DOUBLE, 2, 1440, 2880},
                            Case{Button::TRIPLE, 3, 1440, 4320}})
    {
        m_rig.PauseFor(3 * 3600);
        OfflineEarningsPopUp* popUp = Shown();
        ASSERT_NE(popUp, nullptr);
        popUp->OnButtonSelection(test.button);
        popUp->OnButtonSelection(test.button);
        EXPECT_EQ(Money() - paid, test.afterPress);
        popUp->OnVideoSuccess(test.button, test.mult);
        popUp->OnVideoSuccess(test.button, test.mult);
        EXPECT_EQ(Money() - paid, test.afterVideo);
        paid = Money();
        // Lets the pop-up close before the next case pauses, because an open one would block the
        // new offer.
        m_rig.StepSeconds(1.0);
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    }
}

// Although the money arrives in two parts, one event carries the full sum, such as 3 × 1440 = 4320
// for triple. The repeated video success must not add a second report.
TEST_F(OfflineEarningsTest, EachCollectReportsTheChoiceAndTheWholeAmountOnce)
{
    GameplayTest::AnalyticsRecorder analytics;
    using Button = OfflineEarningsPopUp::ButtonTypePressed;
    struct Case
    {
        Button button;
        std::int32_t mult;
        const char* choice;
        const char* interaction;
        std::int32_t amount;
    };
    for (const Case test :
         {Case{Button::COLLECT, 1, "collect", "COLLECT", 1440}, Case{Button::DOUBLE, 2, "double", "DOUBLE", 2880},
          Case{Button::TRIPLE, 3, "triple", "TRIPLE", 4320}})
    {
        // Drops the events of the case before, so that the counts of one below refer to this case
        // alone.
        analytics.Clear();
        m_rig.PauseFor(3 * 3600);
        OfflineEarningsPopUp* popUp = Shown();
        ASSERT_NE(popUp, nullptr);
        popUp->OnButtonSelection(test.button);
        popUp->OnVideoSuccess(test.button, test.mult);
        popUp->OnVideoSuccess(test.button, test.mult);
        m_rig.StepSeconds(1.0);

        const auto collected = analytics.Named("offline_earnings_collected");
        ASSERT_EQ(collected.size(), 1u) << test.choice;
        EXPECT_EQ(GameplayTest::AnalyticsRecorder::Keys(collected[0].parameters),
                  (std::vector<std::string>{"amount", "choice"}));
        EXPECT_EQ(collected[0].parameters["amount"].AsInt32(), test.amount) << test.choice;
        EXPECT_EQ(collected[0].parameters["choice"].AsString(), test.choice);
        const auto interactions = analytics.Schemas("player_interaction");
        ASSERT_EQ(interactions.size(), 1u) << test.choice;
        const Dynamic& data = interactions[0].data;
        EXPECT_EQ(data["app_action_context"].AsString(), "reward_offline_earnings");
        EXPECT_EQ(data["app_action_type"].AsString(), test.interaction);
        EXPECT_EQ(data["app_action_value"].AsInt32(), test.amount);
    }

    // Continue is a collect; a back-button close pays nothing and reports nothing.
    analytics.Clear();
    m_rig.PauseFor(600);
    ASSERT_NE(Shown(), nullptr);
    Shown()->HandleBackPressed();
    m_rig.StepSeconds(1.0);
    // Named without an argument is used here as the list of all events, so closing with the back
    // button must record none at all.
    EXPECT_TRUE(analytics.Named().empty());
    m_rig.PauseFor(600);
    ASSERT_NE(Shown(), nullptr);
    m_rig.Driver().PressByName(OfflineEarningsPopUp::CONTINUE_BUTTON);
    m_rig.StepSeconds(1.0);
    const auto collected = analytics.Named("offline_earnings_collected");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].parameters["choice"].AsString(), "collect");
    EXPECT_EQ(collected[0].parameters["amount"].AsInt32(), 120);
}

// The rate is rounded before it is multiplied, so 12.5 over 120 minutes gives 12 × 120 = 1440 and
// 13.5 gives 14 × 120 = 1680. A time of 59 s holds no whole minute and gives 0, as does a negative
// rate. The rate 3.0e9 is itself above the int range, so the upper limit must cover the rounded
// rate as well as the product.
TEST(OfflineEarningsAmountTest, WholeMinutesTimesTheRateRoundedHalfToEvenHeldToTheIntRange)
{
    struct Case
    {
        std::int32_t seconds;
        float rate;
        std::int32_t expected;
    };
    for (const Case test : {Case{7200, 12.5f, 1440}, Case{7200, 13.5f, 1680}, Case{119, 10.0f, 10}, Case{7200, 0.4f, 0},
                            Case{59, 1000.0f, 0}, Case{7200, -30.0f, 0}, Case{7200, 3.0e9f, 2147483647},
                            Case{2147483647, 1.0e6f, 2147483647}})
    {
        EXPECT_EQ(OfflineEarningsPopUp::ComputeAmount(test.seconds, test.rate), test.expected)
            << test.seconds << " s at " << test.rate;
    }
}

}
