/*
 * Registers callbacks that run inside PhysicsSimulation::Step, before or after the solver, and
 * checks what they may do there: apply forces, cast rays, move the centre of mass, and add or
 * remove callbacks. The lambdas capture the test's locals by reference and report through them, so
 * those locals must outlive the last Step.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

TEST(PhysicsStepCallbacks, RunInsideEachStepInPhaseAndRegistrationOrder)
{
    PhysicsSimulation sim;
    std::vector<std::string> calls;
    // Registered first but expected last: the phase decides before the order of registration does.
    sim.AddStepCallback(PhysicsStepPhase::AfterSolver, [&](float) { calls.push_back("after"); });
    sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float dt) {
        EXPECT_TRUE(sim.IsStepping());
        EXPECT_FLOAT_EQ(dt, STEP);
        calls.push_back("before 1");
    });
    sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float) { calls.push_back("before 2"); });
    sim.Step(STEP);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 1", "before 2", "after"}));
}

TEST(PhysicsStepCallbacks, AForceAddedBeforeTheSolverActsInThatStep)
{
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    const auto ball = AddDynamic(sim, SphereShapeDesc{}, glm::vec3(0.0f), 2.0f);
    sim.AddStepCallback(PhysicsStepPhase::BeforeSolver,
                        [&](float) { sim.Body(ball.body)->AddForce(glm::vec3(4.0f, 0.0f, 0.0f)); });
    sim.Step(STEP);
    // 4 / 2 = 2 per second, times STEP. A force that was only picked up by the following step
    // would leave the velocity at zero here.
    EXPECT_NEAR(sim.Body(ball.body)->Velocity().x, 2.0f * STEP, 1.0e-6f);
}

TEST(PhysicsStepCallbacks, AWheelRayInsideTheStepSeesTheGroundButNotItsOwnChassis)
{
    PhysicsSimulation sim;
    const auto ground = AddStatic(sim, Field(5, 20.0f), glm::vec3(-10.0f, 0.0f, -10.0f), PhysicsLayers::TERRAIN_LAYER);
    const auto chassis = AddDynamic(sim, BoxShapeDesc{glm::vec3(2.0f, 0.5f, 4.0f)}, glm::vec3(0.0f, 1.5f, 0.0f));
    std::vector<float> lengths;
    sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float) {
        PhysicsBody& body = *sim.Body(chassis.body);
        PhysicsQueryFilter filter;
        // The ray starts at the chassis's own centre, so without this filter its own collider
        // could be reported instead of the ground.
        filter.ignoreBody = chassis.body;
        const auto hit = sim.Raycast(body.Pose().position, glm::vec3(0, -1, 0), 2.0f, filter);
        // A fatal assertion in a lambda leaves only the lambda, and the stepping goes on. The
        // count of 200 lengths checked after the loop reveals any step that stopped here.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, ground);
        lengths.push_back(hit->distance);
        // A stiff spring holds the chassis up, as wheels would.
        body.AddForce(glm::vec3(0.0f, (1.0f - hit->distance) * 400.0f - body.Velocity().y * 40.0f + 9.81f, 0.0f));
    });
    StepFor(sim, 200);
    ASSERT_EQ(lengths.size(), 200u);
    EXPECT_NEAR(lengths.front(), 1.5f, 1.0e-3f);
    // The spring's rest length, with the weight carried by the added 9.81.
    EXPECT_NEAR(lengths.back(), 1.0f, 0.01f);
}

TEST(PhysicsStepCallbacks, ACallbackMayRemoveItselfAndStructuralChangesWaitForTheStepEnd)
{
    PhysicsSimulation sim;
    const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f));
    int calls = 0;
    PhysicsStepCallbackId self;
    PhysicsStepCallbackId added;
    // Reading self inside the lambda works because it is captured by reference and assigned before
    // the first Step runs the callback.
    self = sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float) {
        ++calls;
        // The lines after this still use the lambda's captures, so the simulation has to keep a
        // removed callback alive until it returns.
        sim.RemoveStepCallback(self);
        added = sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float) { calls += 10; });
        sim.Body(box.body)->SetKinematic(true);
        EXPECT_FALSE(sim.CreateBody({}));
        EXPECT_FALSE(sim.Body(box.body)->Bullet().isKinematicObject()) << "the change waits for the step's end";
    });
    sim.Step(STEP);
    // The callback added during the step did not run in it, or this would be 11. It runs in the
    // second step, where the removed one no longer adds its 1.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sim.Body(box.body)->Bullet().isKinematicObject());
    sim.Step(STEP);
    EXPECT_EQ(calls, 11);
    sim.RemoveStepCallback(added);
    sim.Step(STEP);
    EXPECT_EQ(calls, 11);
}

TEST(PhysicsStepCallbacks, TheCentreOfMassMayMoveInsideEveryStep)
{
    PhysicsSimulation sim;
    AddStatic(sim, BoxShapeDesc{glm::vec3(20.0f, 1.0f, 20.0f)}, glm::vec3(0.0f, -0.5f, 0.0f));
    const auto box = AddDynamic(sim, BoxShapeDesc{glm::vec3(2.0f, 1.0f, 4.0f)}, glm::vec3(0.0f, 0.6f, 0.0f));
    int step = 0;
    sim.AddStepCallback(PhysicsStepPhase::BeforeSolver, [&](float) {
        sim.Body(box.body)->SetCenterOfMass(glm::vec3(0.0f, -0.1f * static_cast<float>(step % 5), 0.0f));
        ++step;
    });
    StepFor(sim, 100);
    PhysicsBody& body = *sim.Body(box.body);
    // The callback increments step after using it, so the last offset came from step - 1: 99 % 5 =
    // 4, which gives -0.4.
    EXPECT_NEAR(body.CenterOfMass().y, -0.1f * static_cast<float>((step - 1) % 5), 1.0e-6f);
    EXPECT_NEAR(body.Pose().position.y, 0.5f, 0.02f) << "moving the centre does not move the body";
    // Returns to the centre derived from the colliders, which for a single centred box is the
    // origin.
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.CenterOfMass().y, 0.0f, 1.0e-6f);
}

}
