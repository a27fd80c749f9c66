/*
 * Steps a physics scene with a truck or a lone wheel in it and checks what the wheels report:
 * contact, spring and damper force, steering and the pose of the visual. The truck tests place the
 * truck, step the scene a set number of times and then read Contact(), which is why the stepping
 * comes before the reading. Expected values are worked out from the same mass, mounts and wheel
 * definition that build the truck, so retuning the truck moves most expectations along with it.
 * Only the last test needs neither truck nor steps, as it looks at the values a wheel keeps from a
 * bad definition.
 */
#include "platform/vehiclephysics/WheelController.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "VehicleTestScene.h"

namespace VehicleTest {
namespace {

// Has to match the gravity the scene steps with, because the expected compression and load are
// computed from it.
constexpr float GRAVITY = 9.81f;

class WheelControllerTest : public ::testing::Test {
protected:
    WheelControllerTest() { m_ground = m_scene.AddGround({-50.0f, 0.0f, -50.0f}, 0.0f, 100.0f, 11); }

    PhysicsColliderId GroundCollider() const { return m_ground->GetComponent<HeightfieldCollider>()->SimulationId(); }

    VehicleScene m_scene;
    SceneObject* m_ground = nullptr;
};

TEST_F(WheelControllerTest, RestsOnItsSpringsWithTheHubARadiusAboveTheGround)
{
    const Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f});
    m_scene.Step(150);
    // The front definition is used for all four wheels, which holds only while front and rear
    // share one spring rate.
    const WheelDefinition wheel = TruckWheel(true);
    float load = 0.0f;
    for (WheelController* w : truck.wheels) {
        const WheelContact& contact = w->Contact();
        ASSERT_TRUE(contact.isGrounded);
        // At rest the damper adds nothing, so each spring holds a quarter of the weight: a mass of
        // 1200 on springs of 30000 would give 1200 * 9.81 / 4 / 30000, about 0.098.
        EXPECT_NEAR(contact.compression, TRUCK_MASS * GRAVITY / 4.0f / wheel.springRate, 0.003f);
        EXPECT_EQ(contact.collider, GroundCollider());
        EXPECT_NEAR(w->VisualPosition().y, w->PhysicalRadius(), 0.01f);
        EXPECT_NEAR(glm::length(w->Visual()->GetTransform().Position() - w->VisualPosition()), 0.0f, 1.0e-3f)
            << "the visual object stands at the hub";
        load += contact.normalLoad;
    }
    EXPECT_NEAR(load, TRUCK_MASS * GRAVITY, TRUCK_MASS * GRAVITY * 0.01f);
    EXPECT_LT(truck.controller->Speed(), 0.01f);
}

TEST_F(WheelControllerTest, TheRayPassesThroughItsOwnChassis)
{
    Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f});
    // A skid plate of the chassis right under every wheel mount, where each ray starts.
    for (int i = 0; i < 4; ++i) {
        // As a child of the truck the plate belongs to the chassis. A ray that stopped at it would
        // report the plate's collider and a far larger compression than the ground gives.
        SceneObject* plate = SceneObject::Create("Plate", truck.object);
        plate->GetTransform().SetLocalPosition(WHEEL_MOUNTS[i] + glm::vec3(0.0f, -0.2f, 0.0f));
        plate->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f, 0.05f, 0.4f));
    }
    m_scene.Step(150);
    for (WheelController* w : truck.wheels) {
        EXPECT_EQ(w->Contact().collider, GroundCollider());
        EXPECT_NEAR(w->Contact().compression, TRUCK_MASS * GRAVITY / 4.0f / TruckWheel(true).springRate, 0.003f);
    }
}

TEST_F(WheelControllerTest, TheExtraLengthSeesGroundBeforeTheTyreTouchesIt)
{
    const Truck truck = m_scene.AddTruck({0.0f, 3.0f, 0.0f});
    // A kinematic body stays at the height it is given, so neither gravity nor the springs change
    // the distance under test.
    truck.body->SetKinematic(true);
    const WheelDefinition wheel = TruckWheel(true);
    // The greatest height of a mount at which the tyre still touches: full travel plus the radius.
    const float reach = wheel.suspensionDistance + wheel.radius;
    // Added to the body's height so that the mounts, not the body's origin, end up at mountHeight.
    const float mountDrop = -WHEEL_MOUNTS[0].y;
    struct Case {
        float mountHeight;
        bool grounded;
        bool nearGround;
    };
    // With a travel of 0.3, a radius of 0.4 and an extra length of 0.2, the mounts would stand at
    // 0.65, 0.8 and 0.95: touching, seen only by the extra length, and out of reach. The two flags
    // are never expected to be true together.
    const Case cases[] = {
        {reach - 0.05f, true, false},
        {reach + 0.5f * wheel.extraRayLength, false, true},
        {reach + wheel.extraRayLength + 0.05f, false, false},
    };
    for (const Case& c : cases) {
        truck.body->SetPosition(glm::vec3(0.0f, c.mountHeight + mountDrop, 0.0f));
        m_scene.Step(1);
        for (WheelController* w : truck.wheels) {
            EXPECT_EQ(w->Contact().isGrounded, c.grounded) << c.mountHeight;
            EXPECT_EQ(w->Contact().isNearGround, c.nearGround) << c.mountHeight;
            if (!c.grounded) {
                EXPECT_EQ(w->Contact().suspensionForce, 0.0f);
                EXPECT_NEAR(w->VisualPosition().y, c.mountHeight - wheel.suspensionDistance, 1.0e-4f)
                    << "hanging at full travel";
            }
        }
    }
}

TEST_F(WheelControllerTest, CompressionAndReboundDampTheirOwnWay)
{
    auto wheelOf = [](bool front) {
        WheelDefinition wheel = TruckWheel(front);
        // The two rates lie far apart, so using the wrong one cannot pass the tolerance of 1
        // below.
        wheel.bumpDamping = 1500.0f;
        wheel.reboundDamping = 6000.0f;
        return wheel;
    };
    Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT + 0.4f, 0.0f});
    for (int i = 0; i < 4; ++i) {
        truck.wheels[i]->SetDefinition(wheelOf(i < 2));
    }
    int compressing = 0;
    int extending = 0;
    for (int step = 0; step < 150; ++step) {
        m_scene.Step(1);
        const WheelController& w = *truck.wheels[0];
        const WheelContact& c = w.Contact();
        // Samples without force say nothing about the damper, and dividing by a very small speed
        // would blow up rounding errors.
        if (!c.isGrounded || c.suspensionForce <= 0.0f || std::abs(c.compressionSpeed) < 0.05f) {
            continue;
        }
        // Solves force = rate * compression + damping * speed for the damping. With a rate of
        // 30000, a compression of 0.1 and a speed of 0.5, a force of 3750 gives (3750 - 3000) /
        // 0.5 = 1500.
        const float damping = (c.suspensionForce - w.Definition().springRate * c.compression) / c.compressionSpeed;
        if (c.compressionSpeed > 0.0f) {
            EXPECT_NEAR(damping, 1500.0f, 1.0f);
            ++compressing;
        } else {
            EXPECT_NEAR(damping, 6000.0f, 1.0f);
            ++extending;
        }
    }
    // Without these two checks the test would pass even if the loop had skipped all samples of one
    // direction.
    EXPECT_GT(compressing, 0);
    EXPECT_GT(extending, 0);
}

TEST_F(WheelControllerTest, TyresPushBackOnTheBodyTheyStandOn)
{
    SceneObject* platform = SceneObject::Create("Platform");
    platform->GetTransform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    RigidBody* platformBody = platform->AddComponent<RigidBody>();
    platformBody->SetMass(20000.0f);
    // Without gravity the platform has no weight to pull it down, so a downward speed must come
    // from the tyres.
    platformBody->SetUseGravity(false);
    platform->AddComponent<BoxCollider>()->SetSize(glm::vec3(10.0f, 0.5f, 10.0f));
    // The platform is 0.5 thick and centred at 5, which puts its top at 5.25.
    const Truck truck = m_scene.AddTruck({0.0f, 5.25f + TRUCK_START_HEIGHT, 0.0f});
    m_scene.Step(50);
    ASSERT_TRUE(truck.wheels[0]->Contact().isGrounded);
    EXPECT_TRUE(truck.wheels[0]->Contact().body);
    EXPECT_LT(platformBody->Velocity().y, -0.05f) << "the truck's weight presses the floating platform down";
}

TEST_F(WheelControllerTest, SteeringTurnsTheFrontWheelsAndTheTruckToTheRight)
{
    Truck truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, -30.0f});
    m_scene.Step(20);
    truck.input->throttle = 0.5f;
    truck.input->fixedSteering = 1.0f;
    m_scene.Step(100);
    const float steer = truck.controller->SteerAngle();
    EXPECT_GT(steer, 0.0f);
    // An upper bound only, since the angle reached at speed need not be the full angle allowed at
    // standstill.
    EXPECT_LE(steer, truck.controller->MaxSteerAngleAt(0.0f));
    EXPECT_FLOAT_EQ(truck.wheels[0]->SteerAngle(), steer);
    EXPECT_FLOAT_EQ(truck.wheels[2]->SteerAngle(), 0.0f);
    const glm::vec3 axle = truck.wheels[0]->VisualRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // Turning right by s takes the axle from +x to (cos s, 0, -sin s), whose dot product with +z
    // is -sin s; 30 degrees give -0.5. Spin is a turn about the axle itself and so leaves it where
    // it is.
    EXPECT_NEAR(glm::dot(axle, truck.controller->Forward()), -std::sin(glm::radians(steer)), 1.0e-3f)
        << "the axle turns with the tyre pointing right of the body, whatever the spin";
    EXPECT_GT(truck.controller->Position().x, 1.0f);
    EXPECT_GT(truck.controller->AngularVelocity().y, 0.05f) << "yawing from +z towards +x";
}

TEST_F(WheelControllerTest, BadDefinitionValuesAreMadeSafe)
{
    WheelDefinition bad;
    bad.radius = -1.0f;
    bad.mass = std::nanf("");
    bad.suspensionDistance = 0.0f;
    bad.extraRayLength = -3.0f;
    SceneObject* object = SceneObject::Create("Wheel");
    WheelController* wheel = object->AddComponent<WheelController>(bad);
    // NaN compares false with everything, so these checks also fail if a NaN is kept.
    EXPECT_GT(wheel->PhysicalRadius(), 0.0f);
    EXPECT_GT(wheel->Definition().mass, 0.0f);
    EXPECT_GT(wheel->Definition().suspensionDistance, 0.0f);
    EXPECT_GE(wheel->Definition().extraRayLength, 0.0f);
    wheel->SetRadius(std::nanf(""));
    EXPECT_GT(wheel->Radius(), 0.0f);
}

}
}
