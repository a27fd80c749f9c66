/*
 * Plays states of one small animator controller frame by frame and checks times, completion
 * events, transitions and weights. The fixture builds the controller, MakeAnimator attaches it to
 * a new object and logs completed states as text, and a test then asks for a state and steps the
 * application. Requests take effect in the next step, and that same step already advances the new
 * state, so one frame after Play a 1 s state stands at 0.125. The clip lengths are exact in binary
 * like the frame, which keeps the expected values exact.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Time.h"

namespace Platform::AnimationTest {
namespace {

class AnimatorPlaybackTest : public AnimationTest {
protected:
    AnimatorPlaybackTest()
    {
        m_controller = std::make_shared<AnimatorController>("Popup");
        // Idle is added first to layer 0 and so is its default state; Blink is the same for
        // Overlay. Both loop, and Blink completes after 8 frames of 0.125 s, so a test that
        // compares the log has to stay shorter or expect that entry.
        m_controller->AddState(0, {.name = "Idle", .clipLengthSeconds = 2.0f, .loop = true});
        m_controller->AddState(0, {.name = "Outro", .clipLengthSeconds = 0.5f});
        m_controller->AddState(0, {.name = "Long", .clipLengthSeconds = 1.0f, .tag = "Exit"});
        m_controller->AddState(0, {.name = "Spin", .clipLengthSeconds = 0.25f, .loop = true});
        m_controller->AddState(0, {.name = "Instant", .clipLengthSeconds = 0.0f});
        m_controller->AddState(0, {.name = "Empty", .clipLengthSeconds = std::nullopt});
        const int32_t overlay = m_controller->AddLayer("Overlay", 0.5f);
        m_controller->AddState(overlay, {.name = "Blink", .clipLengthSeconds = 1.0f, .loop = true});
        m_controller->AddState(overlay, {.name = "Flash", .clipLengthSeconds = 0.5f});
    }

    Animator* MakeAnimator(const std::string& name = "Popup")
    {
        Animator* animator = Make(name)->AddComponent<Animator>();
        animator->SetController(m_controller);
        animator->StateCompleted().Add(this, [this, animator](int32_t layer, const AnimatorStateInfo& info) {
            m_completions.push_back(animator->Owner().Name() + "/" + std::to_string(layer) + "/" + info.name);
        });
        return animator;
    }

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<std::string> m_completions;
};

TEST_F(AnimatorPlaybackTest, EachLayerStartsInItsDefaultStateAndUnknownLayersAreEmpty)
{
    Animator* animator = MakeAnimator();

    const AnimatorStateInfo base = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(base.IsName("Idle"));
    EXPECT_TRUE(base.IsName("Base Layer.Idle"));
    EXPECT_FALSE(base.IsName("Overlay.Idle"));
    EXPECT_EQ(base.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(base.normalizedTime, 0.0f);
    EXPECT_EQ(base.length, 2.0f);
    EXPECT_TRUE(base.loop);
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Overlay.Blink"));

    // A layer that does not exist gives an empty info instead of an error. Its hash is 0, and even
    // the empty name does not match it.
    const AnimatorStateInfo missing = animator->GetCurrentStateInfo(2);
    EXPECT_EQ(missing.shortNameHash, 0);
    EXPECT_FALSE(missing.IsName(""));
    EXPECT_TRUE(animator->GetCurrentClipInfo(2).empty());
    EXPECT_EQ(animator->GetLayerIndex("Overlay"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
}

TEST_F(AnimatorPlaybackTest, PlayTakesEffectAtTheNextAnimationStepAndTheLatestRequestWins)
{
    Animator* animator = MakeAnimator();
    animator->Play("Long");
    animator->Play("Outro");
    // Still Idle, since the two requests are waiting for the step; Long is never entered.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));

    Step();
    const AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Outro"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorPlaybackTest, TimeAdvancesByTheDeltaOfItsUpdateModeTimesItsSpeed)
{
    struct Case {
        const char* name;
        AnimatorUpdateMode mode;
        float timeScale;
        float speed;
        float expected;  // normalised time of the 1 s state after two frames
    };
    // Two frames give 0.25 s. Normal mode multiplies this by the time scale, unscaled mode does
    // not, and speed applies in both: 0.25 x 0.5 = 0.125 with the scale at 0 in unscaled mode.
    const Case cases[] = {
        {"normal", AnimatorUpdateMode::Normal, 1.0f, 1.0f, 0.25f},
        {"normal, time scale 0", AnimatorUpdateMode::Normal, 0.0f, 1.0f, 0.0f},
        {"normal, half time scale", AnimatorUpdateMode::Normal, 0.5f, 1.0f, 0.125f},
        {"unscaled, time scale 0", AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f, 0.25f},
        {"unscaled, time scale 0, half speed", AnimatorUpdateMode::UnscaledTime, 0.0f, 0.5f, 0.125f},
        {"double speed", AnimatorUpdateMode::Normal, 1.0f, 2.0f, 0.5f},
        {"speed 0", AnimatorUpdateMode::UnscaledTime, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        Animator* animator = MakeAnimator(c.name);
        animator->SetUpdateMode(c.mode);
        animator->SetSpeed(c.speed);
        // Requested even in the frozen cases, where Long is still entered and then stays at 0: a
        // change of state needs no time to pass.
        animator->Play("Long");
        Step(2);
        const AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
        EXPECT_TRUE(info.IsName("Long"));
        EXPECT_FLOAT_EQ(info.normalizedTime, c.expected);
        Destroy(&animator->Owner());
    }
}

TEST_F(AnimatorPlaybackTest, NonLoopingStateCompletesOnceAndItsTimeKeepsGrowing)
{
    Animator* animator = MakeAnimator();
    animator->Play("Outro");
    Step(3);
    // Three frames: 0.375 / 0.5 = 0.75. The fourth reaches 1.0 exactly and completes.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.75f);
    EXPECT_TRUE(m_completions.empty());

    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(m_completions, std::vector<std::string>{"Popup/0/Outro"});

    // Time is not capped at 1: six frames give 0.75 / 0.5 = 1.5, and the state stays current after
    // its end.
    Step(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 1.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Outro"));
    EXPECT_EQ(m_completions.size(), 1u);
}

TEST_F(AnimatorPlaybackTest, LoopingStateCompletesOncePerUpdateThatFinishesACycle)
{
    Animator* animator = MakeAnimator();
    animator->Play("Spin");
    Step(4);  // 0.5 s of a 0.25 s loop: cycles end on frames 2 and 4
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 2.0f);
    EXPECT_EQ(m_completions.size(), 2u);

    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);  // a scaled frame is capped at 1/3 s
    Step(1, 1.0);  // four cycles in one update
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 6.0f);
    // The four cycles of the long frame add one Spin entry, not four. Blink has run 0.5 + 1.0 s by
    // then, passed the end of its 1 s cycle and follows, since layer 0 reports first.
    EXPECT_EQ(m_completions, (std::vector<std::string>{"Popup/0/Spin", "Popup/0/Spin", "Popup/0/Spin", "Popup/1/Blink"}));
}

TEST_F(AnimatorPlaybackTest, ZeroLengthClipIsOverAtItsFirstUpdateEvenWhenTimeIsFrozen)
{
    Time::SetTimeScale(0.0f);
    Animator* animator = MakeAnimator();
    animator->Play("Instant");
    Step();

    // A length of 0 cannot divide the time, so the state reads as complete, 1.0, at its first
    // update.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 1.0f);
    const std::vector<AnimatorClipInfo> clips = animator->GetCurrentClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clipName, "Instant");
    EXPECT_EQ(clips[0].length, 0.0f);
    EXPECT_EQ(m_completions, std::vector<std::string>{"Popup/0/Instant"});

    Step(3);
    EXPECT_EQ(m_completions.size(), 1u);
}

TEST_F(AnimatorPlaybackTest, StateWithoutClipReportsNoClipAndRunsAsOneSecond)
{
    Animator* animator = MakeAnimator();
    animator->Play("Empty");
    // The missing length counts as 1 s, so two frames read 0.25, while the clip list stays empty.
    Step(2);
    EXPECT_TRUE(animator->GetCurrentClipInfo(0).empty());
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).length, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorPlaybackTest, PlayWithoutTimeKeepsTheCurrentStateAndWithATimeRestartsIt)
{
    Animator* animator = MakeAnimator();
    animator->Play("Long");
    Step(2);

    animator->Play("Long");
    Step();
    // Asking again for the current state without a time leaves it running: 0.25 goes on to 0.375.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.375f);

    // An explicit time, even 0, restarts the state; the frame then adds 0.125.
    animator->Play("Long", 0, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f);

    // Layer -1 leaves the layer to be found from the state's name. The start at 0.5 plus one frame
    // gives 0.625.
    animator->Play("Long", -1, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.625f);

    // A start of -3.0 acts as 0.
    animator->Play("Long", 0, -3.0f);
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f);
}

TEST_F(AnimatorPlaybackTest, RequestsForUnknownStatesOrTheWrongLayerAreIgnored)
{
    Animator* animator = MakeAnimator();
    EXPECT_TRUE(animator->HasState(0, "Outro"));
    EXPECT_FALSE(animator->HasState(0, "Blink"));
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Blink")));
    EXPECT_FALSE(animator->HasState(7, "Blink"));

    animator->Play("Missing");
    // Flash exists on layer 1, but naming layer 0 limits the search to it, so the request is
    // dropped.
    animator->Play("Flash", 0);
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Blink"));

    animator->Play("Flash");
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Flash"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorPlaybackTest, LayersPlayIndependentlyAndOnlyUpperLayersTakeWeights)
{
    Animator* animator = MakeAnimator();
    animator->Play("Outro", 0);
    animator->Play("Flash", 1);
    Step(4);
    EXPECT_EQ(m_completions, (std::vector<std::string>{"Popup/0/Outro", "Popup/1/Flash"}));

    animator->SetLayerWeight(0, 0.25f);
    animator->SetLayerWeight(1, 3.0f);
    // The base layer keeps full weight after being set to 0.25, while the upper layer's 3.0 is cut
    // to 1.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorPlaybackTest, CrossFadeLastsTheGivenLengthsOfTheSourceState)
{
    Animator* animator = MakeAnimator();
    animator->CrossFade("Long", 0.25f);  // a quarter of the 2 s source: 0.5 s
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Long"));
    // After 0.125 of 0.5 s the fade is a quarter done, so the weights below are 0.75 and 0.25. The
    // destination already runs during the fade: 0.125 of its own 1 s.
    EXPECT_FLOAT_EQ(animator->GetNextStateInfo(0).normalizedTime, 0.125f);
    ASSERT_EQ(animator->GetCurrentClipInfo(0).size(), 1u);
    EXPECT_FLOAT_EQ(animator->GetCurrentClipInfo(0)[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetNextClipInfo(0)[0].weight, 0.25f);

    Step(2);
    EXPECT_TRUE(animator->IsInTransition(0));
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Long"));
    // The destination keeps the time gathered during the fade, four frames or 0.5 s, and the next
    // state is empty again.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(animator->GetNextStateInfo(0).shortNameHash, 0);
    EXPECT_TRUE(animator->GetNextClipInfo(0).empty());
}

TEST_F(AnimatorPlaybackTest, CrossFadeInFixedTimeUsesSecondsForDurationAndOffset)
{
    Animator* animator = MakeAnimator();
    animator->CrossFadeInFixedTime("Long", 0.25f, -1, 0.5f);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetNextStateInfo(0).normalizedTime, 0.625f);
    Step();
    // Two frames end the fade. As a share of the 2 s source, 0.25 would have taken four.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorPlaybackTest, CrossFadeWithoutDurationJumpsLikePlay)
{
    Animator* animator = MakeAnimator();
    animator->CrossFade("Long", 0.0f, -1, 0.5f);
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Long"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.625f);
}

TEST_F(AnimatorPlaybackTest, CrossFadeIsFrozenByTimeScaleZeroUnlessUnscaled)
{
    Animator* animator = MakeAnimator();
    Time::SetTimeScale(0.0f);
    animator->CrossFadeInFixedTime("Outro", 0.25f);
    Step(10);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextStateInfo(0).normalizedTime, 0.0f);

    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Step(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Outro"));
}

TEST_F(AnimatorPlaybackTest, ANewCrossFadeReplacesTheDestinationAndRestartsTheFade)
{
    Animator* animator = MakeAnimator();
    animator->CrossFadeInFixedTime("Long", 0.5f);
    Step(2);
    animator->CrossFadeInFixedTime("Outro", 0.25f);
    // Long was half faded in and is discarded. Idle is still the source, and the fade begins anew:
    // with the old 0.25 s kept, it would have ended on this frame.
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Outro"));
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Outro"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorPlaybackTest, StateInfoAnswersForTags)
{
    Animator* animator = MakeAnimator();
    animator->Play("Long");
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Exit"));
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsTag("Enter"));
    // Blink has no tag, and asking for the empty tag does not match that either.
    EXPECT_FALSE(animator->GetCurrentStateInfo(1).IsTag(""));
}

}
}
