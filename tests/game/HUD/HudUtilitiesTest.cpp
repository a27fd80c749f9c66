/*
 * Checks small HUD helpers one at a time in a bare test app: a label that follows a world object,
 * a panel that turns with the main camera, an enabler that waits some frames, and a relay that
 * passes event names on. HudRig supplies the app, a canvas and, where wanted, a camera. The tests
 * build their objects on top of it, step whole frames and read the outcome from transforms, active
 * flags or recorded names.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "core/UI/ScreenManager.h"
#include "core/Utils/CanvasPositioningExtensions.h"
#include "game/HUD/DelayedObjectEnabler.h"
#include "game/HUD/EventPropagator.h"
#include "game/HUD/FaceCameraUI.h"
#include "game/HUD/UIFollowWorldSpaceObject.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/TestApp.h"

namespace
{

using QVCore::Utils::CanvasPositioningExtensions;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A portrait screen with a root canvas and, unless told otherwise, a main camera at the origin
// looking along +z.
class HudRig
{
public:
    // The app member is fully built before this body runs, so the service and the scene objects
    // created here have an app to belong to.
    explicit HudRig(bool withCamera = true)
    {
        m_app->Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        Platform::SceneObject* canvasObject = Platform::SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Platform::Canvas>();
        if (withCamera)
        {
            AddCamera();
        }
    }

    // Public so that a test can start without a camera and add one later.
    Platform::Camera* AddCamera()
    {
        Platform::SceneObject* object = Platform::SceneObject::Create("Camera");
        object->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        return object->AddComponent<Platform::Camera>();
    }

    void Step(int frames = 1) { m_app.Step(frames, FRAME_SECONDS); }

    Platform::Canvas* canvas = nullptr;

private:
    TestSupport::TestApp m_app;
};

// A follower under the canvas, over a target at `position`, with the given canvas (null: the
// screen manager's) and offset.
UIFollowWorldSpaceObject* MakeFollower(Platform::SceneObject* target, Platform::Canvas* canvas, glm::vec2 offset)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Label");
    // Kept inactive until the target, canvas and offset are set, so the component does not start
    // half configured.
    object->SetActive(false);
    auto* follower = object->AddComponent<UIFollowWorldSpaceObject>();
    follower->SetTarget(target != nullptr ? &target->GetTransform() : nullptr);
    follower->SetCanvas(canvas);
    follower->SetOffset(offset);
    object->SetActive(true);
    return follower;
}

// Allows x and y a thousandth of a unit for rounding in the projection. The z must be zero
// whatever z the caller passes in.
void ExpectPosition(const UIFollowWorldSpaceObject& follower, glm::vec3 expected)
{
    const glm::vec3 actual = follower.GetTransform().LocalPosition();
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(actual.z, 0.0f);
}

// While following is on and the target exists, each step puts the follower at the target's canvas
// position plus the offset. The test takes these conditions away one after the other.
TEST(HudUtilitiesTest, AFollowerSitsOverItsTargetPlusTheOffsetAndFollowsItEachFrame)
{
    HudRig rig;
    Platform::SceneObject* target = Platform::SceneObject::Create("Target");
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    const glm::vec2 offset{30.0f, -12.0f};
    UIFollowWorldSpaceObject* follower = MakeFollower(target, rig.canvas, offset);
    rig.Step();
    // The camera looks straight at the target: the canvas centre, plus the offset.
    ExpectPosition(*follower, {30.0f, -12.0f, 0.0f});

    const glm::vec3 moved{2.0f, 3.0f, 10.0f};
    target->GetTransform().SetPosition(moved);
    rig.Step();
    // The expected point comes from the shared projection helper, so this checks that the follower
    // agrees with the helper, not that the projection itself is right.
    const glm::vec3 onCanvas =
        CanvasPositioningExtensions::WorldToCanvasPosition(*rig.canvas, moved, Platform::Camera::Main());
    // Makes sure the projected point left the centre on both axes; a projection stuck at zero
    // could otherwise pass.
    ASSERT_GT(onCanvas.x, 1.0f);
    ASSERT_GT(onCanvas.y, 1.0f);
    ExpectPosition(*follower, {onCanvas.x + offset.x, onCanvas.y + offset.y, 0.0f});

    // With following off, or once the target is gone, it stays where it was.
    follower->SetFollow(false);
    target->GetTransform().SetPosition({-4.0f, 0.0f, 10.0f});
    rig.Step();
    ExpectPosition(*follower, {onCanvas.x + offset.x, onCanvas.y + offset.y, 0.0f});
    // Following goes back on before the target is destroyed, so that staying put is down to the
    // missing target and not to the switch.
    follower->SetFollow(true);
    Platform::DestroyNow(target);
    rig.Step();
    ExpectPosition(*follower, {onCanvas.x + offset.x, onCanvas.y + offset.y, 0.0f});
}

// Both followers are given a null canvas. The first is stepped before a screen manager exists and
// stays at zero. The second is made once a manager has a root canvas, and as the target sits at
// the canvas centre it lands exactly on its offset of 5, 5.
TEST(HudUtilitiesTest, AFollowerWithoutACanvasTakesTheScreenManagersRootCanvas)
{
    HudRig rig;
    Platform::SceneObject* target = Platform::SceneObject::Create("Target");
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    UIFollowWorldSpaceObject* orphan = MakeFollower(target, nullptr, {5.0f, 5.0f});
    rig.Step();
    ExpectPosition(*orphan, {0.0f, 0.0f, 0.0f});  // no canvas anywhere: left alone

    auto* screens = Platform::SceneObject::Create("Screens")->AddComponent<QVUserInterface::ScreenManager>();
    screens->SetRootCanvas(rig.canvas);
    UIFollowWorldSpaceObject* follower = MakeFollower(target, nullptr, {5.0f, 5.0f});
    rig.Step();
    ExpectPosition(*follower, {5.0f, 5.0f, 0.0f});
}

// Finding a camera and turning with it take separate frames: the step that finds it leaves the
// panel alone, and the next one turns it. Once the camera is known, a further turn is matched
// within one step.
TEST(HudUtilitiesTest, AFacingUITurnsWithTheMainCameraAndWaitsForOneToAppear)
{
    HudRig rig(false);
    Platform::SceneObject* panel = Platform::SceneObject::Create("WorldPanel");
    panel->AddComponent<FaceCameraUI>();
    const glm::vec3 before = panel->GetTransform().Forward();
    rig.Step(2);
    EXPECT_EQ(panel->GetTransform().Forward(), before) << "no camera: nothing turns";

    Platform::Camera* camera = rig.AddCamera();
    camera->GetTransform().SetEulerAngles({20.0f, 135.0f, 0.0f});
    rig.Step();
    EXPECT_EQ(panel->GetTransform().Forward(), before) << "the frame that finds the camera turns nothing";
    rig.Step();
    // The distance between the two directions is near zero when they are parallel, so the panel
    // looks the same way as the camera instead of back towards it.
    EXPECT_LT(glm::distance(panel->GetTransform().Forward(), camera->GetTransform().Forward()), 1e-5f);

    camera->GetTransform().SetEulerAngles({-10.0f, 30.0f, 0.0f});
    rig.Step();
    EXPECT_LT(glm::distance(panel->GetTransform().Forward(), camera->GetTransform().Forward()), 1e-5f);
}

// An enabler of `later` after `delayFrames`, created (and so started) at once.
DelayedObjectEnabler* MakeEnabler(int delayFrames, Platform::SceneObject* later)
{
    Platform::SceneObject* object = Platform::SceneObject::Create("Enabler");
    // Activation starts the enabler, so the delay and the object have to be in place before it.
    object->SetActive(false);
    auto* enabler = object->AddComponent<DelayedObjectEnabler>();
    enabler->SetDelayFrames(delayFrames);
    enabler->SetObjectToEnable(later);
    object->SetActive(true);
    return enabler;
}

// With a delay of 3 the object is still off before each of the three steps and on after the last.
// With a delay of 0 the loop does not run at all, so the object must already be on when
// MakeEnabler returns.
TEST(HudUtilitiesTest, ADelayedEnablerActivatesItsObjectAfterItsFrames)
{
    struct Case
    {
        int delayFrames;
        int framesUntilActive;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 0}})
    {
        SCOPED_TRACE(c.delayFrames);
        HudRig rig;
        Platform::SceneObject* later = Platform::SceneObject::Create("Later");
        later->SetActive(false);
        MakeEnabler(c.delayFrames, later);
        for (int frame = 0; frame < c.framesUntilActive; ++frame)
        {
            EXPECT_FALSE(later->IsActiveSelf()) << "frame " << frame;
            rig.Step();
        }
        EXPECT_TRUE(later->IsActiveSelf());
    }
}

// Destroying the enabler must cancel its pending delay. Four steps go well past the two after
// which the object would have come on.
TEST(HudUtilitiesTest, ADelayedEnablerDestroyedFirstLeavesItsObjectOff)
{
    HudRig rig;
    Platform::SceneObject* later = Platform::SceneObject::Create("Later");
    later->SetActive(false);
    Platform::DestroyNow(&MakeEnabler(2, later)->Owner());
    rig.Step(4);
    EXPECT_FALSE(later->IsActiveSelf());
}

// Three ways in lead to one event, and the names must arrive in the order they were set off: a
// direct call, a message addressed by object name, then a timeline signal.
TEST(HudUtilitiesTest, AnEventPropagatorRelaysNamesFromCallsMessagesAndTimelineSignals)
{
    HudRig rig;
    Platform::SceneObject* object = Platform::SceneObject::Create("Relay");
    auto* relay = object->AddComponent<EventPropagator>();
    auto* timeline = object->AddComponent<Platform::TimelinePlayer>();
    // Keeps the timeline still until Play is called, so its signal cannot come early.
    timeline->SetPlayOnAwake(false);
    timeline->SetDuration(1.0);
    timeline->AddSignal({0.5, EventPropagator::PROPAGATE_MESSAGE, "Signal"});
    std::vector<std::string> relayed;
    Platform::EventConnection connection =
        relay->PropagatedEvent().Connect([&relayed](const std::string& name) { relayed.push_back(name); });

    relay->PropagateEvent("Pressed");
    Platform::Messages::Send("Relay", EventPropagator::PROPAGATE_MESSAGE, "Animated");
    timeline->Play();
    // Forty frames of 1/60 s make about 0.67 s, which is past the signal at 0.5 s and short of the
    // timeline's end at 1 s.
    rig.Step(40);
    EXPECT_EQ(relayed, (std::vector<std::string>{"Pressed", "Animated", "Signal"}));
}

}
