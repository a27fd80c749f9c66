/*
 * Checks how the input handler turns a provider's raw answers into the input a vehicle uses:
 * ranges are enforced, switches pass through, and anything switched off or gone reads as neutral.
 * Most tests poll a handler directly against a provider with fixed answers. The last one steps a
 * complete truck to check that the vehicle finds its provider by itself and polls at the physics
 * rate.
 */
#include "platform/vehiclephysics/VehicleInputHandler.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace VehicleTest {
namespace {

// Answers fixed values in every slot and counts how often it is asked.
class FixedProvider final : public VehicleInputProvider {
public:
    float throttle = 0.0f;
    float brakes = 0.0f;
    float steering = 0.0f;
    float handbrake = 0.0f;
    float clutch = 0.0f;
    bool flag = false;
    int calls = 0;

    // The one slot that counts, so calls goes up once for each poll that reaches the provider.
    float Throttle() override
    {
        ++calls;
        return throttle;
    }
    float Brakes() override { return brakes; }
    float Steering() override { return steering; }
    float Handbrake() override { return handbrake; }
    float Clutch() override { return clutch; }
    bool EngineStartStop() override { return flag; }
    bool Horn() override { return flag; }
    bool FlipOver() override { return flag; }
    bool CruiseControl() override { return flag; }
};

class VehicleInputHandlerTest : public ::testing::Test {
protected:
    // Declared before m_object because members are initialised in this order and the application
    // has to exist when the scene object is created.
    TestSupport::TestApp m_app;
    SceneObject* m_object = SceneObject::Create("Driver");
};

TEST_F(VehicleInputHandlerTest, TheBaseProviderAnswersNeutralInEverySlot)
{
    VehicleInputHandler handler;
    handler.SetProvider(Ref<VehicleInputProvider>(m_object->AddComponent<VehicleInputProvider>()));
    EXPECT_EQ(handler.Poll(), VehicleInput{});
}

TEST_F(VehicleInputHandlerTest, AnswersAreClampedAndNaNIsNeutral)
{
    // One raw value with its two expected results: pedals are limited to 0..1 and steering to
    // -1..1, so -2 becomes 0 on a pedal but -1 on the steering.
    struct Case {
        float value;
        float pedal;
        float steering;
    };
    // NaN compares false with any bound, so it needs its own rule and must come out as 0, while
    // infinity is clamped to 1 like any other large value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.25f, 0.25f, 0.25f}, {2.0f, 1.0f, 1.0f}, {-2.0f, 0.0f, -1.0f}, {nan, 0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, 1.0f},
    };
    FixedProvider* provider = m_object->AddComponent<FixedProvider>();
    VehicleInputHandler handler;
    handler.SetProvider(Ref<VehicleInputProvider>(provider));
    for (const Case& c : cases) {
        provider->throttle = provider->brakes = provider->handbrake = provider->clutch = c.value;
        provider->steering = c.value;
        const VehicleInput& input = handler.Poll();
        EXPECT_EQ(input.throttle, c.pedal) << c.value;
        EXPECT_EQ(input.brakes, c.pedal) << c.value;
        EXPECT_EQ(input.handbrake, c.pedal) << c.value;
        EXPECT_EQ(input.clutch, c.pedal) << c.value;
        EXPECT_EQ(input.steering, c.steering) << c.value;
    }
}

TEST_F(VehicleInputHandlerTest, PassesTheSwitchesThrough)
{
    FixedProvider* provider = m_object->AddComponent<FixedProvider>();
    provider->flag = true;
    VehicleInputHandler handler;
    handler.SetProvider(Ref<VehicleInputProvider>(provider));
    const VehicleInput& input = handler.Poll();
    EXPECT_TRUE(input.engineStartStop);
    EXPECT_TRUE(input.horn);
    EXPECT_TRUE(input.flipOver);
    EXPECT_TRUE(input.cruiseControl);
    EXPECT_FALSE(input.boost) << "a slot the provider does not override stays neutral";
}

TEST_F(VehicleInputHandlerTest, NeutralWithoutAskingWhileOffOrWithoutALiveProvider)
{
    FixedProvider* provider = m_object->AddComponent<FixedProvider>();
    provider->throttle = 1.0f;
    VehicleInputHandler handler;
    handler.SetProvider(Ref<VehicleInputProvider>(provider));
    EXPECT_EQ(handler.Poll().throttle, 1.0f);

    handler.SetEnabled(false);
    EXPECT_EQ(handler.Poll(), VehicleInput{});
    // Still the single call from the first poll: a disabled handler answers neutral without asking
    // the provider.
    EXPECT_EQ(provider->calls, 1);

    handler.SetEnabled(true);
    // Now the handler is on and the provider component is off, which must have the same effect.
    provider->SetEnabled(false);
    EXPECT_EQ(handler.Poll(), VehicleInput{});
    EXPECT_EQ(provider->calls, 1);

    provider->SetEnabled(true);
    EXPECT_EQ(handler.Poll().throttle, 1.0f);
    // Destroys the component at once, without a step in between. The raw pointer must not be used
    // from here on; the handler's own reference has to turn empty.
    DestroyNow(provider);
    EXPECT_EQ(handler.Poll(), VehicleInput{});
    EXPECT_FALSE(handler.Provider());
}

TEST(VehicleInputPollingTest, TheVehiclePollsOncePerFixedStepAndFindsItsProvider)
{
    VehicleScene scene;
    scene.AddGround({-50.0f, 0.0f, -50.0f}, 0.0f, 100.0f, 11);
    const Truck truck = scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f});
    scene.Step(1);
    // Nothing called SetProvider: the vehicle picked up the provider on its own object within the
    // first step.
    EXPECT_EQ(truck.controller->InputHandler().Provider().Get(), truck.input);
    const int before = truck.input->polls;
    scene.Step(10);
    EXPECT_EQ(truck.input->polls - before, 10);

    truck.controller->InputHandler().SetEnabled(false);
    scene.Step(10);
    // The total stays at 10 although 20 steps have passed, because the handler was off for the
    // second ten.
    EXPECT_EQ(truck.input->polls - before, 10);
}

}
}
