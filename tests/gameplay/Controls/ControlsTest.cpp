/*
 * Drives two touch controls with a simulated finger and checks what they tell a receiver: start,
 * offsets as fractions of the screen width, and stop. TouchRig queues each finger event and steps
 * a frame to deliver it. Both controls wait for the finger to leave a dead zone before they send
 * offsets. The joystick then limits the offset and drags its base along, while the offset control
 * scales it by a factor without a limit.
 */
#include "gameplay/Controls/VirtualJoystick.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "core/UI/UITemplateKit.h"
#include "gameplay/Controls/OffsetControl.h"
#include "gameplay/ExtrasRig.h"
#include "platform/input/InputService.h"

namespace
{

using QVGameplay::OffsetControl;
using QVGameplay::VirtualJoystick;

// A receiver that keeps what it was told; it implements both interfaces, as a vehicle input might.
class Receiver : public Platform::Component, public QVGameplay::IJoyControllable, public QVGameplay::IOffsetControllable
{
public:
    std::vector<std::string> calls;
    std::vector<glm::vec2> values;

    void ControlChanged(glm::vec2 offset) override { values.push_back(offset); }
    void ControlStop() override { calls.push_back("stop"); }
    void ControlStart() override { calls.push_back("start"); }
};

// A 1080 x 1920 screen with a touch area over all of it; the finger is driven through the input
// service, so presses reach the controls through the event system in the frame loop.
struct TouchRig
{
    static constexpr float CENTRE_Y = 960.0f;

    // Declared first, because `input` and `object` are initialised from the running rig.
    GameplayTest::ExtrasRig rig;
    Platform::InputService& input = rig.App().Service<Platform::InputService>();
    Platform::SceneObject* object = Platform::SceneObject::Create("Control");

    TouchRig()
    {
        Platform::Image* area =
            QVCore::UI::UITemplateKit::MakeImage(rig.Canvas(), "TouchArea", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        area->Owner().AddComponent<QVGameplay::TouchArea>();
    }

    void Down(float x)
    {
        // Queuing alone does nothing visible; the step that follows carries the event to the
        // control.
        input.QueueDown({x, CENTRE_Y});
        rig.Step();
    }
    void MoveTo(float x)
    {
        input.QueueMove({x, CENTRE_Y});
        rig.Step();
    }
    void Up(float x)
    {
        input.QueueUp({x, CENTRE_Y});
        rig.Step();
    }
};

TEST(VirtualJoystickTest, DeadZoneThenValuesInScreenWidthsAndTheBaseFollows)
{
    TouchRig t;
    // The receiver sits on the joystick's own object and is never registered by hand, unlike in
    // the offset control test.
    auto* receiver = t.object->AddComponent<Receiver>();
    auto* joystick = t.object->AddComponent<VirtualJoystick>();
    Platform::SceneObject* visuals = Platform::SceneObject::Create("Visuals");
    visuals->SetActive(false);
    joystick->RegisterUIVisuals(visuals);
    joystick->SetCanvas(t.rig.Canvas().GetComponent<Platform::Canvas>());
    t.rig.Step();

    t.Down(300.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(visuals->IsActiveSelf());
    // Canvas positions count from the centre, so screen x 300 becomes 300 - 540 = -240.
    EXPECT_NEAR(visuals->GetTransform().LocalPosition().x, 300.0f - 540.0f, 1e-3f);

    t.MoveTo(340.0f);
    EXPECT_TRUE(receiver->values.empty()) << "40 pixels are inside the dead zone";
    t.MoveTo(360.0f);
    ASSERT_FALSE(receiver->values.empty());
    // The offset counts from the touch point, not from the edge of the dead zone: all 60 pixels
    // are reported.
    EXPECT_NEAR(receiver->values.back().x, 60.0f / 1080.0f, 1e-5f);
    EXPECT_EQ(receiver->values.back().y, 0.0f);
    t.MoveTo(340.0f);
    EXPECT_NEAR(receiver->values.back().x, 40.0f / 1080.0f, 1e-5f) << "once moving, the dead zone is left behind";

    t.MoveTo(840.0f);
    // The finger is 540 pixels from the base, half a screen width, but the value stops at 0.3.
    // That is 324 pixels, so the base moves up to 840 - 324 = 516.
    EXPECT_NEAR(receiver->values.back().x, 0.3f, 1e-5f);
    EXPECT_NEAR(joystick->Base().x, 840.0f - 324.0f, 1e-2f);
    EXPECT_NEAR(visuals->GetTransform().LocalPosition().x, 840.0f - 324.0f - 540.0f, 1e-2f);

    t.Up(840.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(visuals->IsActiveSelf());

    // Emptied so that a value left from the first touch cannot hide one sent inside the new dead
    // zone.
    receiver->values.clear();
    t.Down(100.0f);
    t.MoveTo(120.0f);
    EXPECT_TRUE(receiver->values.empty()) << "a new touch starts a new base, inside the dead zone again";
    EXPECT_NEAR(joystick->Base().x, 100.0f, 1e-3f);

    // The finger is still down here, so the stop comes from disabling and not from a release.
    joystick->SetEnabled(false);
    EXPECT_EQ(receiver->calls.back(), "stop") << "a held finger is stopped when the joystick is disabled";
}

TEST(OffsetControlTest, OffsetsFromWhereTheFingerWentDownWithoutFollowing)
{
    TouchRig t;
    auto* receiver = t.object->AddComponent<Receiver>();
    auto* control = t.object->AddComponent<OffsetControl>();
    control->RegisterControllable(receiver);
    control->SetFactor(2.0f);

    t.Down(200.0f);
    t.MoveTo(240.0f);
    EXPECT_TRUE(receiver->values.empty());
    t.MoveTo(900.0f);
    // 700 pixels times the factor of 2 give about 1.3 screen widths, well past the joystick's
    // limit of 0.3.
    EXPECT_NEAR(receiver->values.back().x, 2.0f * 700.0f / 1080.0f, 1e-5f) << "no follow distance";
    // Makes the finger's present place, 900, the new zero, so moving to 954 counts as 54 pixels.
    // No extra start or stop is sent for it.
    control->ResetOffset();
    t.MoveTo(954.0f);
    EXPECT_NEAR(receiver->values.back().x, 2.0f * 54.0f / 1080.0f, 1e-5f);
    t.Up(954.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"start", "stop"}));

    // From here on `receiver` points to nothing and must not be read. The 700 pixel move below is
    // long enough to send an offset to a living receiver.
    Platform::DestroyNow(receiver);
    t.Down(100.0f);
    t.MoveTo(800.0f);
    SUCCEED() << "a destroyed receiver is never called";
}

}
