/*
 * Checks the collect, double and triple buttons of an earnings screen: which multiplier is
 * offered, when each button appears, what a press reports and how the saved ignore count changes.
 * The fixture builds one screen at a time and gathers its two callbacks in clicks, for accepted
 * presses, and results, for finished choices with their multiplier. The count lives in Quorvin's
 * stored integers and not in the screen, so a test sets it before opening a screen, and it carries
 * over from one screen to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "monetisation/Ads/AdsRig.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

namespace AdsTest
{
namespace
{

using Buttons = QVAds::Ads::VideoEarningsButtons;
using Type = Buttons::ButtonTypePressed;
using Block = QVAds::Ads::EarningsButtonsBlock;

std::shared_ptr<Buttons::Settings> ButtonSettings(bool resetCount)
{
    auto settings = std::make_shared<Buttons::Settings>();
    settings->adLocationDouble = "double_results";
    settings->adLocationTriple = "triple_results";
    settings->earningsType = "results";
    // With a target of 3, counts 0 to 2 offer the double and counts from 3 up offer the triple.
    settings->ignoreDoubleTargetShowTriple = 3;
    // Delays are in milliseconds but are waited in whole seconds: collect appears after 2 s and
    // the multiplier after 1 s.
    settings->collectButtonDelayTime = 2500;
    settings->doubleTripleButtonDelayTime = 1000;
    settings->resetDoubleIgnoreCount = resetCount;
    return settings;
}

// One earnings screen of the block at a time, pressed by name as a finger would.
class EarningsButtons : public ::testing::Test
{
protected:
    EarningsButtons()
    {
        rig.CreateManager();
        // Three frames let the SDK start and answer its first loads, so an advert is ready before
        // any screen opens.
        rig.Step(3);
    }

    // The count is stored per earnings type; "results" must match earningsType in ButtonSettings,
    // or the tests would read a different counter.
    int Count() { return Quorvin::GetInt(Buttons::DOUBLE_BUTTON_IGNORE_COUNT, 0, "results"); }
    void SetCount(int count) { Quorvin::SetInt(Buttons::DOUBLE_BUTTON_IGNORE_COUNT, count, "results"); }

    Buttons* OpenScreen(std::shared_ptr<Buttons::Settings> settings)
    {
        // The old screen goes first because buttons are found by name, and two open screens would
        // make that name ambiguous. Clearing both lists keeps its reports out of the new screen's
        // checks.
        CloseScreen();
        Platform::SceneObject* canvas = Platform::SceneObject::Find("Canvas");
        Buttons* buttons = Block::Build(*canvas);
        m_screen = &buttons->Owner();
        clicks.clear();
        results.clear();
        buttons->Config(
            40, std::move(settings), [this](Type type) { clicks.push_back(type); },
            [this](Type type, std::int32_t multiplier) { results.emplace_back(type, multiplier); });
        return buttons;
    }
    void CloseScreen()
    {
        // The reference yields null before the first screen and once a screen is destroyed, so
        // closing twice does nothing.
        if (Platform::SceneObject* screen = m_screen.Get())
        {
            Platform::Destroy(screen);
            rig.Step(1);
        }
    }
    void Press(const char* name)
    {
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_EQ(rig.Driver().PressByName(name), Platform::UiDriver::PressResult::Pressed) << name;
    }

    AdsRig rig;
    std::vector<Type> clicks;
    std::vector<std::pair<Type, std::int32_t>> results;

private:
    Platform::Ref<Platform::SceneObject> m_screen;
};

TEST_F(EarningsButtons, TheIgnoreCounterFollowsTheClosingTable)
{
    struct Case
    {
        const char* name;
        bool reset;
        int countBefore;
        Type offered;
        const char* pressed;
        int countAfter;
        std::pair<Type, std::int32_t> result;
    };
    // Collecting adds one to the count, 2 to 3 or 3 to 4, unless the triple was on offer and the
    // reset flag is set, which gives 0. A watched triple ends at 1, or at 0 with the flag,
    // whatever the count was: 5 becomes 1 or 0. The multiplier reported is 1, 2 or 3 for collect,
    // double and triple.
    const std::vector<Case> cases = {
        {"collect over double", false, 2, Type::DOUBLE, Block::COLLECT_BUTTON, 3, {Type::COLLECT, 1}},
        {"double video", false, 1, Type::DOUBLE, Block::DOUBLE_BUTTON, 1, {Type::DOUBLE, 2}},
        {"collect over triple", false, 3, Type::TRIPLE, Block::COLLECT_BUTTON, 4, {Type::COLLECT, 1}},
        {"collect over triple, reset", true, 3, Type::TRIPLE, Block::COLLECT_BUTTON, 0, {Type::COLLECT, 1}},
        {"triple video", false, 5, Type::TRIPLE, Block::TRIPLE_BUTTON, 1, {Type::TRIPLE, 3}},
        {"triple video, reset", true, 5, Type::TRIPLE, Block::TRIPLE_BUTTON, 0, {Type::TRIPLE, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCount(c.countBefore);
        Buttons* buttons = OpenScreen(ButtonSettings(c.reset));
        rig.StepSeconds(2.5);
        EXPECT_EQ(buttons->VideoRewardTryingToShow(), c.offered);
        Press(c.pressed);
        rig.StepSeconds(0.5);
        EXPECT_EQ(results, (std::vector<std::pair<Type, std::int32_t>>{c.result}));
        EXPECT_EQ(Count(), c.countAfter);
        // The saved count chooses the next screen's offer.
        rig.StepSeconds(1.0);
    }
}

TEST_F(EarningsButtons, AfterOneMoreCollectTheNextScreenOffersTheTriple)
{
    SetCount(2);
    OpenScreen(ButtonSettings(false));
    rig.StepSeconds(2.5);
    Press(Block::COLLECT_BUTTON);
    Buttons* next = OpenScreen(ButtonSettings(false));
    rig.StepSeconds(1.2);
    // Collecting raised the count from 2 to 3, which meets the target. 1.2 s is past the
    // multiplier's 1 s delay but still short of collect's 2 s.
    EXPECT_EQ(next->VideoRewardTryingToShow(), Type::TRIPLE);
    EXPECT_TRUE(next->TripleButton().IsActive());
    EXPECT_FALSE(next->DoubleButton().IsActive());
    // The label shows the base amount of 40, not the tripled 120.
    EXPECT_EQ(next->TripleButton().m_text.Get()->GetText(), "Triple: 40");
}

TEST_F(EarningsButtons, DelaysAreWholeSecondsOfRealTime)
{
    // With game time stopped, only delays that run on real time can still end.
    Platform::Time::SetTimeScale(0.0f);
    Buttons* buttons = OpenScreen(ButtonSettings(false));
    EXPECT_FALSE(buttons->CollectButton().IsActive());
    EXPECT_EQ(buttons->CollectButton().m_text.Get()->GetText(), "Collect 40");
    rig.StepSeconds(0.9);
    EXPECT_FALSE(buttons->DoubleButton().IsActive());
    rig.StepSeconds(0.2);
    EXPECT_TRUE(buttons->DoubleButton().IsActive());
    // 2500 ms wait 2 s: the remainder is dropped.
    rig.StepSeconds(0.8);
    EXPECT_FALSE(buttons->CollectButton().IsActive());
    rig.StepSeconds(0.2);
    EXPECT_TRUE(buttons->CollectButton().IsActive());
    // The time scale is global, so it must be put back for later tests. The checks above are all
    // EXPECT, so a failing one still reaches this line.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(EarningsButtons, AMultiplierPressWithoutInternetShowsTheInformationPopUpOnly)
{
    SetCount(0);
    Buttons* buttons = OpenScreen(ButtonSettings(false));
    rig.StepSeconds(2.5);
    ASSERT_EQ(buttons->VideoRewardTryingToShow(), Type::DOUBLE);
    // The connection goes only after the button is on offer, so it is the press itself that meets
    // the missing internet.
    rig.SetOnline(false);
    const int requestsBefore = rig.Sdk().ShowCount();
    Press(Block::DOUBLE_BUTTON);
    rig.Step(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(rig.Sdk().ShowCount(), requestsBefore);
    EXPECT_EQ(Count(), 0);
}

TEST_F(EarningsButtons, AFailedTriplePressResetsTheCountAtOnceAndKeepsTheButtons)
{
    SetCount(4);
    rig.Sdk().SetUserChoice(Platform::AdUserChoice::FailToPlay);
    Buttons* buttons = OpenScreen(ButtonSettings(false));
    rig.StepSeconds(2.5);
    Press(Block::TRIPLE_BUTTON);
    rig.Step(2);
    EXPECT_EQ(clicks, std::vector<Type>{Type::TRIPLE});
    EXPECT_TRUE(results.empty());
    // The reset happens although the settings do not ask for one and no video was watched: a
    // triple press alone takes 4 to 0.
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(buttons->TripleButton().IsActive());
}

TEST_F(EarningsButtons, WithoutSettingsOnlyCollectShowsAtOnceAndTheCounterStays)
{
    SetCount(2);
    Buttons* buttons = OpenScreen(nullptr);
    // No frame has been stepped yet, so collect must be active by the time Config returns.
    EXPECT_TRUE(buttons->CollectButton().IsActive());
    rig.StepSeconds(3.0);
    EXPECT_FALSE(buttons->DoubleButton().IsActive());
    EXPECT_FALSE(buttons->TripleButton().IsActive());
    Press(Block::COLLECT_BUTTON);
    EXPECT_EQ(results, (std::vector<std::pair<Type, std::int32_t>>{{Type::COLLECT, 1}}));
    EXPECT_EQ(Count(), 2);
}

}
}
