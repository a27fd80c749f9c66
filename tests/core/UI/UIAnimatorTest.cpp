/*
 * Checks the UI animator wrapper frame by frame against a real animator. The fixture builds one
 * object whose animator and wrapper list almost the same states, and the tests request plays, step
 * the app by fixed frames, then compare the wrapper's reported state and callbacks with the
 * animator's own state. Expected frame counts follow from the clip lengths and the frame time, so
 * these have to change together. Tests that need other designer settings call Build again, which
 * replaces the object made in SetUp.
 */
#include "core/UI/UIAnimator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::UI::UIAnimator;

// Twenty frames make a second, so a 0.5 s clip takes 10 frames and the 2 s "Long" takes 40. The
// frame bounds in the tests are worked out from this value.
constexpr double FRAME_SECONDS = 0.05;

// "Idle" (default, looping), "Intro"/"Outro" (0.5 s), "Long" (2 s), "Zero" (no length), "Slide"
// (moves from the origin to x = 10 over 0.5 s), "Chained" (0.5 s, left for "Next" by the animator
// itself half way through) and "Hidden", which the animator has but the wrapper does not list.
std::shared_ptr<Platform::AnimatorController> MakeController()
{
    auto controller = std::make_shared<Platform::AnimatorController>("Test");
    controller->AddState(0, {.name = "Idle", .clipLengthSeconds = 1.0f, .loop = true});
    controller->AddState(0, {.name = "Intro", .clipLengthSeconds = 0.5f});
    controller->AddState(0, {.name = "Outro", .clipLengthSeconds = 0.5f});
    controller->AddState(0, {.name = "Long", .clipLengthSeconds = 2.0f});
    controller->AddState(0, {.name = "Zero", .clipLengthSeconds = 0.0f});
    controller->AddState(0, {.name = "Slide",
                             .clipLengthSeconds = 0.5f,
                             .positionKeys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(10.0f, 0.0f, 0.0f)}}});
    controller->AddState(0, {.name = "Chained",
                             .clipLengthSeconds = 0.5f,
                             .transitions = {{.destination = "Next", .hasExitTime = true, .exitTime = 0.5f}}});
    controller->AddState(0, {.name = "Next", .clipLengthSeconds = 1.0f, .loop = true});
    controller->AddState(0, {.name = "Hidden", .clipLengthSeconds = 0.5f});
    return controller;
}

// One UI object with an animator and the wrapper over it, as a template would build it.
class UIAnimatorTest : public ::testing::Test
{
public:
    void SetUp() override { Build([](UIAnimator&) {}); }

    // Rebuilds the object; `configure` sets the designer fields before the object comes alive.
    void Build(const std::function<void(UIAnimator&)>& configure)
    {
        if (m_object)
        {
            // The old object goes at once, before its replacement exists, so a test that builds
            // several times never steps two panels together.
            Platform::DestroyNow(m_object.Get());
        }
        Platform::SceneObject* object = Platform::SceneObject::Create("Panel");
        // Kept inactive while the components are added and configured: the enable logic runs on
        // activation and must already see the controller, the state list and the fields set by
        // `configure`.
        object->SetActive(false);
        Platform::Animator* animator = object->AddComponent<Platform::Animator>();
        animator->SetController(MakeController());
        UIAnimator* wrapper = object->AddComponent<UIAnimator>();
        // The order matters, since a test renames index 1 and expects it to be "Intro". "Missing"
        // is the reverse of "Hidden": the wrapper lists it, but the controller has no such state.
        for (const char* name : {"Idle", "Intro", "Outro", "Long", "Zero", "Slide", "Chained", "Next", "Missing"})
        {
            wrapper->AddState(name);
        }
        configure(*wrapper);
        object->SetActive(true);
        m_object = object;
        m_animator = animator;
        m_wrapper = wrapper;
    }

    void Step(int frames = 1) { m_app.App().StepFrames(frames, FRAME_SECONDS); }

    // Frames stepped until `done` holds, at most `limit`; -1 when it never does.
    int FramesUntil(const std::function<bool()>& done, int limit = 200)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            // Steps before testing, so the smallest result is 1, even when the condition already
            // held on entry.
            Step();
            if (done())
            {
                return frame;
            }
        }
        return -1;
    }

    // Declared before the Refs, so the app exists when SetUp builds the object and is destroyed
    // after them.
    CoreTest::TestApp m_app;
    // The Refs become empty when their target is destroyed, which lets a test look at them after
    // the object has gone.
    Platform::Ref<Platform::SceneObject> m_object;
    Platform::Ref<Platform::Animator> m_animator;
    Platform::Ref<UIAnimator> m_wrapper;
};

TEST_F(UIAnimatorTest, ACallbackRunsOnceWhenItsStateHasPlayedItsLength)
{
    EXPECT_EQ(m_wrapper->GetCurrentAnim(), "") << "nothing is active before the first play";
    int calls = 0;
    ASSERT_TRUE(m_wrapper->PlayAnimation("Intro", [&] { ++calls; }));

    const int frames = FramesUntil([&] { return calls > 0; });
    // 0.5 s is ten frames of animation; the request waits one step and the report one frame.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(m_wrapper->GetCurrentAnim(), "Intro");
    // Two more seconds, four times the clip's length, would show a callback that fires again while
    // the finished state is held.
    Step(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIAnimatorTest, ARequestThatCannotStartReportsItAndDropsItsCallback)
{
    struct Case
    {
        const char* what;
        std::function<void(UIAnimatorTest&)> arrange;
        const char* state;
        bool checkIsPlayingFirst;
    };
    const std::vector<Case> cases = {
        {"a name the list does not hold", [](UIAnimatorTest&) {}, "Hidden", false},
        {"a disabled animator", [](UIAnimatorTest& t) { t.m_wrapper->StopAnimator(); }, "Intro", false},
        {"no animator", [](UIAnimatorTest& t) { t.m_wrapper->SetAnimator(nullptr); }, "Intro", false},
        {"an inactive object", [](UIAnimatorTest& t) { t.m_object->SetActive(false); }, "Intro", false},
        {"the state already current, checked first", [](UIAnimatorTest&) {}, "Idle", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, because the arrangements disable or remove parts that the
        // next case needs. The step after it lets the default "Idle" become the animator's current
        // state, on which the last case depends.
        Build([](UIAnimator&) {});
        Step();
        c.arrange(*this);
        bool called = false;
        EXPECT_FALSE(m_wrapper->PlayAnimation(c.state, [&] { called = true; }, 0.0f, c.checkIsPlayingFirst));
        // 40 frames are 2 s, well past the 0.5 s of "Intro", so a callback that had been kept
        // despite the refusal would have had time to run.
        Step(40);
        EXPECT_FALSE(called);
    }
}

TEST_F(UIAnimatorTest, CheckingFirstKeepsTheRunningPlayAndItsCallback)
{
    bool first = false;
    bool second = false;
    ASSERT_TRUE(m_wrapper->PlayAnimation("Long", [&] { first = true; }));
    Step(10);
    // Ten frames bring the 2 s state to about a quarter of its length. A restart would put the
    // next reading near zero, below this one.
    const float before = m_animator->GetCurrentStateInfo(0).normalizedTime;
    EXPECT_FALSE(m_wrapper->PlayAnimation("Long", [&] { second = true; }, 0.0f, true));
    Step();
    EXPECT_GT(m_animator->GetCurrentStateInfo(0).normalizedTime, before) << "nothing restarted";
    FramesUntil([&] { return first; });
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(UIAnimatorTest, ANewRequestReplacesTheStoredCallbackWhichNeverRuns)
{
    int replaced = 0;
    int latest = 0;
    m_wrapper->PlayAnimation("Long", [&] { ++replaced; });
    Step(3);
    m_wrapper->PlayAnimation("Intro", [&] { ++latest; });
    // 60 frames are 3 s, longer than the whole of "Long", so the replaced callback stays silent
    // because it was dropped and not because its time had not come.
    Step(60);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(latest, 1);
}

TEST_F(UIAnimatorTest, AListedStateTheAnimatorNeverEntersKeepsItsCallbackUncalled)
{
    bool called = false;
    // The request is accepted because only the wrapper's own list is consulted for the name. The
    // animator never reports the state as current, so the play neither becomes active nor ends.
    EXPECT_TRUE(m_wrapper->PlayAnimation("Missing", [&] { called = true; }));
    Step(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(m_wrapper->GetCurrentAnim(), "");
}

TEST_F(UIAnimatorTest, AZeroLengthStateFinishesOnTheFirstFrameAfterItBecomesActive)
{
    bool called = false;
    m_wrapper->PlayAnimation("Zero", [&] { called = true; });
    // Stops on the very frame the state becomes active. The callback must still be waiting then
    // and run on the next one, so even a state without length is seen as active for a frame.
    const int active = FramesUntil([&] { return m_wrapper->GetCurrentAnim() == "Zero"; });
    ASSERT_GT(active, 0);
    EXPECT_FALSE(called);
    Step();
    EXPECT_TRUE(called);
}

TEST_F(UIAnimatorTest, ACrossFadeBecomesActiveWhenTheFadeEndsAndFinishesAfterItsLength)
{
    Step();
    bool called = false;
    // Half a length of the looping 1 s "Idle": the fade takes 0.5 s.
    ASSERT_TRUE(m_wrapper->PlayAnimation("Long", [&] { called = true; }, 0.0f, false, 0.5f));
    // Two frames are enough for the fade to have begun and too few for its ten to be over. They
    // also count towards the fade, which is why the bounds below start at 7 and not at 9.
    Step(2);
    EXPECT_TRUE(m_animator->IsInTransition(0));
    EXPECT_NE(m_wrapper->GetCurrentAnim(), "Long") << "the fade's source is still the current state";

    const int active = FramesUntil([&] { return m_wrapper->GetCurrentAnim() == "Long"; });
    EXPECT_GE(active, 7);
    EXPECT_LE(active, 10);
    EXPECT_FALSE(called);
    // "Long" started with the fade, so it has 1.5 s of its 2 s left.
    const int finished = FramesUntil([&] { return called; });
    EXPECT_GE(finished, 29);
    EXPECT_LE(finished, 32);
}

TEST_F(UIAnimatorTest, AStateTheAnimatorMovesToByItselfBecomesActiveAndEndsThePreviousOne)
{
    std::string activeAtCallback;
    m_wrapper->PlayAnimation("Chained", [&] { activeAtCallback = m_wrapper->GetCurrentAnim(); });
    // The exit time is half of 0.5 s, so the animator leaves after about 5 frames; playing the
    // clip to its end would take 10, beyond the bound of 8.
    const int frames = FramesUntil([&] { return !activeAtCallback.empty(); });
    EXPECT_LE(frames, 8) << "leaving the state ends it before its clip has run out";
    EXPECT_EQ(activeAtCallback, "Chained") << "the callback runs before the next state takes over";
    EXPECT_EQ(m_wrapper->GetCurrentAnim(), "Next") << "in the same frame";
}

TEST_F(UIAnimatorTest, ACallbackMayDestroyTheObjectItAnimates)
{
    // The callback runs from inside the wrapper, which is destroyed along with the object, so the
    // wrapper must not depend on its own object surviving the call.
    m_wrapper->PlayAnimation("Outro", [&] { Platform::Destroy(m_object.Get()); });
    FramesUntil([&] { return !m_object; });
    EXPECT_FALSE(m_object);
    EXPECT_FALSE(m_wrapper);
}

TEST_F(UIAnimatorTest, ReEnablingResumesTheActiveStateFromTheTimeItHadReached)
{
    for (const bool resume : {true, false})
    {
        SCOPED_TRACE(resume ? "continue on enable" : "start over");
        Build([resume](UIAnimator& wrapper) { wrapper.SetContinueAnimationOnEnable(resume); });
        int calls = 0;
        m_wrapper->PlayAnimation("Long", [&] { ++calls; });
        // 21 frames are 1.05 s, just past half of the 2 s state, so a resumed play is easy to tell
        // from one that began again at zero.
        Step(21);
        ASSERT_GT(m_animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);

        // Switched off and on between two frames, so no animation time passes and about 19 frames
        // remain after the interruption.
        m_object->SetActive(false);
        m_object->SetActive(true);
        Step();
        const Platform::AnimatorStateInfo info = m_animator->GetCurrentStateInfo(0);
        if (resume)
        {
            EXPECT_TRUE(info.IsName("Long"));
            EXPECT_GT(info.normalizedTime, 0.5f) << "resumed, not restarted";
            EXPECT_EQ(calls, 0) << "the interruption is not the end of the play";
            const int left = FramesUntil([&] { return calls > 0; });
            EXPECT_GE(left, 17) << "about 0.95 s of the 2 s state were left";
            EXPECT_LE(left, 22);
            // Another second after the end shows that the interruption did not leave a second
            // report behind.
            Step(20);
            EXPECT_EQ(calls, 1);
        }
        else
        {
            EXPECT_TRUE(info.IsName("Idle")) << "the animator went back to its default state";
        }
    }
}

TEST_F(UIAnimatorTest, EnablingSetsTheAnimatorsFlagAsConfigured)
{
    // With the option off, activating the object leaves the animator disabled, and the play
    // request is then refused as for any disabled animator.
    Build([](UIAnimator& wrapper) { wrapper.SetTurnOnAnimatorOnEnable(false); });
    EXPECT_FALSE(m_animator->IsEnabled());
    bool called = false;
    EXPECT_FALSE(m_wrapper->PlayAnimation("Intro", [&] { called = true; }));

    Build([](UIAnimator&) {});
    m_wrapper->SetEnabled(false);
    EXPECT_FALSE(m_animator->IsEnabled()) << "disabling the wrapper disables the animator";
    m_wrapper->SetEnabled(true);
    EXPECT_TRUE(m_animator->IsEnabled());
}

TEST_F(UIAnimatorTest, AnUnscaledAnimatorFinishesUnderAPausedGame)
{
    m_animator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    // A scale of zero stops scaled game time, so only the animator's unscaled mode can carry the
    // clip to its end. It needs about 10 frames; the limit of 30 turns a stalled play into -1.
    m_app.App().SetTimeScale(0.0);
    bool called = false;
    m_wrapper->PlayAnimation("Outro", [&] { called = true; });
    EXPECT_GT(FramesUntil([&] { return called; }, 30), 0);
}

TEST_F(UIAnimatorTest, TheFirstFrameOptionAdvancesTheAnimatorBeforeTheFirstFrame)
{
    Build([](UIAnimator& wrapper) { wrapper.SetUseFirstFrameHack(true); });
    Step();
    const float withHack = m_animator->GetCurrentStateInfo(0).normalizedTime;
    Build([](UIAnimator&) {});
    Step();
    const float without = m_animator->GetCurrentStateInfo(0).normalizedTime;
    // The current state is the 1 s "Idle", so normalized time equals seconds and the difference
    // can be compared directly with a constant in seconds.
    EXPECT_NEAR(withHack - without, UIAnimator::FIRST_FRAME_HACK_SECONDS, 1e-4f);
}

TEST_F(UIAnimatorTest, PositionsFollowTheStatesPositionFlags)
{
    struct Case
    {
        const char* what;
        bool relative;
        bool overrideFirst;
        float atStart;  // x right after the state became active
        float atEnd;    // x once the state has ended, and for long after
    };
    // The object stands at x = 5. After one frame, a tenth of the clip, the key positions give x =
    // 1: absolute shows 1, relative 5 + 1 = 6, and the blend still shows 5. At the end the clip
    // gives 10, so relative ends at 5 + 10 = 15 and the other two at 10.
    const std::vector<Case> cases = {
        {"absolute", false, false, 1.0f, 10.0f},
        {"relative to where it stood", true, false, 6.0f, 15.0f},
        {"blended from where it stood", false, true, 5.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build([&c](UIAnimator& wrapper) {
            // The list is edited as a local copy and takes effect only through SetAnimationList.
            // The flags go on every state, so "Slide" need not be looked up.
            std::vector<UIAnimator::UIAnimState> states = wrapper.GetAnimationList();
            for (UIAnimator::UIAnimState& state : states)
            {
                state.isPositionRelative = c.relative;
                state.overrideFirstPosition = c.overrideFirst;
            }
            wrapper.SetAnimationList(states);
        });
        m_object->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        m_wrapper->PlayAnimation("Slide");
        Step();
        EXPECT_NEAR(m_object->GetTransform().LocalPosition().x, c.atStart, 1e-3f);
        Step(40);
        EXPECT_NEAR(m_object->GetTransform().LocalPosition().x, c.atEnd, 1e-4f);
        // A relative offset added again on each frame, instead of once to the starting position,
        // would move x on during this extra second.
        Step(20);
        EXPECT_NEAR(m_object->GetTransform().LocalPosition().x, c.atEnd, 1e-4f) << "no drift once it holds";
    }
}

TEST_F(UIAnimatorTest, StatesAreFoundByNameAndByAFreshHashAfterARename)
{
    const std::size_t count = m_wrapper->GetAnimationList().size();
    m_wrapper->AddState("Intro");
    EXPECT_EQ(m_wrapper->GetAnimationList().size(), count) << "a listed name is not added twice";

    ASSERT_TRUE(m_wrapper->GetAnimStateFromAnimationNameHash(Platform::Animator::StringToHash("Intro")));
    // Index 1 is "Intro" in the order Build adds the names. The rename has to refresh the stored
    // hash too, or the old hash would still find the entry and the new one would not.
    ASSERT_TRUE(m_wrapper->ChangeAnimaState(1, "Hidden"));
    EXPECT_FALSE(m_wrapper->HasAnimationStateWithName("Intro"));
    EXPECT_FALSE(m_wrapper->GetAnimStateFromAnimationNameHash(Platform::Animator::StringToHash("Intro")));
    EXPECT_TRUE(m_wrapper->GetAnimStateFromAnimationNameHash(Platform::Animator::StringToHash("Hidden")));
    // `count` is one past the last valid index, the nearest value that must be refused.
    EXPECT_FALSE(m_wrapper->ChangeAnimaState(count, "Beyond")) << "an index outside the list changes nothing";
    EXPECT_FALSE(m_wrapper->HasAnimationStateWithName("Beyond"));
}

}
