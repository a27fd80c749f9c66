/*
 * Checks how a capture scene answers a finger: its content plays while the finger is held, slows
 * to a stop when it lifts, and a completion screen comes up when the timeline signals the end.
 * BuildCaptureScene lays the scene out in code and CaptureScene loads it into a fresh application,
 * turning Hold and Lift into queued input followed by one frame. The tests then step a counted
 * number of frames and read the scene's parts back through the static finders. The time scale and
 * the pressed flag are reached through static calls, so the destructor puts both back.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "core/UI/UIAnimator.h"
#include "core/UI/UITemplateKit.h"
#include "game/Capture/CPIAnimationPlayer.h"
#include "game/Capture/CPICanvas.h"
#include "game/Capture/CPICompletedEvent.h"
#include "game/Capture/CPIFTUE.h"
#include "gameplay/Utils/TouchArea.h"
#include "platform/animation/VideoClip.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDriver.h"
#include "support/TestApp.h"

namespace
{

using QVCore::UI::UITemplateKit;
using QVGameplay::TouchArea;

constexpr const char* SCENE_NAME = "Tests/AdvertCapture";
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Half of the 1080 by 1920 resolution that CaptureScene sets; the two must change together or the
// finger no longer lands in the middle.
constexpr glm::vec2 SCREEN_CENTRE{540.0f, 960.0f};
// The scene's timeline raises the completion when it reaches this time.
constexpr double COMPLETION_SECONDS = 3.0;

struct SceneSetUp
{
    // Length of a ramp in seconds. The default is 30 frames at FRAME_SECONDS, and the step counts
    // in the tests (14 for about the middle, 35 or 40 for past the end) are chosen for it.
    float playStopTime = 0.5f;
    bool withTimeline = true;
};

// A capture scene as a designer would lay it out: a full-screen touch area, the hint with its two
// states, the completion screen with its continue button, and content under one root: a looping
// animator, a timeline whose signal ends the capture, a video, and an inactive child whose
// animator is no part of the capture.
void BuildCaptureScene(Platform::Scene scene, const SceneSetUp& setUp)
{
    Platform::SceneObject* content = Platform::SceneObject::Create("Content", scene);
    UITemplateKit::AddAnimator(*Platform::SceneObject::Create("Truck", content), {"Drive"}, {1.0f});
    Platform::SceneObject* hidden = Platform::SceneObject::Create("Hidden", content);
    // Switched off before its animator is added, so the animator is never active in the scene.
    hidden->SetActive(false);
    UITemplateKit::AddAnimator(*hidden, {"Idle"}, {1.0f});
    if (setUp.withTimeline)
    {
        Platform::SceneObject* director = Platform::SceneObject::Create("Director", content);
        auto* timeline = director->AddComponent<Platform::TimelinePlayer>();
        // The timeline must stand until the first press starts it; the tests read Stopped as proof
        // that no press has come yet.
        timeline->SetPlayOnAwake(false);
        // Well past the signal at 3 seconds, so the capture ends through the signal and not
        // because the timeline ran out.
        timeline->SetDuration(10.0);
        timeline->AddSignal({COMPLETION_SECONDS, CPICompletedEvent::TRIGGER_MESSAGE, ""});
        // The receiver sits on the same object as the timeline that raises its TRIGGER_MESSAGE.
        director->AddComponent<CPICompletedEvent>();
    }
    auto* video = Platform::SceneObject::Create("Video", content)->AddComponent<Platform::VideoPlayer>();
    video->SetClip(std::make_shared<Platform::VideoClip>("Footage", 64, 64, 30.0, 300));

    Platform::SceneObject* canvasObject = Platform::SceneObject::Create("Canvas", scene);
    // Kept off until the touch area, the hint and the completion screen exist, so that CPICanvas
    // is switched on with its completion screen already set.
    canvasObject->SetActive(false);
    canvasObject->AddComponent<Platform::Canvas>();
    UITemplateKit::MakeBlocker(*canvasObject, "TouchArea")->Owner().AddComponent<TouchArea>();
    Platform::SceneObject* hint = Platform::SceneObject::Create("Hint", canvasObject);
    UITemplateKit::AddAnimator(*hint, {CPIFTUE::ANIM_CPI_FTUE_IN, CPIFTUE::ANIM_CPI_FTUE_OUT}, {0.3f, 0.3f});
    hint->AddComponent<CPIFTUE>();
    Platform::SceneObject* complete = Platform::SceneObject::Create("CompleteScreen", canvasObject);
    auto* screen = complete->AddComponent<CPILevelCompleteScreen>();
    // The button's callback keeps a Ref and asks it for the live screen at each press; if that
    // yields null, the press does nothing.
    Platform::Ref<CPILevelCompleteScreen> pressed(screen);
    UITemplateKit::MakeButton(*complete, "ContinueButton", {0.0f, -700.0f}, {400.0f, 150.0f}, "Continue", [pressed] {
        if (CPILevelCompleteScreen* live = pressed.Get())
        {
            live->PressedContinue();
        }
    });
    canvasObject->AddComponent<CPICanvas>()->SetLevelCompleteScreen(complete);
    canvasObject->SetActive(true);

    Platform::SceneObject* playerObject = Platform::SceneObject::Create("AnimationPlayer", scene);
    // Off while the roots and the stop time are set, then switched on with both in place. The
    // content is already built by then, which matters because the player gathers its animators,
    // timelines and videos from the roots at creation.
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<CPIAnimationPlayer>();
    player->SetRoots({content});
    player->SetPlayStopTime(setUp.playStopTime);
    playerObject->SetActive(true);
}

// One application with the capture scene loaded; a finger is held and lifted over the touch area.
class CaptureScene
{
public:
    explicit CaptureScene(SceneSetUp setUp = {})
    {
        m_app->Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        // The set-up is captured by value because the builder runs again when the scene is
        // reloaded, long after the constructor's parameter has gone.
        Platform::SceneManager::RegisterScene(SCENE_NAME,
                                              [setUp](Platform::Scene scene) { BuildCaptureScene(scene, setUp); });
        EXPECT_TRUE(Platform::SceneManager::LoadScene(SCENE_NAME));
        Step();
    }

    // Runs before m_app is destroyed, so Lift can still queue input and step a frame. The time
    // scale goes back to 1 because tests leave it at 0 or 0.8.
    ~CaptureScene()
    {
        // The pressed flag is shared by every touch area; no test hands a held finger on.
        if (TouchArea::IsPressed())
        {
            Lift();
        }
        EXPECT_FALSE(TouchArea::IsPressed());
        Platform::Time::SetTimeScale(1.0f);
    }

    void Step(int frames = 1) { m_app.Step(frames, FRAME_SECONDS); }
    // The press is only queued until a frame runs, so the step belongs to it. That frame counts
    // towards any ramp: Hold followed by Step(14) is 15 frames.
    void Hold()
    {
        m_app->Service<Platform::InputService>().QueueDown(SCREEN_CENTRE);
        Step();
    }
    void Lift()
    {
        m_app->Service<Platform::InputService>().QueueUp(SCREEN_CENTRE);
        Step();
    }
    Platform::UiDriver Driver() { return Platform::UiDriver(m_app.App(), FRAME_SECONDS); }

    // The scene's parts, found again after every reload.
    static CPIAnimationPlayer& Player() { return *Platform::SceneManager::FindFirst<CPIAnimationPlayer>(true); }
    static Platform::Animator& Truck()
    {
        return *Platform::SceneObject::Find("Truck")->GetComponent<Platform::Animator>();
    }
    // Reached through its active parent, since the object itself is switched off.
    static Platform::Animator& HiddenAnimator()
    {
        return *Platform::SceneObject::Find("Content")->FindChild("Hidden")->GetComponent<Platform::Animator>();
    }
    // Gives a pointer where its neighbours give references, because a scene can be built without a
    // timeline.
    static Platform::TimelinePlayer* Timeline()
    {
        return Platform::SceneManager::FindFirst<Platform::TimelinePlayer>();
    }
    static Platform::VideoPlayer& Video() { return *Platform::SceneManager::FindFirst<Platform::VideoPlayer>(); }
    static Platform::SceneObject& Hint() { return *Platform::SceneObject::Find("Canvas")->FindChild("Hint"); }
    static std::string HintState() { return Hint().GetComponent<QVCore::UI::UIAnimator>()->GetCurrentAnim(); }
    // Reads the screen's own active flag, whatever the state of the canvas above it.
    static bool CompleteScreenShown()
    {
        return Platform::SceneObject::Find("Canvas")->FindChild("CompleteScreen")->IsActiveSelf();
    }

private:
    TestSupport::TestApp m_app;
};

TEST(CaptureSceneTest, CreationGathersTheActiveContentAndHoldsItStill)
{
    CaptureScene capture;
    CPIAnimationPlayer& player = CaptureScene::Player();
    // The hint has an animator too, but it hangs under the canvas and not under the content root,
    // so the truck's is the only one counted.
    EXPECT_EQ(player.AnimatorCount(), 1u) << "the inactive child's animator is not gathered";
    EXPECT_EQ(player.DirectorCount(), 1u);
    EXPECT_EQ(player.VideoCount(), 1u);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
    // Still at its normal speed of 1, while the gathered animator was set to 0.
    EXPECT_FLOAT_EQ(CaptureScene::HiddenAnimator().Speed(), 1.0f);
    EXPECT_EQ(CaptureScene::Timeline()->State(), Platform::TimelineState::Stopped);
    EXPECT_FALSE(CaptureScene::Video().IsPlaying());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(player.HasPlayed());
    EXPECT_TRUE(player.ReactsToTouch());
    EXPECT_FALSE(CaptureScene::CompleteScreenShown());
}

TEST(CaptureSceneTest, ContentPlaysWhileAFingerIsHeldAndSlowsToAStopWhenLifted)
{
    CaptureScene capture;
    capture.Hold();
    // The first press starts the timeline at full time scale while the animator ramps up from 0.
    EXPECT_EQ(CaptureScene::Timeline()->State(), Platform::TimelineState::Playing);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    // One frame into a ramp of 30, so the speed has barely left 0.
    EXPECT_LT(CaptureScene::Truck().Speed(), 0.1f);
    // With the frame inside Hold this makes 15 of 30 frames, about the middle of the ramp; the 20
    // that follow take it to 35, past the end.
    capture.Step(14);
    EXPECT_GT(CaptureScene::Truck().Speed(), 0.3f);
    EXPECT_LT(CaptureScene::Truck().Speed(), 0.7f);
    capture.Step(20);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
    EXPECT_TRUE(CaptureScene::Video().IsPlaying());

    capture.Lift();
    EXPECT_TRUE(CaptureScene::Video().IsPaused()) << "videos pause at once";
    // Lifting ramps the time scale down together with the animator speed, so both are near the
    // middle after 15 frames.
    capture.Step(14);
    EXPECT_GT(Platform::Time::TimeScale(), 0.3f);
    EXPECT_LT(Platform::Time::TimeScale(), 0.7f);
    capture.Step(20);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    const double stoppedAt = CaptureScene::Timeline()->Time();
    capture.Step(30);
    EXPECT_DOUBLE_EQ(CaptureScene::Timeline()->Time(), stoppedAt) << "the timeline stands with the time scale";

    // Later presses resume the timeline through the time scale instead of restarting it.
    capture.Hold();
    // The time scale starts at 0 here, so a ramp counted in scaled time would never move. It has
    // to advance on unscaled time to reach 1 within these 41 frames.
    capture.Step(40);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
    EXPECT_GT(CaptureScene::Timeline()->Time(), stoppedAt);
    EXPECT_TRUE(CaptureScene::Video().IsPlaying());
}

// The state is read one frame after each touch has been delivered, which gives the hint time to
// change its animation.
TEST(CaptureSceneTest, TheHintShowsWhileNoFingerIsDown)
{
    CaptureScene capture;
    capture.Step();
    EXPECT_EQ(CaptureScene::HintState(), CPIFTUE::ANIM_CPI_FTUE_IN);
    capture.Hold();
    capture.Step();
    EXPECT_EQ(CaptureScene::HintState(), CPIFTUE::ANIM_CPI_FTUE_OUT);
    capture.Lift();
    capture.Step();
    EXPECT_EQ(CaptureScene::HintState(), CPIFTUE::ANIM_CPI_FTUE_IN);
}

TEST(CaptureSceneTest, TheCompletionStopsTheReactionToTouchAndContinueStartsOver)
{
    CaptureScene capture;
    capture.Hold();
    // The division gives about 180 frames and the cast drops any fraction; the two extra frames
    // make sure the timeline has passed the signal at 3 seconds.
    const int frames = static_cast<int>(COMPLETION_SECONDS / FRAME_SECONDS) + 2;
    capture.Step(frames);
    // Asserted rather than expected, since everything below is only meaningful once the capture
    // has ended. The finger is still down at this point.
    ASSERT_FALSE(CaptureScene::Player().ReactsToTouch()) << "the timeline's signal ends the capture";
    EXPECT_FALSE(CaptureScene::Hint().IsActiveSelf());
    EXPECT_TRUE(CaptureScene::CompleteScreenShown());

    // The content keeps its state: lifting and pressing again change nothing.
    capture.Lift();
    capture.Step(40);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(CaptureScene::Video().IsPlaying());
    // A whole new touch after the end, to show that not just the release of the old finger is
    // ignored.
    capture.Hold();
    capture.Lift();
    capture.Step(40);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
    EXPECT_FALSE(CaptureScene::Hint().IsActiveSelf());

    EXPECT_EQ(capture.Driver().PressByName("ContinueButton"), Platform::UiDriver::PressResult::Pressed);
    capture.Step();
    // Continue loads the scene anew, so the parts must be looked up again; references taken before
    // the press would point into the old scene.
    CPIAnimationPlayer& again = CaptureScene::Player();
    EXPECT_TRUE(again.ReactsToTouch());
    EXPECT_FALSE(again.HasPlayed());
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
    EXPECT_EQ(CaptureScene::Timeline()->State(), Platform::TimelineState::Stopped);
    EXPECT_TRUE(CaptureScene::Hint().IsActiveSelf());
    EXPECT_FALSE(CaptureScene::CompleteScreenShown());
    // The reload replaces the scene and does not add a second one beside it.
    EXPECT_EQ(Platform::SceneManager::SceneCount(), 1u);
}

TEST(CaptureSceneTest, AReleaseBeforeAnyPressLeavesTheTimeScaleAlone)
{
    CaptureScene capture;
    // Neither end of a ramp, so any write of 0 or 1 to the time scale would show.
    Platform::Time::SetTimeScale(0.8f);
    // Sent straight to the touch area, because lifting a finger that was never down would not be
    // an ordinary input sequence.
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f) << "the animators ramp down from 1";
    capture.Step(40);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
    EXPECT_TRUE(CaptureScene::Video().IsPaused());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.8f);
    EXPECT_EQ(CaptureScene::Timeline()->State(), Platform::TimelineState::Stopped);
}

TEST(CaptureSceneTest, WithoutATimelineTheTimeScaleIsNeverChanged)
{
    CaptureScene capture({.withTimeline = false});
    Platform::Time::SetTimeScale(0.8f);
    // The second round matters: a first press and later presses are handled differently, and
    // neither may touch the time scale without a timeline.
    for (int round = 0; round < 2; ++round)
    {
        capture.Hold();
        capture.Step(40);
        EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
        capture.Lift();
        capture.Step(40);
        EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.8f);
    }
}

// No frames are stepped here beyond the single one inside each Hold or Lift, so a ramp of any
// length would be caught partway.
TEST(CaptureSceneTest, WithAStopTimeOfZeroEveryChangeIsImmediate)
{
    CaptureScene capture({.playStopTime = 0.0f});
    capture.Hold();
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
    capture.Lift();
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 0.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    capture.Hold();
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), 1.0f);
}

// Quick presses and releases leave ramps running side by side; the last to end decides.
TEST(CaptureSceneTest, OverlappingRampsEndOnTheValueOfTheLastToEnd)
{
    struct Case
    {
        int touches;  // alternating down and up, 5 frames apart, starting with a press
        float end;
    };
    // Three touches begin ramps at about frames 0, 5 and 10; the last one is a press and ends
    // last, near frame 40, so all settles at 1. A fourth touch, a release at about frame 15, ends
    // later still and leaves 0.
    for (const Case& c : {Case{3, 1.0f}, Case{4, 0.0f}})
    {
        SCOPED_TRACE(c.touches);
        CaptureScene capture;
        for (int touch = 0; touch < c.touches; ++touch)
        {
            if (touch % 2 == 0)
            {
                capture.Hold();
            }
            else
            {
                capture.Lift();
            }
            capture.Step(4);
        }
        // Now 17 frames after the first touch, or 22 with four touches. Even the first ramp of 30
        // frames is unfinished, so the speed must lie strictly between the ends.
        capture.Step(2);
        const float midway = CaptureScene::Truck().Speed();
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);
        // Outlasts every ramp still running, so the value read next is final.
        capture.Step(60);
        EXPECT_FLOAT_EQ(CaptureScene::Truck().Speed(), c.end);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), c.end);
    }
}

}
