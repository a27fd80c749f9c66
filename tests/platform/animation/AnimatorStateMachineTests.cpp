/*
 * Drives an Animator frame by frame and checks which state it is in, how far that state has played
 * and what came out of it: callbacks, messages, positions, errors. Most tests fill a shared
 * AnimatorController with states, bind it to an Animator on a scene object, queue a request such
 * as Play() and then call Step(). The request is applied by the next update, which also advances
 * time, so a state already shows progress after its first step. The expected numbers work out to
 * 0.125 s per step; normalized time is elapsed seconds divided by clip length.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace Platform::AnimationTest {
namespace {

class AnimatorStateMachineTest : public AnimationTest {
protected:
    // The caller's own shared_ptr keeps pointing at the controller the animator is bound to, which
    // is how tests add parameters and layers after binding. The returned pointer does not own the
    // animator; its lifetime ends with the scene object, so it must not be used once the owner is
    // destroyed. Without a Play() request the animator starts in the default state, the first one
    // added unless SetDefaultState() picked another.
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller, const std::string& name = "Star")
    {
        Animator* animator = Make(name)->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
};

TEST_F(AnimatorStateMachineTest, ExitTimeTransitionEntersTheNextStateByItself)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Empty", .clipLengthSeconds = 1.0f});
    controller->AddState(0, {.name = "FilledIn",
                             .clipLengthSeconds = 0.25f,
                             .transitions = {{.destination = "FilledLoop", .exitTime = 1.0f}}});
    controller->AddState(0, {.name = "FilledLoop", .clipLengthSeconds = 1.0f, .loop = true});
    Animator* animator = MakeAnimator(controller);
    std::vector<std::string> completed;
    // The handler captures the vector by reference, so the vector has to outlive any step in which
    // the animator can still complete a state.
    animator->StateCompleted().Add([&](int32_t, const AnimatorStateInfo& info) { completed.push_back(info.name); });

    animator->Play("FilledIn");
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("FilledIn"));
    // Two steps make 0.25 s, exactly the length of FilledIn. Exit time 1.0 is reached with no time
    // left over, so FilledLoop is entered at 0 and first advances in the following step.
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("FilledLoop"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    // Empty is absent although it is the default state: Play() replaced it before any time had
    // passed.
    EXPECT_EQ(completed, std::vector<std::string>{"FilledIn"});
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f);
}

TEST_F(AnimatorStateMachineTest, ExitTimeTransitionWithADurationCrossFades)
{
    auto controller = std::make_shared<AnimatorController>();
    // Both numbers are fractions of Intro's own length, not seconds: exit time 0.5 of 0.5 s is
    // reached after 0.25 s.
    controller->AddState(0, {.name = "Intro",
                             .clipLengthSeconds = 0.5f,
                             .transitions = {{.destination = "Idle", .exitTime = 0.5f, .duration = 0.5f}}});
    controller->AddState(0, {.name = "Idle", .clipLengthSeconds = 1.0f, .loop = true});
    Animator* animator = MakeAnimator(controller);

    Step(2);  // reaches 0.5 of Intro: the fade of half Intro's length (0.25 s) starts
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Idle"));
    Step(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    // Idle's clock runs from the start of the fade rather than its end: the two fade steps add
    // 0.25 s to a clip of 1 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorStateMachineTest, ConditionsOfEachParameterTypeGateTheirTransition)
{
    // One row pairs a parameter with the condition that guards Idle to Go, the call that changes
    // the parameter, and whether the transition should then fire.
    struct Case {
        const char* name;
        AnimatorParameterDefinition parameter;
        AnimatorCondition condition;
        std::function<void(Animator&)> set;
        bool fires;
    };
    // Each row is chosen so that its condition fails on the parameter's default, because the loop
    // expects Idle before the setter runs. That is why the IfNot row needs defaultBool = true. A
    // parameter without an explicit type is a float. In the last row the threshold is -1 so that
    // an unknown parameter read as 0 would pass (0 > -1); the expected result shows that a missing
    // parameter fails the condition instead.
    const std::vector<Case> cases = {
        {"trigger set", {.name = "p", .type = AnimatorParameterType::Trigger}, {.mode = AnimatorConditionMode::If, .parameter = "p"},
         [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger reset again", {.name = "p", .type = AnimatorParameterType::Trigger}, {.mode = AnimatorConditionMode::If, .parameter = "p"},
         [](Animator& a) { a.SetTrigger("p"); a.ResetTrigger("p"); }, false},
        {"bool set", {.name = "p", .type = AnimatorParameterType::Bool}, {.mode = AnimatorConditionMode::If, .parameter = "p"},
         [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool clear wanted", {.name = "p", .type = AnimatorParameterType::Bool, .defaultBool = true},
         {.mode = AnimatorConditionMode::IfNot, .parameter = "p"}, [](Animator& a) { a.SetBool("p", false); }, true},
        {"float above", {.name = "p"}, {.mode = AnimatorConditionMode::Greater, .parameter = "p", .threshold = 0.5f},
         [](Animator& a) { a.SetFloat("p", 0.75f); }, true},
        {"float not above", {.name = "p"}, {.mode = AnimatorConditionMode::Greater, .parameter = "p", .threshold = 0.5f},
         [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float below", {.name = "p"}, {.mode = AnimatorConditionMode::Less, .parameter = "p", .threshold = 0.0f},
         [](Animator& a) { a.SetFloat("p", -1.0f); }, true},
        {"int equal", {.name = "p", .type = AnimatorParameterType::Int}, {.mode = AnimatorConditionMode::Equals, .parameter = "p", .threshold = 3},
         [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int not equal", {.name = "p", .type = AnimatorParameterType::Int},
         {.mode = AnimatorConditionMode::NotEqual, .parameter = "p", .threshold = 0}, [](Animator& a) { a.SetInteger("p", 0); }, false},
        {"wrong type is ignored", {.name = "p", .type = AnimatorParameterType::Int},
         {.mode = AnimatorConditionMode::Greater, .parameter = "p", .threshold = 0}, [](Animator& a) { a.SetFloat("p", 5.0f); }, false},
        {"unknown parameter never holds", {.name = "p"}, {.mode = AnimatorConditionMode::Greater, .parameter = "q", .threshold = -1},
         [](Animator& a) { a.SetFloat("q", 5.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter(c.parameter);
        // With hasExitTime off the condition alone decides, so Go can be entered in the first step
        // after the setter, wherever Idle is in its loop.
        controller->AddState(0, {.name = "Idle",
                                 .loop = true,
                                 .transitions = {{.destination = "Go", .hasExitTime = false, .conditions = {c.condition}}}});
        controller->AddState(0, {.name = "Go"});
        Animator* animator = MakeAnimator(controller, c.name);
        Step();
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
        c.set(*animator);
        Step();
        EXPECT_EQ(animator->GetCurrentStateInfo(0).IsName("Go"), c.fires);
        // GetBool() also reads triggers. In the first row the transition has cleared the trigger;
        // in the second ResetTrigger() did so before the step.
        if (c.parameter.type == AnimatorParameterType::Trigger) {
            EXPECT_FALSE(animator->GetBool("p")) << "a trigger is consumed by the transition it fires, or stays reset";
        }
        // Each row gets its own object and controller, so no parameter value or state carries over
        // to the next one.
        Destroy(&animator->Owner());
    }
}

TEST_F(AnimatorStateMachineTest, ParametersAddedAfterBindingAreUsableAndUnknownOnesReadAsDefaults)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Idle"});
    Animator* animator = MakeAnimator(controller);
    EXPECT_FALSE(animator->HasParameter("wheelRotation"));
    // Setting an unknown parameter is dropped, not stored for later: once the parameter is added
    // below, it reads its default 0.25 and not this 0.5.
    animator->SetFloat("wheelRotation", 0.5f);
    EXPECT_EQ(animator->GetFloat("wheelRotation"), 0.0f);

    controller->AddParameter({.name = "wheelRotation", .defaultFloat = 0.25f});
    // The refused duplicate leaves the first definition in place; its own default would otherwise
    // replace the 0.25 read below.
    EXPECT_FALSE(controller->AddParameter({.name = "wheelRotation"}));
    EXPECT_TRUE(animator->HasParameter("wheelRotation"));
    EXPECT_EQ(animator->GetFloat("wheelRotation"), 0.25f);
    animator->SetFloat("wheelRotation", -1.0f);
    EXPECT_EQ(animator->GetFloat("wheelRotation"), -1.0f);
    // The parameter is a float, so the integer setter has no effect and the integer getter falls
    // back to 0 rather than converting -1.0.
    animator->SetInteger("wheelRotation", 4);
    EXPECT_EQ(animator->GetInteger("wheelRotation"), 0);
}

TEST_F(AnimatorStateMachineTest, AnimationEventsReachTheObjectsComponentsAsTheirTimesPass)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Idle"});
    // Event times are fractions of the clip, and the list is deliberately out of order: delivery
    // follows time, not list position.
    controller->AddState(0, {.name = "Countdown",
                             .clipLengthSeconds = 1.0f,
                             .events = {{0.5f, "Tick", "half"}, {0.0f, "Tick", "start"}, {1.0f, "Done", ""}}});
    controller->AddState(0, {.name = "Pulse", .clipLengthSeconds = 0.5f, .loop = true, .events = {{0.5f, "Tick", "pulse"}}});
    Animator* animator = MakeAnimator(controller, "Countdown");
    // Each recorder is built with the message names it takes. Both sit on the animator's own
    // object, and "Done" reaches both while "Tick" reaches just the first.
    auto* first = animator->Owner().AddComponent<MessageRecorder>(std::vector<std::string>{"Tick", "Done"});
    auto* second = animator->Owner().AddComponent<MessageRecorder>(std::vector<std::string>{"Done"});

    animator->Play("Countdown");
    // The step covers 0 to 0.125, and an event at exactly 0 counts as passed. Three more steps
    // reach 0.5, and another four reach 1.0, where "Done" fires.
    Step();
    EXPECT_EQ(first->received, std::vector<std::string>{"Tick:start"});
    Step(3);
    EXPECT_EQ(first->received, (std::vector<std::string>{"Tick:start", "Tick:half"}));
    Step(4);
    EXPECT_EQ(first->received, (std::vector<std::string>{"Tick:start", "Tick:half", "Done:"}));
    EXPECT_EQ(second->received, std::vector<std::string>{"Done:"});
    // Countdown does not loop, so running on past its end fires nothing again.
    Step(4);
    EXPECT_EQ(first->received.size(), 3u);

    first->received.clear();
    animator->Play("Pulse");
    Step(8);  // 1 s of a 0.5 s loop: the mid-point passes twice
    EXPECT_EQ(first->received, (std::vector<std::string>{"Tick:pulse", "Tick:pulse"}));
}

TEST_F(AnimatorStateMachineTest, PositionKeysMoveTheObjectAndBlendDuringACrossFade)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Still"});
    controller->AddState(0, {.name = "Slide",
                             .clipLengthSeconds = 1.0f,
                             .positionKeys = {{0.0f, {0, 0, 0}}, {1.0f, {8, 0, 0}}}});
    controller->AddState(0, {.name = "Raised", .clipLengthSeconds = 1.0f, .positionKeys = {{0.0f, {0, 4, 0}}}});
    Animator* animator = MakeAnimator(controller);
    Transform& transform = animator->GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    Step(2);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 2, 3)) << "a state without keys leaves the object alone";

    // Key positions are absolute and replace what the object had: after 0.25 s of a slide from 0
    // to 8, x is 2 and the earlier (1, 2, 3) is gone.
    animator->Play("Slide");
    Step(2);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
    Step(10);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(8, 0, 0)) << "held at the last key after the end";

    // The third argument is a normalized start time. One step moves it from 0.5 to 0.625, and
    // 0.625 * 8 = 5. The frame length and these keys are exact in binary, which is why plain
    // equality works.
    animator->Play("Slide", 0, 0.5f);
    Step();
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(5, 0, 0));
    animator->CrossFadeInFixedTime("Raised", 0.25f);
    Step();  // fade half done: Slide at 0.75 (6, 0, 0) and Raised (0, 4, 0), half each
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(3, 2, 0));
}

// Both outcomes equal the flag itself. When resetting, the state returns to the default Idle and
// the bool to false, already on reactivation and without a step in between.
TEST_F(AnimatorStateMachineTest, DeactivatingTheObjectResetsTheAnimatorUnlessItKeepsItsState)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps state" : "resets");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter({.name = "open", .type = AnimatorParameterType::Bool});
        controller->AddState(0, {.name = "Idle"});
        controller->AddState(0, {.name = "Outro", .clipLengthSeconds = 1.0f});
        Animator* animator = MakeAnimator(controller);
        animator->SetKeepStateOnDisable(keep);
        animator->SetBool("open", true);
        animator->Play("Outro");
        Step(2);

        animator->Owner().SetActive(false);
        animator->Owner().SetActive(true);
        EXPECT_EQ(animator->GetCurrentStateInfo(0).IsName("Outro"), keep);
        EXPECT_EQ(animator->GetBool("open"), keep);
        Destroy(&animator->Owner());
    }
}

TEST_F(AnimatorStateMachineTest, DisablingTheComponentFreezesItWhereItIs)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Outro", .clipLengthSeconds = 1.0f});
    Animator* animator = MakeAnimator(controller);
    Step(2);
    animator->SetEnabled(false);
    // Disabling takes the animator off the service's list, so frames no longer advance it, yet its
    // state and time stay readable.
    EXPECT_TRUE(Service().Animators().empty());
    Step(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);

    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f) << "a manual update works while disabled";

    animator->SetEnabled(true);
    // The four frames spent disabled are not made up: one step adds 0.125 to the 0.5 left by the
    // manual update.
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.625f);
    EXPECT_EQ(Service().Animators(), std::vector<Animator*>{animator});
}

TEST_F(AnimatorStateMachineTest, ManualUpdateAppliesRequestsAndScalesBySpeed)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Idle"});
    controller->AddState(0, {.name = "Intro", .clipLengthSeconds = 0.5f});
    Animator* animator = MakeAnimator(controller);
    animator->SetSpeed(2.0f);
    animator->Play("Intro");
    // The queued Play() is applied by this call, without a frame. The state then advances by 0.02
    // s * speed 2 = 0.04 s, which is 0.08 of the 0.5 s clip.
    animator->Update(0.02f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Intro"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.08f);
}

TEST_F(AnimatorStateMachineTest, AThrowingHandlerIsReportedAndOtherAnimatorsStillAdvance)
{
    auto controller = std::make_shared<AnimatorController>();
    // A clip of zero length completes in the first step, so the throwing handler runs at once.
    controller->AddState(0, {.name = "Instant", .clipLengthSeconds = 0.0f});
    controller->AddState(0, {.name = "Long", .clipLengthSeconds = 1.0f});
    Animator* throwing = MakeAnimator(controller, "Throwing");
    throwing->StateCompleted().Add([](int32_t, const AnimatorStateInfo&) { throw std::runtime_error("boom"); });
    Animator* other = MakeAnimator(controller, "Other");
    other->Play("Long");

    // The expected error is announced before the step that raises it. The exception must not
    // escape Step(), or the checks on the other animator would not be reached.
    m_app.ExpectError("state-completed handler threw: boom");
    Step();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FLOAT_EQ(other->GetCurrentStateInfo(0).normalizedTime, 0.125f);
}

TEST_F(AnimatorStateMachineTest, DestroyedAnimatorsLeaveTheServiceAndStaleHandlesFail)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Idle"});
    Animator* animator = MakeAnimator(controller);
    // Unlike the raw pointer, a Ref can still be tested after its target is destroyed; it then
    // converts to false.
    const Ref<Animator> handle(animator);
    EXPECT_EQ(Service().Animators().size(), 1u);
    Destroy(&animator->Owner());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Service().Animators().empty());
}

TEST_F(AnimatorStateMachineTest, ControllerRefusesDuplicatesAndUnknownLayers)
{
    AnimatorController controller("Widgets");
    EXPECT_TRUE(controller.AddState(0, {.name = "A"}));
    EXPECT_FALSE(controller.AddState(0, {.name = "A"}));
    // A new controller has just layer 0, so index 3 is refused. Refused states take no index,
    // which is why B ends up as 1.
    EXPECT_FALSE(controller.AddState(3, {.name = "B"}));
    EXPECT_TRUE(controller.AddState(0, {.name = "B"}));
    EXPECT_EQ(controller.DefaultState(0), 0);
    EXPECT_TRUE(controller.SetDefaultState(0, "B"));
    // A failed call keeps the default chosen before, so it stays at B.
    EXPECT_FALSE(controller.SetDefaultState(0, "C"));
    EXPECT_EQ(controller.DefaultState(0), 1);
    // A state can be looked up by its name prefixed with the layer name and a dot.
    EXPECT_EQ(controller.FindState(0, "Base Layer.B"), 1);

    // The copy carries the chosen default along, and the animator is in B as soon as it is bound,
    // before any step.
    Animator* animator = MakeAnimator(std::make_shared<AnimatorController>(controller));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("B"));
}

TEST_F(AnimatorStateMachineTest, LayersAddedAfterBindingJoinAtTheNextRequest)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, {.name = "Idle"});
    Animator* animator = MakeAnimator(controller);
    const int32_t layer = controller->AddLayer("Face");
    controller->AddState(layer, {.name = "Wave", .clipLengthSeconds = 0.5f});
    // The request names no layer, yet finds Wave on the layer added after binding. One step is
    // 0.125 s of a 0.5 s clip, hence 0.25.
    animator->Play("Wave");
    Step();
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_TRUE(animator->GetCurrentStateInfo(layer).IsName("Face.Wave"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(layer).normalizedTime, 0.25f);
}

}
}
