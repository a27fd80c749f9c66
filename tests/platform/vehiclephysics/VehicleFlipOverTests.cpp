/*
 * Checks what happens to a truck that ends up on its side, in two set-ups. In the first, a hook
 * passes every flip-over step to FlipReporter, which replaces the module's own step and keeps a
 * record of the tilts. In the second no hook is given, and the module itself flags the flip after
 * its timeout and rights the truck when the input asks for it. The fixture supplies level ground
 * and trucks placed either upright or on their right side.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "VehicleTestScene.h"

namespace VehicleTest {
namespace {

constexpr float FLIPPED_ANGLE = 80.0f;
constexpr float FLIPPED_SECONDS = 2.0f;
// Metres the centre of mass drops per degree of tilt: a truck lying at 90 degrees gets 0.09 m.
constexpr float PULL_DOWN = 0.001f;

// The owner's flip-over step: lower the centre of mass with the tilt, and report a truck that
// stays slow and tilted for FLIPPED_SECONDS, once per period.
struct FlipReporter {
    float timer = 0.0f;
    std::vector<float> reportedTilts;
    std::vector<float> seenTilts;

    void Step(const VehicleFlipOver::FrameContext& context)
    {
        VehicleController& vehicle = context.Vehicle();
        const float tilt = context.Module().TiltDegrees();
        seenTilts.push_back(tilt);
        // Starts from the controller's centre of mass on each call, not from the body's lowered
        // one, so the offset follows the present tilt and does not add up over frames.
        vehicle.Body()->SetCenterOfMass(vehicle.CenterOfMass() + glm::vec3(0.0f, -1.0f, 0.0f) * tilt * PULL_DOWN);
        // Both conditions must hold without a break: one frame that is too fast or too upright
        // sends the timer back to zero.
        if (glm::length(vehicle.Velocity()) < 3.0f && tilt > FLIPPED_ANGLE) {
            timer += context.DeltaSeconds();
            if (timer > FLIPPED_SECONDS) {
                reportedTilts.push_back(tilt);
                vehicle.ApplyCenterOfMass();
                // Restarting the timer makes a truck that stays down count as a new report after
                // another full period, rather than on each following frame.
                timer = 0.0f;
            }
        } else {
            timer = 0.0f;
        }
    }
};

// A truck whose centre of mass sits in the middle of its body, so that it can rest on its side.
VehicleDefinition Definition()
{
    VehicleDefinition definition = TruckDefinition();
    definition.centerOfMass = glm::vec3(0.0f, 0.2f, 0.0f);
    return definition;
}

class VehicleFlipOverTest : public ::testing::Test {
protected:
    VehicleFlipOverTest() { m_scene.AddGround({-50.0f, 0.0f, -50.0f}, 0.0f, 100.0f, 11); }

    // A truck lying on its right side when `onItsSide`, else standing on its wheels.
    Truck AddTruck(bool onItsSide, VehicleHooks hooks = {}, VehicleDefinition definition = Definition())
    {
        Truck truck = m_scene.AddTruck({0.0f, onItsSide ? 1.1f : TRUCK_START_HEIGHT, 0.0f}, std::move(definition),
                                       std::move(hooks));
        if (onItsSide) {
            // Turning by -90 degrees about z points the truck's up axis along +x and its right
            // side at the ground. This happens before the first step, so the truck starts out
            // lying down.
            truck.object->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        }
        return truck;
    }

    VehicleScene m_scene;
    FlipReporter m_reporter;
};

TEST_F(VehicleFlipOverTest, ATruckLeftOnItsSideIsReportedThroughTheHookOncePerPeriod)
{
    VehicleHooks hooks;
    hooks.flipOverStep = [this](const VehicleFlipOver::FrameContext& context) { m_reporter.Step(context); };
    const Truck truck = AddTruck(true, hooks);
    // About 95 frames, just short of the 2 s limit.
    m_scene.Step(static_cast<int32_t>(1.9f / 0.02f));
    EXPECT_TRUE(m_reporter.reportedTilts.empty()) << "not before the time-out";
    EXPECT_NEAR(truck.body->CenterOfMass().y, truck.controller->CenterOfMass().y - 90.0f * PULL_DOWN, 0.01f)
        << "the hook pulls the centre of mass down by the tilt";

    // This brings the total to about 4.5 s, past the second report near 4 s and well before a
    // third near 6 s.
    m_scene.Step(static_cast<int32_t>(2.6f / 0.02f));
    ASSERT_EQ(m_reporter.reportedTilts.size(), 2u) << "at about 2 s and again about 2 s later";
    EXPECT_NEAR(m_reporter.reportedTilts[0], 90.0f, 5.0f);
    EXPECT_FALSE(truck.controller->FlipOver().IsFlipped()) << "the hook replaces the package's own step";
    // A dot product under 0.3 means the truck still leans by more than about 72 degrees.
    EXPECT_LT(glm::dot(truck.controller->Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.3f) << "nothing rights it";
}

TEST_F(VehicleFlipOverTest, AnUprightTruckIsNeverReported)
{
    VehicleHooks hooks;
    hooks.flipOverStep = [this](const VehicleFlipOver::FrameContext& context) { m_reporter.Step(context); };
    AddTruck(false, hooks);
    m_scene.Step(250);
    EXPECT_TRUE(m_reporter.reportedTilts.empty());
    // Shows that the hook did run, so the empty report list is not just the result of a hook that
    // was never called.
    ASSERT_EQ(m_reporter.seenTilts.size(), 250u) << "once per frame";
    EXPECT_LT(m_reporter.seenTilts.back(), 5.0f);
}

TEST_F(VehicleFlipOverTest, TheHookIsNotCalledWhileTheModuleIsInactive)
{
    VehicleHooks hooks;
    hooks.flipOverStep = [this](const VehicleFlipOver::FrameContext& context) { m_reporter.Step(context); };
    const Truck truck = AddTruck(true, hooks);
    // Switched off before the first step, so not even one call may reach the reporter.
    truck.controller->FlipOver().SetActive(false);
    m_scene.Step(50);
    EXPECT_TRUE(m_reporter.seenTilts.empty());
}

TEST_F(VehicleFlipOverTest, ThePackagesOwnStepFlagsAFlipAfterItsTimeout)
{
    VehicleDefinition definition = Definition();
    definition.flipOver.flippedAngle = FLIPPED_ANGLE;
    definition.flipOver.timeoutSeconds = 1.0f;
    const Truck flipped = AddTruck(true, {}, definition);
    // 40 frames are 0.8 s, inside the 1 s timeout; the next 20 bring it to 1.2 s and past it.
    m_scene.Step(40);
    EXPECT_FALSE(flipped.controller->FlipOver().IsFlipped());
    m_scene.Step(20);
    EXPECT_TRUE(flipped.controller->FlipOver().IsFlipped());
    EXPECT_GT(flipped.controller->FlipOver().FlippedSeconds(), 1.0f);
    EXPECT_FALSE(flipped.controller->FlipOver().IsRighting()) << "not asked to right it";
}

TEST_F(VehicleFlipOverTest, AskedToRightItTheModuleRollsTheTruckBackOntoItsWheels)
{
    VehicleDefinition definition = Definition();
    definition.flipOver.flippedAngle = FLIPPED_ANGLE;
    definition.flipOver.timeoutSeconds = 0.5f;
    const Truck truck = AddTruck(true, {}, definition);
    m_scene.Step(50);
    ASSERT_TRUE(truck.controller->FlipOver().IsFlipped());
    // The request is held for two frames and then let go. Righting must carry on by itself from
    // there, and once the truck is up both flags must clear.
    truck.input->flipOver = true;
    m_scene.Step(2);
    truck.input->flipOver = false;
    EXPECT_TRUE(truck.controller->FlipOver().IsRighting());
    m_scene.Step(250);
    // 0.95 allows a lean of about 18 degrees.
    EXPECT_GT(glm::dot(truck.controller->Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.95f);
    EXPECT_FALSE(truck.controller->FlipOver().IsRighting());
    EXPECT_FALSE(truck.controller->FlipOver().IsFlipped());
}

}
}
