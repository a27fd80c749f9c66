/*
 * Drives XPromoStateMachineManager and its stages by hand and checks the callbacks, opened links
 * and analytics touches that come out. The manager starts the first stage as it is built; a skip
 * ends the current stage and starts the next, while an exit or the last skip finishes the
 * creative. A click or a stage's end logs a touch made of the creative's id, the stage's data, its
 * index from 1 and the number of clicks before it in that stage. DisplayDriverManager is tested
 * apart, at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/XPromo/DisplayDriverManager.h"
#include "monetisation/XPromo/XPromoRig.h"
#include "monetisation/XPromo/XPromoStateMachineManager.h"
#include "platform/engine/SceneObject.h"

namespace XPromoTest
{
namespace
{

using QVXPromo::UI::XPromoStateMachineManager;

constexpr const char* CREATIVE_ID = "creative-7";

// Counts the manager's callbacks.
struct Calls
{
    int failed = 0;
    int skipped = 0;
    int finished = 0;
    int clicked = 0;
};

// The callbacks go in by position: failed, skipped, finished, clicked. They hold references to
// calls, so it has to outlive the manager; the tests declare it first, which makes the manager go
// first.
std::unique_ptr<XPromoStateMachineManager> MakeManager(XPromoStateMachineManager::StateList stages, Calls& calls)
{
    return std::make_unique<XPromoStateMachineManager>(
        CREATIVE_ID, std::move(stages), [&calls] { ++calls.failed; }, [&calls] { ++calls.skipped; },
        [&calls] { ++calls.finished; }, [&calls] { ++calls.clicked; });
}

TEST(XPromoStateMachine, TwoStagesRunInOrderThenFinish)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=");
    auto second = std::make_shared<TestStage>("BBB=");
    Calls calls;
    auto manager = MakeManager({first, second}, calls);
    EXPECT_EQ(manager->CurrentState(), first);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(manager->StateIndex(), 1);

    first->OnSkipped();
    EXPECT_EQ(manager->CurrentState(), second);
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(calls.finished, 0);
    // The ended stage forgot its data and its delegate: a late skip of it reports nothing.
    EXPECT_TRUE(first->GetAppAdData().empty());
    // Neither call may add a touch or move the manager on. If the ended stage still reached it,
    // second would be ended early.
    first->OnSkipped();
    first->OnExit();

    second->OnSkipped();
    EXPECT_EQ(rig.Touches(), (std::vector<Touch>{{CREATIVE_ID, "AAA=", 1, 0}, {CREATIVE_ID, "BBB=", 2, 0}}));
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(calls.failed, 0);
    // Skipping a stage is not skipping the creative: the skipped callback stays silent, and the
    // last skip is reported as finished.
    EXPECT_EQ(calls.skipped, 0);
    second->OnSkipped();
    EXPECT_EQ(calls.finished, 1);
}

TEST(XPromoStateMachine, ClicksAreIndexedBeforeTheyCountAndEachStageStartsAtZero)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=");
    auto second = std::make_shared<TestStage>("BBB=", 15000, "market://details?id=example.other");
    Calls calls;
    auto manager = MakeManager({first, second}, calls);

    first->OnUrlOpened(first->GetClickUrl(), false);
    first->OnUrlOpened(first->GetClickUrl(), false);
    // The index is logged first and raised afterwards: the two clicks carry 0 and 1, the count is
    // then 2, and the skip that ends the stage logs that 2.
    EXPECT_EQ(manager->StatePreliminaryIndex(), 2);
    first->OnSkipped();
    EXPECT_EQ(manager->StatePreliminaryIndex(), 0);
    second->OnUrlOpened(second->GetClickUrl(), false);

    EXPECT_EQ(rig.Touches(), (std::vector<Touch>{{CREATIVE_ID, "AAA=", 1, 0},
                                                 {CREATIVE_ID, "AAA=", 1, 1},
                                                 {CREATIVE_ID, "AAA=", 1, 2},
                                                 {CREATIVE_ID, "BBB=", 2, 0}}));
    EXPECT_EQ(calls.clicked, 3);
    EXPECT_EQ(rig.OpenedUrls(),
              (std::vector<std::string>{"https://apps.example.com/other-game", "https://apps.example.com/other-game",
                                        "market://details?id=example.other"}));
    EXPECT_EQ(calls.finished, 0);
}

TEST(XPromoStateMachine, AnExitFinishesTheCreativeWithoutTheLaterStages)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=");
    auto second = std::make_shared<TestStage>("BBB=");
    Calls calls;
    auto manager = MakeManager({first, second}, calls);
    // An exit logs the touch of the current stage as a skip does, then goes straight to finished,
    // so second never starts.
    first->OnExit();
    EXPECT_EQ(rig.Touches(), (std::vector<Touch>{{CREATIVE_ID, "AAA=", 1, 0}}));
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(second->starts, 0);
}

TEST(XPromoStateMachine, NoStageCallsFailedAndMissingCallbacksAreSkipped)
{
    XPromoRig rig;
    Calls calls;
    // With no stage to start, the constructor itself calls failed, before the manager is returned.
    auto empty = MakeManager({}, calls);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(empty->CurrentState(), nullptr);

    empty->ChangeState(nullptr);
    EXPECT_EQ(calls.failed, 2);

    // No callbacks at all: an empty list, a change to no stage and a last skip do nothing more.
    XPromoStateMachineManager silentEmpty(CREATIVE_ID, {}, {}, {}, {}, {});
    silentEmpty.ChangeState(nullptr);
    auto only = std::make_shared<TestStage>("AAA=");
    XPromoStateMachineManager silent(CREATIVE_ID, {only}, {}, {}, {}, {});
    only->OnUrlOpened(only->GetClickUrl(), false);
    only->OnSkipped();
    // One touch for the click and one for the skip; the managers without a stage log none.
    EXPECT_EQ(rig.Touches().size(), 2u);
}

TEST(XPromoStateMachine, AManagerMayBeDroppedFromItsOwnCallback)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=");
    std::unique_ptr<XPromoStateMachineManager> manager;
    // The variable is declared empty and then assigned, because the callback has to capture what
    // it will clear. That reset runs inside OnSkipped, so the manager is destroyed while its own
    // call is still in progress.
    manager = std::make_unique<XPromoStateMachineManager>(
        CREATIVE_ID, XPromoStateMachineManager::StateList{first}, nullptr, nullptr, [&manager] { manager.reset(); },
        nullptr);
    first->OnSkipped();
    EXPECT_EQ(manager, nullptr);
    // And a stage that outlives its manager no longer reaches it.
    auto kept = std::make_shared<TestStage>("BBB=");
    {
        XPromoStateMachineManager shortLived(CREATIVE_ID, {kept}, {}, {}, {}, {});
    }
    kept->OnSkipped();
    // Just the AAA= touch: kept logged nothing, as its manager had gone before the skip.
    EXPECT_EQ(rig.Touches().size(), 1u);

    // Stages held by the manager alone go with it: a skip or a click whose callback drops the
    // creative ends cleanly, and the click's link still opens.
    std::unique_ptr<XPromoStateMachineManager> dropped;
    auto drop = [&dropped] { dropped.reset(); };
    dropped = std::make_unique<XPromoStateMachineManager>(CREATIVE_ID,
                                                          XPromoStateMachineManager::StateList{
                                                              std::make_shared<TestStage>("CCC=")},
                                                          nullptr, nullptr, drop, drop);
    dropped->CurrentState()->OnSkipped();
    EXPECT_EQ(dropped, nullptr);
    dropped = std::make_unique<XPromoStateMachineManager>(CREATIVE_ID,
                                                          XPromoStateMachineManager::StateList{
                                                              std::make_shared<TestStage>("DDD=")},
                                                          nullptr, nullptr, drop, drop);
    // A plain pointer, so that the test holds no share of the stage and the drop callback releases
    // the manager's. It may dangle once the click returns and is not used after that.
    QVXPromo::UI::XPromoState* stage = dropped->CurrentState().get();
    stage->OnUrlOpened(stage->GetClickUrl(), false);
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(rig.OpenedUrls(), std::vector<std::string>{"https://apps.example.com/other-game"});
    EXPECT_EQ(rig.Touches().size(), 3u);
}

TEST(XPromoState, TimesInMillisecondsAreKeptAsWholeSeconds)
{
    struct Case
    {
        std::int32_t ms;
        std::int32_t seconds;
    };
    // Milliseconds are divided by 1000 and the rest is dropped, not rounded: 1999 gives 1, and 999
    // gives 0, which a duration counter treats as already run out.
    for (const Case& c : {Case{1999, 1}, Case{2000, 2}, Case{999, 0}, Case{0, 0}, Case{15500, 15}})
    {
        const TestStage stage("", c.ms);
        EXPECT_EQ(stage.GetDuration(), c.seconds) << c.ms;
    }
    const TestStage stage("");
    EXPECT_EQ(stage.GetSkipButtonTimer(), 5);
    EXPECT_EQ(stage.GetCloseButtonTimer(), 3);
    EXPECT_TRUE(stage.IsReady());
}

TEST(XPromoState, TheDurationCounterSkipsTheStageWhenItRunsOut)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=", 2000);
    auto second = std::make_shared<TestStage>("BBB=", 2000);
    Calls calls;
    auto manager = MakeManager({first, second}, calls);
    first->CreateDurationCounter();
    // A Ref rather than a plain pointer: it turns false once the object is destroyed, which the
    // check after the switch relies on.
    const Platform::Ref<Platform::SceneObject> counter = first->GetDurationCounter();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Name(), "DurationCounter");

    // 95 frames of 0.02 s stop just short of the 2 s total; the next 10 bring it to 2.1 s.
    rig.StepSeconds(1.9);
    EXPECT_EQ(manager->CurrentState(), first);
    rig.StepSeconds(0.2);
    EXPECT_EQ(manager->CurrentState(), second);
    EXPECT_FALSE(counter);

    // A stage skipped by hand first takes its counter with it: the old duration ends nothing.
    second->CreateDurationCounter();
    rig.StepSeconds(1.0);
    second->OnSkipped();
    EXPECT_EQ(calls.finished, 1);
    rig.StepSeconds(2.0);
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(rig.Touches().size(), 2u);
}

TEST(XPromoState, AZeroDurationSkipsTheStageAtOnce)
{
    XPromoRig rig;
    auto first = std::make_shared<TestStage>("AAA=", 0);
    auto second = std::make_shared<TestStage>("BBB=");
    Calls calls;
    auto manager = MakeManager({first, second}, calls);
    // With a zero duration the counter runs out within this call, so the stage is already replaced
    // when it returns.
    first->CreateDurationCounter();
    EXPECT_EQ(manager->CurrentState(), second);
    EXPECT_EQ(rig.Touches(), (std::vector<Touch>{{CREATIVE_ID, "AAA=", 1, 0}}));
    rig.Step();
    EXPECT_EQ(Platform::SceneObject::Find("DurationCounter"), nullptr);
}

TEST(XPromoState, OnlyHttpsAndStoreLinksOpen)
{
    struct Case
    {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and https alone is not enough: an address with
    // a space in it is refused.
    for (const Case& c : {Case{"https://apps.example.com/game", true}, Case{"HTTPS://apps.example.com/game", true},
                          Case{"market://details?id=example.game", true}, Case{"http://apps.example.com/game", false},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"https://apps.example.com/a b", false}, Case{"", false}})
    {
        XPromoRig rig;
        auto stage = std::make_shared<TestStage>("AAA=", 15000, c.url);
        Calls calls;
        auto manager = MakeManager({stage}, calls);
        stage->OnUrlOpened(stage->GetClickUrl(), false);
        EXPECT_EQ(rig.OpenedUrls().size(), c.opens ? 1u : 0u) << c.url;
        // The click is the player's all the same.
        EXPECT_EQ(calls.clicked, 1) << c.url;
    }
}

TEST(XPromoState, ThePrivacyLinkOpensWithoutCountingAsAClick)
{
    struct Case
    {
        const char* name;
        bool block;
        const char* privacyURL;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"Https", true, "https://privacy.example.com/policy", {"https://privacy.example.com/policy"}},
        {"Empty", true, "", {}},
        {"NoBlock", false, "", {}},
        {"PlainHttp", true, "http://privacy.example.com/policy", {}},
    };
    for (const Case& c : cases)
    {
        XPromoRig rig;
        if (c.block)
        {
            rig.Document()->xPromoSettings = std::make_shared<QVGameSettings::GameSettings::XPromoSettings>();
            rig.Document()->xPromoSettings->privacyURL = c.privacyURL;
        }
        auto stage = std::make_shared<TestStage>("AAA=");
        Calls calls;
        auto manager = MakeManager({stage}, calls);
        // The address comes from the settings document, not the stage, and is filtered as well:
        // plain http is refused. With an empty address or no settings block, nothing opens.
        stage->GoToPrivateURL();
        EXPECT_EQ(rig.OpenedUrls(), c.opened) << c.name;
        EXPECT_EQ(calls.clicked, 0) << c.name;
        EXPECT_TRUE(rig.Touches().empty()) << c.name;
        EXPECT_EQ(manager->StatePreliminaryIndex(), 0) << c.name;
    }
}

TEST(DisplayDriverManager, FinishesAtOnceAndNeedsNoFinishedCallback)
{
    QVXPromo::UI::DisplayDriverManager driver;
    driver.InitializeCrossPromo();
    EXPECT_TRUE(driver.IsReady());
    Calls calls;
    // The driver reports finished inside DisplayCrossPromo itself, with no frame stepped and no
    // application made.
    driver.DisplayCrossPromo([&] { ++calls.failed; }, [&] { ++calls.skipped; }, [&] { ++calls.finished; },
                             [&] { ++calls.clicked; });
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(calls.failed + calls.skipped + calls.clicked, 0);
    // A null finished callback is passed over; the count stays at the 1 from the first call.
    driver.DisplayCrossPromo([&] { ++calls.failed; }, [&] { ++calls.skipped; }, nullptr, [&] { ++calls.clicked; });
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(calls.failed + calls.skipped + calls.clicked, 0);
}

}
}
