/*
 * Removes or disables parts of a running truck, namely a wheel, the controller and the rigid body,
 * and checks that the rest goes on without them. Destroy is followed by a step before the result
 * is read. A chassis that sinks shows that the suspension no longer works. The last test covers
 * the opposite case, a vehicle added before the body it needs.
 */
#include <gtest/gtest.h>

#include "VehicleTestScene.h"

namespace VehicleTest {
namespace {

class VehicleLifetimeTest : public ::testing::Test {
protected:
    VehicleLifetimeTest()
    {
        m_scene.AddGround({-100.0f, 0.0f, -100.0f}, 0.0f, 200.0f, 21);
        m_truck = m_scene.AddTruck({0.0f, TRUCK_START_HEIGHT, 0.0f});
        m_scene.Step(25);
        // Set after the settling steps, so the truck is at rest on its wheels when a test begins
        // and drives off with its first step.
        m_truck.input->throttle = 1.0f;
    }

    VehicleScene m_scene;
    Truck m_truck;
};

TEST_F(VehicleLifetimeTest, ADestroyedWheelLeavesAnEmptyHandleAndTheRestDriveOn)
{
    Destroy(&m_truck.wheels[1]->Owner());
    m_scene.Step(1);
    const std::vector<Ref<WheelController>>& wheels = m_truck.controller->Wheels();
    // The slot of the destroyed wheel stays in the list as an empty reference, so the other wheels
    // keep their indices.
    ASSERT_EQ(wheels.size(), 4u);
    EXPECT_FALSE(wheels[1]);
    EXPECT_TRUE(wheels[0]);
    const float z = m_truck.controller->Position().z;
    m_scene.Step(50);
    EXPECT_GT(m_truck.controller->Position().z, z + 1.0f);
}

TEST_F(VehicleLifetimeTest, ADestroyedVehicleStopsSteppingWithTheWorld)
{
    // A Ref can report that its target is gone; the raw pointer in m_truck cannot, and must not be
    // followed after the destruction.
    const Ref<VehicleController> controller(m_truck.controller);
    Destroy(m_truck.controller);
    m_scene.Step(1);
    EXPECT_FALSE(controller);
    const glm::vec3 at = m_truck.body->Position();
    m_scene.Step(50);
    EXPECT_LT(m_truck.body->Position().y, at.y - 0.2f) << "no suspension holds the chassis up any more";
    for (WheelController* wheel : m_truck.wheels) {
        EXPECT_EQ(wheel->Vehicle(), nullptr);
    }
}

TEST_F(VehicleLifetimeTest, ADisabledVehicleDoesNoWork)
{
    m_truck.controller->SetEnabled(false);
    const int polls = m_truck.input->polls;
    const glm::vec3 at = m_truck.body->Position();
    m_scene.Step(30);
    EXPECT_EQ(m_truck.input->polls, polls);
    EXPECT_LT(m_truck.body->Position().y, at.y - 0.2f);
    m_truck.controller->SetEnabled(true);
    m_scene.Step(100);
    EXPECT_GT(m_truck.input->polls, polls);
    EXPECT_TRUE(m_truck.wheels[0]->Contact().isGrounded);
}

TEST_F(VehicleLifetimeTest, WithoutItsChassisTheVehicleIdles)
{
    // Takes away the rigid body alone; the controller keeps stepping and must report no body and
    // zero speed.
    Destroy(m_truck.body);
    m_scene.Step(20);
    EXPECT_EQ(m_truck.controller->Body(), nullptr);
    EXPECT_EQ(m_truck.controller->Speed(), 0.0f);
}

TEST(VehicleCreationTest, WaitsForItsRigidBody)
{
    VehicleScene scene;
    scene.AddGround({-50.0f, 0.0f, -50.0f}, 0.0f, 100.0f, 11);
    SceneObject* object = SceneObject::Create("Bare");
    object->GetTransform().SetPosition(glm::vec3(0.0f, TRUCK_START_HEIGHT, 0.0f));
    SceneObject::Create("Wheel", object)->AddComponent<WheelController>();
    VehicleController* controller = object->AddComponent<VehicleController>();
    scene.Step(3);
    EXPECT_FALSE(controller->IsCreated());
    // Asking for initialisation directly fails as well while the body is missing. Once it is
    // added, the next step completes the creation without another call.
    EXPECT_FALSE(controller->Initialise());
    object->AddComponent<RigidBody>()->SetMass(400.0f);
    object->AddComponent<BoxCollider>();
    scene.Step(1);
    EXPECT_TRUE(controller->IsCreated());
    EXPECT_EQ(controller->Wheels().size(), 1u);
}

}
}
