/*
 * Checks when play is refused for lack of a connection, and how the pop-up shown in that case goes
 * away again. The tests set the connection state and the remote rule on the rig, ask whether play
 * may start, and then look for the pop-up in the scene. The later tests step the rig until the
 * pop-up closes and count how often the callback runs.
 */
#include "core/UI/PopUpForceConnection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Events/CoreEvents.h"
#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "platform/engine/SceneManager.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::UI::ForceConnectionRule;
using QVCore::UI::PopUpBase;
using QVCore::UI::PopUpForceConnection;

// Null when no such pop-up is found, which the tests use to tell that play was not interrupted.
PopUpForceConnection* ShownPopUp()
{
    return Platform::SceneManager::FindFirst<PopUpForceConnection>(false);
}

TEST(ForceConnectionTest, PlayIsStoppedOnlyWhenOfflineAndTheRuleApplies)
{
    struct Case
    {
        const char* name;
        bool online;
        std::optional<ForceConnectionRule> rule;
        std::int32_t plays;
        bool hasTemplate;
        bool expectCanPlay;
    };
    const ForceConnectionRule afterThreeGames{.enabled = true, .showAfterXGames = 3};
    // The threshold is reached at equality: with a rule of three games, two plays let the player
    // go on and three stop them. An absent rule, a disabled one or an unreached boot or session
    // threshold lets play go on even when offline.
    const std::vector<Case> cases = {
        {"online", true, afterThreeGames, 3, true, true},
        {"no remote block", false, std::nullopt, 3, true, true},
        {"rule disabled", false, ForceConnectionRule{.enabled = false}, 3, true, true},
        {"two plays of three", false, afterThreeGames, 2, true, true},
        {"three plays of three", false, afterThreeGames, 3, true, false},
        {"boots not reached", false, ForceConnectionRule{.enabled = true, .showAfterXBoots = 5}, 3, true, true},
        {"sessions not reached", false, ForceConnectionRule{.enabled = true, .showAfterXSessions = 9}, 3, true, true},
        {"no template", false, afterThreeGames, 3, false, true},
    };
    for (const Case& testCase : cases)
    {
        PopUpRig rig;
        rig.SetOnline(testCase.online);
        rig.Remote().forceConnection = testCase.rule;
        if (!testCase.hasTemplate)
        {
            // With no pop-up to show, play has to be allowed, or the player would be stopped
            // without any explanation.
            rig.UIInterface().SetForceConnectionPopUp("");
        }
        for (std::int32_t i = 0; i < testCase.plays; ++i)
        {
            rig.UseStats().RecordANewPlay();
        }
        EXPECT_EQ(QVCore::Zazoruze::Core()->CheckForConnectionToPlay({}), testCase.expectCanPlay) << testCase.name;
        // The pop-up appears exactly when play is refused, so the two results must stay opposites.
        EXPECT_EQ(ShownPopUp() != nullptr, !testCase.expectCanPlay) << testCase.name;
        EXPECT_EQ(QVCore::Zazoruze::Core()->IsAirplaneMode(), !testCase.online) << testCase.name;
    }
}

TEST(ForceConnectionTest, PopUpStaysWhileOfflineAndClosesOnceTheConnectionReturns)
{
    PopUpRig rig;
    rig.SetOnline(false);
    // No thresholds are given, so the rule applies at once, before any play is recorded.
    rig.Remote().forceConnection = ForceConnectionRule{.enabled = true};
    int callbacks = 0;
    EXPECT_FALSE(Quorvin::CheckCanPlay([&callbacks] { ++callbacks; }));
    const Platform::Ref<PopUpForceConnection> popUp(ShownPopUp());
    ASSERT_TRUE(popUp);

    // Longer than the 120 steps that suffice for closing below, so a pop-up that closed while
    // offline would be gone by now.
    rig.Step(150);
    QVCore::Events::CoreEvents::SendSystemBackPressedEvent();
    rig.Step();
    EXPECT_TRUE(popUp) << "offline, and the back button is refused";
    EXPECT_FALSE(popUp->IsClosing());

    rig.SetOnline(true);
    ASSERT_TRUE(rig.StepUntil([&] { return !popUp; }, 120)) << "checked every second, then its outro";
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST(ForceConnectionTest, ClosedCallbackMayDestroyThePopUpAtOnceWhenItClosesWithoutOutro)
{
    PopUpRig rig;
    rig.SetOnline(false);
    rig.Remote().forceConnection = ForceConnectionRule{.enabled = true};
    Platform::Ref<PopUpForceConnection> popUp;
    int callbacks = 0;
    // The callback refers to `popUp`, which is filled only after this call returns. That works
    // because it runs later, when the pop-up closes.
    EXPECT_FALSE(Quorvin::CheckCanPlay([&] {
        ++callbacks;
        if (PopUpForceConnection* live = popUp.Get())
        {
            // The pop-up is destroyed while its own close is still calling back, so the closing
            // code must not touch it afterwards.
            Platform::DestroyNow(&live->Owner());
        }
    }));
    popUp = ShownPopUp();
    ASSERT_TRUE(popUp);
    if (QVCore::UI::UIAnimator* animator = popUp->GetUIAnimator())
    {
        // With no animations there is no outro to wait for, so the callback runs directly from the
        // close.
        animator->SetAnimationList({});
    }

    rig.SetOnline(true);
    ASSERT_TRUE(rig.StepUntil([&] { return !popUp; }, 120));
    EXPECT_EQ(callbacks, 1);
    // The pop-up must leave the active count exactly once, although closing and destruction
    // overlap here.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}
}
