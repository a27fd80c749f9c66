/*
 * Follows pop-ups from opening to destruction and checks that the active count, the shown and
 * closed events, the callback and the analytics log agree at each stage. A pop-up is opened from a
 * template path onto the rig's canvas, then closed by a call, a button, the back event or plain
 * destruction. Closing either waits for the "Outro" animation or ends at once, so tests step
 * frames until a weak handle turns empty. Expected counts are relative to a value read before
 * opening, and analytics keys are positions in the reporter's event list.
 */
#include "core/UI/PopUpBase.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpInfo.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneManager.h"
#include "tests/core/UI/PopUpTestRig.h"
#include "tests/core/UI/TestPopUps.h"

namespace
{

using PopUpTest::PopUpEventCounter;
using PopUpTest::PopUpRig;
using PopUpTest::TestPopUp;
using QVCore::UI::PopUpBase;

class PopUpBaseTest : public ::testing::Test
{
protected:
    PopUpBaseTest() { PopUpTest::RegisterTestPopUps(); }

    // The result is null when the template or canvas is missing or the copy holds no pop-up, so
    // tests check it before use.
    TestPopUp* Show(const char* path, std::function<void()> callback = {})
    {
        return PopUpBase::ShowPopup<TestPopUp>(path, std::move(callback));
    }

    PopUpRig m_rig;
    // Read after m_rig has been built, as the declaration order ensures, so it is the count with
    // the rig in place and no test pop-up open yet.
    const std::int32_t m_before = PopUpBase::NumPopupsActive();
};

TEST_F(PopUpBaseTest, OpensOnTheFrameworkCanvasAboveEverythingAndIsCounted)
{
    // Gives the canvas another child first. Without it the pop-up would be the last sibling
    // whatever its placement.
    Platform::SceneObject::Create("Hud", &m_rig.Canvas());
    // Exists before the pop-up is shown, so that it receives the event. The count recorded with
    // that event already includes the new pop-up.
    PopUpEventCounter events;
    TestPopUp* popUp = Show(PopUpTest::ANIMATED_POPUP);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Owner().Parent(), &m_rig.Canvas());
    EXPECT_EQ(popUp->Owner().SiblingIndex(), static_cast<std::int32_t>(m_rig.Canvas().ChildCount()) - 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before + 1);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    EXPECT_EQ(events.shown, 1);
    EXPECT_EQ(events.shownCounts, (std::vector<std::int32_t>{m_before + 1}));
    EXPECT_NE(popUp->GetUIAnimator(), nullptr);
}

TEST_F(PopUpBaseTest, ClosesWithOutroWhenItsButtonIsPressedAndCallsBackOnce)
{
    int callbacks = 0;
    // The handle turns empty once the pop-up is destroyed, so it can be tested after frames in
    // which a raw pointer would dangle.
    const Platform::Ref<TestPopUp> popUp(Show(PopUpTest::ANIMATED_POPUP, [&callbacks] { ++callbacks; }));
    ASSERT_TRUE(popUp);
    m_rig.Step();

    EXPECT_EQ(m_rig.Driver().PressByName("AnimatedPopUpClose"), Platform::UiDriver::PressResult::Pressed);
    EXPECT_TRUE(popUp);
    EXPECT_TRUE(popUp->IsClosing());
    EXPECT_EQ(callbacks, 0) << "the callback waits for the end of \"Outro\"";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before + 1) << "still counted while closing";

    ASSERT_TRUE(m_rig.StepUntil([&] { return !popUp; }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
    // Extra frames after the destruction would reveal a callback that is run a second time.
    m_rig.Step(10);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PopUpBaseTest, ClosesAtOnceWhenThereIsNoOutroToPlay)
{
    struct Case
    {
        const char* name;
        const char* path;
        std::function<void(TestPopUp&)> prepare;
    };
    // Three different reasons why no outro can play. Each has to lead to the same immediate close;
    // a pop-up that waited for an animation that never ends would stay open.
    const std::vector<Case> cases = {
        {"no animator", PopUpTest::PLAIN_POPUP, [](TestPopUp&) {}},
        {"animator disabled", PopUpTest::ANIMATED_POPUP,
         [](TestPopUp& popUp) { popUp.GetComponent<Platform::Animator>()->SetEnabled(false); }},
        {"no \"Outro\" listed", PopUpTest::ANIMATED_POPUP,
         [](TestPopUp& popUp) { popUp.GetUIAnimator()->SetAnimationList({{.animationName = "Intro"}}); }},
    };
    for (const Case& testCase : cases)
    {
        int callbacks = 0;
        TestPopUp* popUp = Show(testCase.path, [&callbacks] { ++callbacks; });
        ASSERT_NE(popUp, nullptr) << testCase.name;
        testCase.prepare(*popUp);
        const Platform::Ref<TestPopUp> handle(popUp);
        // The callback runs inside Close, while destruction is only marked. The object itself goes
        // during the next step.
        popUp->Close();
        EXPECT_EQ(callbacks, 1) << testCase.name;
        EXPECT_TRUE(popUp->Owner().IsPendingDestroy()) << testCase.name;
        m_rig.Step();
        EXPECT_FALSE(handle) << testCase.name;
        EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before) << testCase.name;
    }
}

// The callback destroys the pop-up while its close is still in progress. Whatever the close does
// after the callback must cope with the object being gone, and the count and analytics must still
// be settled once.
TEST_F(PopUpBaseTest, ClosedCallbackThatDestroysThePopUpAtOnceEndsTheClose)
{
    struct Case
    {
        const char* name;
        const char* path;
    };
    for (const Case& testCase :
         {Case{"no \"Outro\"", PopUpTest::PLAIN_POPUP}, Case{"after \"Outro\"", PopUpTest::ANIMATED_POPUP}})
    {
        // Declared before the pop-up is shown because the callback captures it by reference. It
        // can only be filled in after ShowPopup has returned the pointer.
        Platform::Ref<TestPopUp> handle;
        int callbacks = 0;
        TestPopUp* popUp = Show(testCase.path, [&] {
            ++callbacks;
            if (TestPopUp* live = handle.Get())
            {
                Platform::DestroyNow(&live->Owner());
            }
        });
        ASSERT_NE(popUp, nullptr) << testCase.name;
        handle = popUp;
        popUp->CreateSchema();
        // The reporter belongs to the fixture and gathers events from both cases, so the key is
        // the last position at this moment and not a fixed 0.
        const std::int32_t key = static_cast<std::int32_t>(m_rig.Reporter().events.size()) - 1;
        m_rig.Step();

        popUp->Close();
        ASSERT_TRUE(m_rig.StepUntil([&] { return !handle; })) << testCase.name;
        EXPECT_EQ(callbacks, 1) << testCase.name;
        EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before) << testCase.name;
        EXPECT_EQ(std::count(m_rig.Reporter().logged.begin(), m_rig.Reporter().logged.end(), key), 1)
            << testCase.name << ": the analytics event is closed all the same";
        m_rig.Step(3);
        EXPECT_EQ(callbacks, 1) << testCase.name;
    }
}

TEST_F(PopUpBaseTest, BackButtonClosesTheOnlyPopUpButNoneOfTwo)
{
    const Platform::Ref<TestPopUp> first(Show(PopUpTest::PLAIN_POPUP));
    const Platform::Ref<TestPopUp> second(Show(PopUpTest::PLAIN_POPUP));
    // With two pop-ups open, the back event must close neither. Only when the second has really
    // been destroyed, and the count has dropped, does the same event close the first.
    QVCore::Events::CoreEvents::SendSystemBackPressedEvent();
    m_rig.Step();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());

    second->Close();
    m_rig.Step();
    ASSERT_FALSE(second);
    QVCore::Events::CoreEvents::SendSystemBackPressedEvent();
    m_rig.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
}

TEST_F(PopUpBaseTest, SecondCloseDuringOutroDoesNothing)
{
    int callbacks = 0;
    const Platform::Ref<PopUpTest::ReportingPopUp> popUp(
        PopUpBase::ShowPopup<PopUpTest::ReportingPopUp>(PopUpTest::REPORTING_POPUP, [&callbacks] { ++callbacks; }));
    ASSERT_TRUE(popUp);
    // The first close starts the outro. The back event and the button press that follow arrive
    // while the pop-up is closing, and both must be ignored.
    popUp->Close();
    QVCore::Events::CoreEvents::SendSystemBackPressedEvent();
    popUp->OnClosedPopUpPressed();
    ASSERT_TRUE(m_rig.StepUntil([&] { return !popUp; }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_rig.Reporter().logged, (std::vector<std::int32_t>{0})) << "\"player_popup\" is logged once";
    EXPECT_EQ(m_rig.Reporter().At(0).closeType, "") << "the later close-button press recorded nothing";
}

// Covers normal closes as well as destruction that bypasses Close. Each route must lower the count
// once and send one closed event, even when a close is already under way.
TEST_F(PopUpBaseTest, CountStaysRightThroughEveryWayAPopUpGoes)
{
    struct Case
    {
        const char* name;
        std::function<void(PopUpRig&, TestPopUp&)> end;
    };
    const std::vector<Case> cases = {
        {"close with outro", [](PopUpRig&, TestPopUp& popUp) { popUp.Close(); }},
        {"close without outro",
         [](PopUpRig&, TestPopUp& popUp) {
             // An emptied animation list leaves no outro to play, so this Close takes the
             // immediate route.
             popUp.GetUIAnimator()->SetAnimationList({});
             popUp.Close();
         }},
        {"destroyed, as by a scene change", [](PopUpRig&, TestPopUp& popUp) { Platform::Destroy(&popUp.Owner()); }},
        {"destroyed at once", [](PopUpRig&, TestPopUp& popUp) { Platform::DestroyNow(&popUp.Owner()); }},
        {"destroyed during outro",
         [](PopUpRig&, TestPopUp& popUp) {
             // Destroyed with the outro still running, so the end of the animation can no longer
             // finish the close. The destruction has to do the counting, and without counting
             // twice.
             popUp.Close();
             Platform::Destroy(&popUp.Owner());
         }},
        {"canvas destroyed", [](PopUpRig& rig, TestPopUp&) { Platform::Destroy(&rig.Canvas()); }},
    };
    for (const Case& testCase : cases)
    {
        // A rig for each case, because the last one destroys the canvas and the others should
        // start with their own event log and count.
        PopUpRig rig;
        PopUpTest::RegisterTestPopUps();
        const std::int32_t before = PopUpBase::NumPopupsActive();
        PopUpEventCounter events;
        TestPopUp* popUp = PopUpBase::ShowPopup<TestPopUp>(PopUpTest::ANIMATED_POPUP, {});
        ASSERT_NE(popUp, nullptr) << testCase.name;
        const Platform::Ref<TestPopUp> handle(popUp);
        ASSERT_EQ(PopUpBase::NumPopupsActive(), before + 1) << testCase.name;
        testCase.end(rig, *popUp);
        // Needed for the routes that take frames; after "destroyed at once" the handle is already
        // empty. The result is not used, since the next line reports a pop-up that is still there.
        rig.StepUntil([&] { return !handle; });
        EXPECT_FALSE(handle) << testCase.name;
        EXPECT_EQ(PopUpBase::NumPopupsActive(), before) << testCase.name;
        EXPECT_EQ(events.closed, 1) << testCase.name;
        // The count has already dropped when the closed event is sent, so listeners see the value
        // without this pop-up.
        EXPECT_EQ(events.closedCounts, (std::vector<std::int32_t>{before})) << testCase.name;
    }
}

TEST_F(PopUpBaseTest, OnlyCountedPopUpsAreUncounted)
{
    PopUpEventCounter events;
    // The template exists but holds no pop-up, so the call returns null and neither the count nor
    // the shown event may change.
    EXPECT_EQ(Show(PopUpTest::NOT_A_POPUP), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
    EXPECT_EQ(events.shown, 0);

    // A pop-up component made without being shown, then destroyed.
    Platform::SceneObject* loose = Platform::SceneObject::Create("Loose", &m_rig.Canvas());
    // Never passed through ShowPopup, so it was never counted. Lowering the count on its
    // destruction would take it below the starting value.
    loose->AddComponent<TestPopUp>();
    Platform::DestroyNow(loose);
    // A copy of a template that has no pop-up stays on the canvas uncounted; destroying it too.
    for (std::size_t i = 0; i < m_rig.Canvas().ChildCount(); ++i)
    {
        // Destroy only marks the object until the step below, so the child indices stay valid
        // during the loop.
        Platform::Destroy(m_rig.Canvas().Child(i));
    }
    m_rig.Step();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
    EXPECT_EQ(events.closed, 0);
}

TEST_F(PopUpBaseTest, ThrowingClosedCallbackIsCaughtAndThePopUpStillGoes)
{
    const Platform::Ref<TestPopUp> popUp(Show(PopUpTest::PLAIN_POPUP, [] { throw std::runtime_error("boom"); }));
    ASSERT_TRUE(popUp);
    // The exception must not leave Close, nor keep it from finishing: the pop-up is still
    // destroyed and uncounted.
    EXPECT_NO_THROW(popUp->Close());
    m_rig.Step();
    EXPECT_FALSE(popUp);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
    m_rig.ExpectError("boom");
    const std::vector<std::string>& errors = m_rig.Errors();
    // Searches inside each error text, since the logged message may hold more than the text of the
    // exception.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& error) { return error.find("boom") != std::string::npos; }));
}

TEST_F(PopUpBaseTest, NothingIsMadeWithoutACanvasOrATemplate)
{
    Platform::DestroyNow(&m_rig.Canvas());
    EXPECT_EQ(Show(PopUpTest::PLAIN_POPUP), nullptr);
    // Looks for a leftover copy of the template: without a canvas to hold it, none may stay behind
    // in the scene.
    EXPECT_EQ(Platform::SceneObject::Find("PlainPopUp"), nullptr);

    // The fixture's canvas is gone, so the unknown path is tried on a new rig. There the empty
    // canvas shows that the missing template is the cause of the null result.
    PopUpRig fresh;
    EXPECT_EQ(PopUpBase::ShowPopup<TestPopUp>("Tests/NoSuchTemplate", {}), nullptr);
    EXPECT_EQ(fresh.Canvas().ChildCount(), 0u);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), m_before);
}

TEST_F(PopUpBaseTest, AnalyticsEventIsOpenedOnceAndClosedWithThePopUp)
{
    const Platform::Ref<TestPopUp> silent(Show(PopUpTest::PLAIN_POPUP));
    EXPECT_FALSE(silent->GetSchema().has_value()) << "no event before CreateSchema";
    silent->Close();
    EXPECT_TRUE(m_rig.Reporter().logged.empty());

    auto* popUp = PopUpBase::ShowPopup<PopUpTest::ReportingPopUp>(PopUpTest::REPORTING_POPUP, {});
    ASSERT_NE(popUp, nullptr);
    // This pop-up has already opened its event while being shown, so the call here is the repeated
    // one.
    popUp->CreateSchema();
    ASSERT_EQ(m_rig.Reporter().events.size(), 1u) << "a second CreateSchema keeps the first key";
    EXPECT_EQ(m_rig.Reporter().At(0).popupType, "PopUpTest.ReportingPopUp");
    m_rig.Step();
    EXPECT_EQ(m_rig.Driver().PressByName("ReportingPopUpClose"), Platform::UiDriver::PressResult::Pressed);
    // No step follows the press, so the event is logged when closing begins, unlike the closed
    // callback, which waits for the outro.
    EXPECT_EQ(m_rig.Reporter().logged, (std::vector<std::int32_t>{0})) << "closed at once, before the outro ends";
    EXPECT_EQ(m_rig.Reporter().At(0).closeType, PopUpBase::CLOSE_TYPE_CLOSE);
}

TEST_F(PopUpBaseTest, InfoPopUpShowsTheOverrideTextOrKeepsItsOwn)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    ASSERT_NE(core, nullptr);
    // Reads the body of the first info pop-up in the scene, or a marker text when the pop-up or
    // its label is missing.
    const auto shownBody = [] {
        auto* popUp = Platform::SceneManager::FindFirst<QVCore::UI::PopUpInfo>(false);
        return popUp != nullptr && popUp->GetBodyText() != nullptr ? popUp->GetBodyText()->GetText() : "<none>";
    };
    core->ShowPopUpInfo({});
    // The template's own wording is taken from a pop-up opened without an override, so the test
    // does not depend on the exact text. It must not be empty, or the cases that fall back to it
    // would prove little.
    const std::string templateText = shownBody();
    EXPECT_FALSE(templateText.empty());

    struct Case
    {
        std::optional<std::string> overrideText;
        std::string expected;
    };
    for (const Case& testCase : {Case{"No advert to show", "No advert to show"}, Case{"", templateText},
                                 Case{std::nullopt, templateText}})
    {
        // A new rig keeps each case apart from the pop-up that the previous one left open.
        PopUpRig rig;
        QVCore::Zazoruze::Core()->ShowPopUpInfo({}, testCase.overrideText);
        EXPECT_EQ(shownBody(), testCase.expected);
    }
}

TEST_F(PopUpBaseTest, InfoPopUpOkButtonCallsBack)
{
    int callbacks = 0;
    QVCore::Zazoruze::Core()->ShowPopUpInfo([&callbacks] { ++callbacks; });
    m_rig.Step();
    EXPECT_EQ(m_rig.Driver().PressByName(QVCore::UI::FrameworkTemplates::INFO_OK_BUTTON),
              Platform::UiDriver::PressResult::Pressed);
    // The press only starts the close, so frames are run until no pop-up is active before the
    // callback is counted.
    ASSERT_TRUE(m_rig.StepUntil([] { return !PopUpBase::IsTherePopupActive(); }));
    EXPECT_EQ(callbacks, 1);
}

}
