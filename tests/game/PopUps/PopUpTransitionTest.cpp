/*
 * Checks the full-screen fade that hides a scene change: FadeIn stops the time and switches the
 * main camera off, FadeOut gives both back, and the pop-up then destroys itself. Each test shows a
 * fade on a PopUpRig and steps frames until a callback has run or the fade is gone. Since the time
 * scale and the camera are shared by the whole game, most of the checks are that they come back,
 * also when a second fade takes over, the animator is missing or the fade is destroyed early.
 */
#include "game/PopUps/PopUpTransition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpBase.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "tests/core/UI/PopUpTestRig.h"

namespace
{

using PopUpTest::PopUpRig;
using QVCore::UI::PopUpBase;

// Template with the pop-up component but no animator, for the case where there is no animation
// whose end could trigger the callbacks.
constexpr const char* NO_ANIMATOR_PATH = "Test/TransitionWithoutAnimator";
// Frames of one fade state at the rig's 60 frames per second, with a little slack.
constexpr int FADE_FRAMES = static_cast<int>(PopUpTransition::FADE_SECONDS * 60.0f) + 4;

// Hands the rig a function that registers both templates, the regular one and the one without an
// animator, so a test picks between them by path alone.
PopUpRig::Options TransitionOptions()
{
    PopUpRig::Options options;
    options.registerTemplates = [] {
        PopUpTransition::RegisterTemplate();
        Platform::Resources::RegisterTemplate(NO_ANIMATOR_PATH, [](Platform::SceneObject& root) {
            root.AddComponent<PopUpTransition>();
        });
    };
    return options;
}

// The tag is what makes Camera::Main() find this camera; the fade has no other link to it.
Platform::Camera* MakeMainCamera()
{
    Platform::SceneObject* object = Platform::SceneObject::Create("MainCamera");
    object->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
    return object->AddComponent<Platform::Camera>();
}

PopUpTransition* Show(const char* path = PopUpTransition::TEMPLATE_PATH)
{
    return PopUpBase::ShowPopup<PopUpTransition>(path, {});
}

TEST(PopUpTransitionTest, TimeStandsStillAndTheCameraIsOffFromFadeInUntilFadeOut)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<Platform::Camera> camera(MakeMainCamera());
    // A Ref turns false once its object is destroyed, which lets the tests wait for the end of the
    // fade without touching a dangling pointer.
    const Platform::Ref<PopUpTransition> fade(Show());
    ASSERT_TRUE(fade);
    EXPECT_EQ(PopUpTransition::Instance(), fade.Get());

    int covered = 0;
    fade->FadeIn([&covered] { ++covered; });
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(Platform::Camera::Main(), nullptr);
    // "Intro" runs in real time, under the paused game.
    ASSERT_TRUE(rig.StepUntil([&covered] { return covered > 0; }, FADE_FRAMES));
    // Waits another full fade after the cover. The callback must not run a second time, and the
    // fade must not uncover on its own before FadeOut is called.
    rig.Step(FADE_FRAMES);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f) << "held while it covers";
    EXPECT_FALSE(camera->IsEnabled());

    int finished = 0;
    fade->FadeOut([&finished] { ++finished; });
    // Time and camera are back as soon as FadeOut is called, before a frame is stepped, so the
    // game already runs and renders under the fading cover.
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(camera->IsEnabled());
    ASSERT_TRUE(rig.StepUntil([&fade] { return !fade; }, FADE_FRAMES + 2));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(PopUpTransition::Instance(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

// The newer fade starts when the camera is already off, so it cannot learn from the camera's state
// alone that it has one to switch back on. It has to take that duty over from the older fade.
TEST(PopUpTransitionTest, ANewFadeClosesTheOpenOneAndBringsItsCameraBackAtItsOwnFadeOut)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<Platform::Camera> camera(MakeMainCamera());
    const Platform::Ref<PopUpTransition> older(Show());
    ASSERT_TRUE(older);
    older->FadeIn({});
    ASSERT_FALSE(camera->IsEnabled());

    const Platform::Ref<PopUpTransition> newer(Show());
    ASSERT_TRUE(newer);
    EXPECT_EQ(PopUpTransition::Instance(), newer.Get());
    EXPECT_TRUE(older->IsClosing());
    int covered = 0;
    newer->FadeIn([&covered] { ++covered; });
    // The older fade is destroyed while the newer one is still covering. Its clean-up must neither
    // clear Instance() nor set the time running.
    ASSERT_TRUE(rig.StepUntil([&older] { return !older; }, FADE_FRAMES + 2));
    EXPECT_EQ(PopUpTransition::Instance(), newer.Get()) << "the older one's destruction keeps the newer one";
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(rig.StepUntil([&covered] { return covered > 0; }, FADE_FRAMES));

    newer->FadeOut({});
    EXPECT_TRUE(camera->IsEnabled()) << "the camera the older fade switched off";
    ASSERT_TRUE(rig.StepUntil([&newer] { return !newer; }, FADE_FRAMES + 2));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST(PopUpTransitionTest, TheBackButtonDoesNotCloseAFadeThatALoadWaitsFor)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<PopUpTransition> fade(Show());
    ASSERT_TRUE(fade);
    int covered = 0;
    fade->FadeIn([&covered] { ++covered; });
    // Sent while the fade is still closing in. If back closed it here, the covered callback that a
    // load waits for might never come.
    QVCore::Events::CoreEvents::SendSystemBackPressedEvent();
    EXPECT_FALSE(fade->IsClosing());
    ASSERT_TRUE(rig.StepUntil([&covered] { return covered > 0; }, FADE_FRAMES));
    EXPECT_TRUE(fade);
}

TEST(PopUpTransitionTest, ConfigRunsCoveredThenFinishedThenTheFadeGoes)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<PopUpTransition> fade(Show());
    ASSERT_TRUE(fade);
    std::vector<std::string> calls;
    // Records the animation playing at the moment of the callback, so the expected "Intro covered"
    // proves that it came from the fade-in and not from the fade-out.
    fade->Config([&calls, &fade] { calls.push_back(fade->GetAnimator()->GetCurrentAnim() + " covered"); },
                 [&calls] { calls.push_back("finished"); });
    rig.Step(FADE_FRAMES / 2);
    EXPECT_TRUE(calls.empty());
    // Config runs both halves by itself, so the limit is two fades and a few frames of slack.
    ASSERT_TRUE(rig.StepUntil([&fade] { return !fade; }, FADE_FRAMES * 2 + 4));
    EXPECT_EQ(calls, (std::vector<std::string>{"Intro covered", "finished"}));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "the plain fade leaves the time scale alone";
}

TEST(PopUpTransitionTest, AFadeThatCannotAnimateNeverLeavesTheGameFrozen)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<Platform::Camera> camera(MakeMainCamera());
    const Platform::Ref<PopUpTransition> fade(Show(NO_ANIMATOR_PATH));
    ASSERT_TRUE(fade);
    int covered = 0;
    fade->FadeIn([&covered] { ++covered; });
    // Checked before any frame is stepped: without an animator the callback has to run inside
    // FadeIn itself, and likewise inside FadeOut below.
    EXPECT_EQ(covered, 1) << "nothing to wait for";
    int finished = 0;
    fade->FadeOut([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(camera->IsEnabled());
    rig.Step();
    EXPECT_FALSE(fade);
}

TEST(PopUpTransitionTest, DestroyedWhileCoveringItGivesBackTimeAndCamera)
{
    PopUpRig rig(TransitionOptions());
    const Platform::Ref<Platform::Camera> camera(MakeMainCamera());
    const Platform::Ref<PopUpTransition> fade(Show());
    ASSERT_TRUE(fade);
    fade->FadeIn({});
    rig.Step(2);
    // Removes the fade from outside, without FadeOut. Time and camera then have to be restored by
    // its destruction, which is complete after the next step.
    Platform::Destroy(&fade->Owner());
    rig.Step();
    EXPECT_FALSE(fade);
    EXPECT_EQ(PopUpTransition::Instance(), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(camera->IsEnabled());
}

}
