/*
 * Drives PhysicsSimulation directly: each test builds its own world, adds shapes through AddStatic
 * and AddDynamic, advances it in fixed steps of STEP and reads bodies back through the ids it was
 * given. Tests that compare against a closed formula switch gravity off first, so that only the
 * force or velocity under test moves the body. The last part is about repeatability: RunScene
 * plays a seeded scene into a PoseRecord, which is compared bit by bit with a second run and,
 * through HashOf, with a stored constant.
 */
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "StateHash.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

TEST(PhysicsSimulationResting, BoxFallsOntoHeightfieldAndComesToRest)
{
    struct Case
    {
        float baseHeight;
        glm::vec3 start;
    };
    // The second field is raised, to show that the heights count from the collider's origin
    // rather than from the middle of the field's bounds.
    for (const Case& c : {Case{0.0f, {4.0f, 3.0f, 4.0f}}, Case{2.0f, {1.5f, 6.0f, 6.5f}}})
    {
        PhysicsSimulation sim;
        AddStatic(sim, Field(9, 8.0f, c.baseHeight), glm::vec3(0.0f), PhysicsLayers::TERRAIN_LAYER);
        const auto box = AddDynamic(sim, BoxShapeDesc{glm::vec3(1.0f)}, c.start);

        StepFor(sim, 300);

        const PhysicsBody& body = *sim.Body(box.body);
        // The box is 1 high, so at rest its centre sits 0.5 above the ground: 0.5 in the first
        // case, 2.0 + 0.5 = 2.5 in the raised one. The x and z checks below show that it landed
        // without sliding or tipping.
        EXPECT_NEAR(body.Pose().position.y, c.baseHeight + 0.5f, 0.03f);
        EXPECT_NEAR(body.Pose().position.x, c.start.x, 0.01f);
        EXPECT_NEAR(body.Pose().position.z, c.start.z, 0.01f);
        EXPECT_LT(glm::length(body.Velocity()), 0.05f);
        EXPECT_TRUE(body.IsSleeping());
    }
}

TEST(PhysicsSimulationResting, BoxOffTheFieldKeepsFalling)
{
    PhysicsSimulation sim;
    AddStatic(sim, Field(9, 8.0f), glm::vec3(0.0f));
    // The field reaches from its collider's origin towards positive x and z, so x = -3 is beyond
    // its edge. Falling from 3 to below -5 shows that there is no ground out there.
    const auto box = AddDynamic(sim, BoxShapeDesc{}, {-3.0f, 3.0f, 4.0f});
    StepFor(sim, 100);
    EXPECT_LT(sim.Body(box.body)->Pose().position.y, -5.0f);
}

// One row of the table for ChangeVelocityByModeAndMass: the mode, the mass and input it is applied
// with, and the velocity that must result.
struct ForceCase
{
    ForceMode mode;
    float mass;
    glm::vec3 input;
    glm::vec3 expectedVelocity; // after one step without gravity
};

class PhysicsForceModes : public ::testing::TestWithParam<ForceCase>
{
};

TEST_P(PhysicsForceModes, ChangeVelocityByModeAndMass)
{
    const ForceCase c = GetParam();
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    const auto ball = AddDynamic(sim, SphereShapeDesc{0.5f}, glm::vec3(0.0f), c.mass);
    PhysicsBody& body = *sim.Body(ball.body);
    body.SetAngularDrag(0.0f);
    body.AddForce(c.input, c.mode);
    sim.Step(STEP);
    const glm::vec3 v = body.Velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1.0e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1.0e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1.0e-4f);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1.0e-6f);
}

// Force and Acceleration are scaled by the step length, Impulse and VelocityChange are not; Force
// and Impulse are divided by the mass, the other two ignore it. So an impulse of 8 on mass 4 gives
// 2, while a velocity change of 3 on the same mass gives 3. No row uses mass 1, where a missing
// division would go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsForceModes,
    ::testing::Values(ForceCase{ForceMode::Force, 2.0f, {10.0f, 0.0f, 0.0f}, {10.0f / 2.0f * STEP, 0.0f, 0.0f}},
                      ForceCase{ForceMode::Acceleration, 2.0f, {10.0f, 0.0f, 0.0f}, {10.0f * STEP, 0.0f, 0.0f}},
                      ForceCase{ForceMode::Impulse, 4.0f, {0.0f, 8.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
                      ForceCase{ForceMode::VelocityChange, 4.0f, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 3.0f}}));

// Fixture with a single box of mass 3 floating at the origin, without gravity or angular drag, so
// that velocities after a step come from the applied forces alone. The box is longer along x,
// which makes its inertia differ between axes.
class PhysicsForces : public ::testing::Test
{
protected:
    PhysicsForces()
    {
        m_sim.SetGravity(glm::vec3(0.0f));
        m_box = AddDynamic(m_sim, BoxShapeDesc{glm::vec3(2.0f, 1.0f, 1.0f)}, glm::vec3(0.0f), 3.0f);
        Body().SetAngularDrag(0.0f);
    }

    // Looks the body up by id on each call instead of keeping a pointer. The result is
    // dereferenced unchecked, so a test in this fixture must not destroy the body before calling
    // it.
    PhysicsBody& Body() { return *m_sim.Body(m_box.body); }

    PhysicsSimulation m_sim;
    BodyAndCollider m_box;
};

TEST_F(PhysicsForces, ForceAtAPointOffTheCentreTurnsTheBody)
{
    const glm::vec3 force(0.0f, 0.0f, 6.0f);
    Body().AddForceAtPosition(force, Body().WorldCenterOfMass() + glm::vec3(1.0f, 0.0f, 0.0f));
    m_sim.Step(STEP);

    // torque = r x F = (1, 0, 0) x (0, 0, 6) = (0, -6, 0)
    const glm::vec3 inertia = Body().InertiaTensor();
    EXPECT_NEAR(Body().AngularVelocity().y, -6.0f / inertia.y * STEP, 1.0e-4f);
    EXPECT_NEAR(Body().AngularVelocity().x, 0.0f, 1.0e-6f);
    // The off-centre force still moves the centre of mass as if it had gone through it: 6 / 3 = 2
    // per second, times STEP.
    EXPECT_NEAR(Body().Velocity().z, 6.0f / 3.0f * STEP, 1.0e-5f);
}

TEST_F(PhysicsForces, ForceThroughTheCentreDoesNotTurn)
{
    Body().AddForceAtPosition(glm::vec3(0.0f, 0.0f, 6.0f), Body().WorldCenterOfMass());
    m_sim.Step(STEP);
    // The force is applied at the very point the lever arm is measured from, so the arm and the
    // torque are exactly zero and the comparison needs no tolerance.
    EXPECT_EQ(Body().AngularVelocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsForces, RelativeForcesAndTorquesFollowTheBodyFrame)
{
    Body().SetPose({glm::vec3(0.0f), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
    // VelocityChange acts at once: the velocities are read below without a Step in between.
    Body().AddRelativeForce(glm::vec3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange);
    Body().AddRelativeTorque(glm::vec3(2.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
    // Local +z of a body turned 90 degrees about y is world +x; local +x is world -z.
    EXPECT_NEAR(Body().Velocity().x, 3.0f, 1.0e-5f);
    EXPECT_NEAR(Body().Velocity().z, 0.0f, 1.0e-5f);
    EXPECT_NEAR(Body().AngularVelocity().z, -2.0f, 1.0e-5f);
}

TEST_F(PhysicsForces, PointVelocityIncludesSpin)
{
    Body().SetAngularVelocity(glm::vec3(0.0f, 2.0f, 0.0f));
    Body().SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 v = Body().PointVelocity(Body().WorldCenterOfMass() + glm::vec3(0.0f, 0.0f, 1.0f));
    // v + w x r = (1, 0, 0) + (0, 2, 0) x (0, 0, 1) = (3, 0, 0)
    EXPECT_NEAR(v.x, 3.0f, 1.0e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1.0e-6f);
}

TEST_F(PhysicsForces, KinematicBodiesIgnoreForcesAndGravity)
{
    m_sim.SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
    Body().SetKinematic(true);
    Body().AddForce(glm::vec3(100.0f, 0.0f, 0.0f), ForceMode::Impulse);
    StepFor(m_sim, 10);
    // Compared exactly, since a kinematic body must not drift at all; a dynamic one would have
    // left the origin through either the impulse or gravity.
    EXPECT_EQ(Body().Pose().position, glm::vec3(0.0f));
}

TEST(PhysicsBodyState, VelocitySetWhileKinematicCarriesOverWhenReleased)
{
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f));
    PhysicsBody& body = *sim.Body(box.body);
    body.SetKinematic(true);
    StepFor(sim, 3);
    // Set while the body is still kinematic. The value has to survive the switch back to dynamic
    // and then carry the body 4 * STEP in the next step.
    body.SetVelocity(glm::vec3(0.0f, 0.0f, 4.0f));
    body.SetKinematic(false);
    sim.Step(STEP);
    EXPECT_NEAR(body.Velocity().z, 4.0f, 1.0e-5f);
    EXPECT_NEAR(body.Pose().position.z, 4.0f * STEP, 1.0e-5f);
}

TEST(PhysicsBodyState, KinematicMovePushesADynamicBody)
{
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    const auto pusher = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f));
    sim.Body(pusher.body)->SetKinematic(true);
    const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(1.05f, 0.0f, 0.0f));
    for (int i = 1; i <= 20; ++i)
    {
        // Moves the pusher 0.05 further along x before each step, ending at 20 * 0.05 = 1. The box
        // starts at 1.05, so it must be shoved ahead of the pusher to get past 1.5.
        sim.Body(pusher.body)->MovePose({glm::vec3(0.05f * static_cast<float>(i), 0.0f, 0.0f), glm::quat(1, 0, 0, 0)});
        sim.Step(STEP);
    }
    EXPECT_GT(sim.Body(box.body)->Pose().position.x, 1.5f);
    EXPECT_NEAR(sim.Body(pusher.body)->Pose().position.x, 1.0f, 1.0e-5f);
}

TEST(PhysicsBodyState, DragSlowsByItsFormula)
{
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    const auto ball = AddDynamic(sim, SphereShapeDesc{}, glm::vec3(0.0f));
    PhysicsBody& body = *sim.Body(ball.body);
    body.SetDrag(5.0f);
    body.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
    sim.Step(STEP);
    // The drag is applied in implicit form, dividing by 1 + drag * dt. Unlike multiplying by 1 -
    // drag * dt, this cannot reverse the velocity however large the drag is.
    EXPECT_NEAR(body.Velocity().x, 10.0f / (1.0f + 5.0f * STEP), 1.0e-4f);
}

TEST(PhysicsBodyState, CenterOfMassIsVolumeWeightedUntilSetAndMovingItKeepsTheOrigin)
{
    PhysicsSimulation sim;
    sim.SetGravity(glm::vec3(0.0f));
    PhysicsBodyDef def;
    def.pose.position = glm::vec3(5.0f, 0.0f, 0.0f);
    const PhysicsBodyId id = sim.CreateBody(def);
    PhysicsColliderDef big;
    big.shape = BoxShapeDesc{glm::vec3(2.0f)};
    sim.CreateCollider(big, id, {glm::vec3(0.0f), glm::quat(1, 0, 0, 0)});
    PhysicsColliderDef small;
    small.shape = BoxShapeDesc{glm::vec3(1.0f)};
    // With the big box at z = 0 and this one at z = 9, the weighted centre is (8 * 0 + 1 * 9) / 9
    // = 1.
    sim.CreateCollider(small, id, {glm::vec3(0.0f, 0.0f, 9.0f), glm::quat(1, 0, 0, 0)});
    PhysicsBody& body = *sim.Body(id);

    // Volumes 8 and 1: the centre lies a ninth of the way to the small box.
    EXPECT_NEAR(body.CenterOfMass().z, 1.0f, 1.0e-4f);

    // Given in the body's own frame, so with the body at x = 5 and unrotated the world centre
    // becomes (5, -0.5, 0). The pose reports the body's origin, not its centre of mass, and
    // therefore must stay put.
    body.SetCenterOfMass(glm::vec3(0.0f, -0.5f, 0.0f));
    EXPECT_NEAR(body.Pose().position.x, 5.0f, 1.0e-5f);
    EXPECT_NEAR(body.Pose().position.y, 0.0f, 1.0e-5f);
    EXPECT_NEAR(body.WorldCenterOfMass().y, -0.5f, 1.0e-5f);

    // Pushing at the new centre no longer turns the body.
    body.AddForceAtPosition(glm::vec3(0.0f, 0.0f, 10.0f), body.WorldCenterOfMass());
    sim.Step(STEP);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1.0e-6f);
}

TEST(PhysicsBodyLifetime, StaleIdsFindNothingAndCollidersOutliveTheirBody)
{
    PhysicsSimulation sim;
    AddStatic(sim, BoxShapeDesc{glm::vec3(20.0f, 1.0f, 20.0f)}, glm::vec3(0.0f, -0.5f, 0.0f));
    const auto box = AddDynamic(sim, BoxShapeDesc{}, glm::vec3(0.0f, 3.0f, 0.0f));
    StepFor(sim, 5);
    const glm::vec3 where = sim.Body(box.body)->Pose().position;

    sim.DestroyBody(box.body);
    EXPECT_EQ(sim.Body(box.body), nullptr);
    // Destroying the same id again must do nothing, as the id no longer refers to a body.
    sim.DestroyBody(box.body);
    ASSERT_NE(sim.Collider(box.collider), nullptr);
    EXPECT_FALSE(sim.Collider(box.collider)->Body());
    EXPECT_NEAR(sim.Collider(box.collider)->WorldObjectPose().position.y, where.y, 1.0e-5f);

    // A new body reuses the slot but not the id.
    const auto other = AddDynamic(sim, SphereShapeDesc{}, glm::vec3(0.0f, 8.0f, 0.0f));
    // Equal indices are what make the next check meaningful: the old id points at an occupied slot
    // and must still find nothing, so an id cannot be judged by its index alone.
    EXPECT_EQ(other.body.index, box.body.index);
    EXPECT_EQ(sim.Body(box.body), nullptr);
    EXPECT_NE(sim.Body(other.body), nullptr);

    // The left-behind collider is now static: the new ball lands on it.
    StepFor(sim, 150);
    EXPECT_NEAR(sim.Body(other.body)->Pose().position.y, where.y + 1.0f, 0.05f);
}

// The outcome of one RunScene call: seven floats per body (position, then rotation as x, y, z, w)
// in creation order, and the contact events of all steps in the order they were reported.
struct PoseRecord
{
    std::vector<float> values;
    std::vector<uint64_t> events;
};

// Everything random comes from one generator, so the number and order of draws are part of the
// scene: an extra draw anywhere shifts all later positions and impulses, and with them the pinned
// hash.
PoseRecord RunScene(uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-2.0f, 2.0f);
    // Drawn one statement at a time: the order in which a call's arguments are evaluated differs
    // between compilers, and the scene must not.
    auto draw = [&](float y) {
        const float x = spread(random);
        const float z = spread(random);
        return glm::vec3(x, y, z);
    };
    PhysicsSimulation sim;
    AddStatic(sim, Field(17, 16.0f, 0.0f, 0.4f), glm::vec3(-8.0f, 0.0f, -8.0f));
    std::vector<PhysicsBodyId> bodies;
    for (int i = 0; i < 12; ++i)
    {
        // Start heights run from 2.0 to 2 + 11 * 0.8 = 10.8, so the bodies arrive one after
        // another and pile up.
        const glm::vec3 start = draw(2.0f + static_cast<float>(i) * 0.8f);
        const ShapeDesc shape = i % 3 == 0 ? ShapeDesc{SphereShapeDesc{0.4f}}
                                : i % 3 == 1 ? ShapeDesc{CapsuleShapeDesc{0.3f, 1.2f, 2}}
                                             : ShapeDesc{BoxShapeDesc{glm::vec3(0.8f, 0.5f, 1.1f)}};
        // Shapes repeat every 3 bodies and masses (1 to 4) every 4, so the 12 bodies cover each
        // pairing of shape and mass once.
        bodies.push_back(AddDynamic(sim, shape, start, 1.0f + static_cast<float>(i % 4)).body);
    }
    PoseRecord record;
    for (int step = 0; step < 240; ++step)
    {
        if (step % 40 == 0)
        {
            const glm::vec3 impulse = draw(30.0f);
            const glm::vec3 at = draw(1.0f);
            // Steps 0, 40, up to 200 kick bodies 0 to 5 in turn, which keeps the index within the
            // 12 bodies. The point is in world space and not relative to the body, so the kick
            // usually adds spin as well.
            sim.Body(bodies[static_cast<size_t>(step / 40)])->AddForceAtPosition(impulse, at, ForceMode::Impulse);
        }
        sim.Step(STEP);
        for (const ContactEvent& event : sim.ContactEvents())
        {
            // Packs an event into one number: phase in the low 8 bits, second index from bit 8,
            // first index from bit 40, which leaves the first 24 bits. Indices 1 and 2 with phase
            // p give 2^40 + 512 + p.
            record.events.push_back((static_cast<uint64_t>(event.first.index) << 40) |
                                    (static_cast<uint64_t>(event.second.index) << 8) |
                                    static_cast<uint64_t>(event.phase));
        }
    }
    for (PhysicsBodyId id : bodies)
    {
        const PhysicsPose pose = sim.Body(id)->Pose();
        record.values.insert(record.values.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                                   pose.rotation.y, pose.rotation.z, pose.rotation.w});
    }
    return record;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalPosesAndEvents)
{
    const PoseRecord first = RunScene(20240611u);
    const PoseRecord second = RunScene(20240611u);
    // Must stop the test on a mismatch, because memcmp below reads the first run's length from
    // both buffers.
    ASSERT_EQ(first.values.size(), second.values.size());
    // Compares bytes rather than floats, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(0, std::memcmp(first.values.data(), second.values.data(), first.values.size() * sizeof(float)));
    EXPECT_EQ(first.events, second.events);
    // Two empty lists would compare equal, so the scene has to produce contacts for the check
    // above to mean anything.
    EXPECT_FALSE(first.events.empty());

    // A different scene must give different poses, or the comparison above proves nothing.
    const PoseRecord other = RunScene(7u);
    EXPECT_NE(0, std::memcmp(first.values.data(), other.values.data(), first.values.size() * sizeof(float)));
}

// Feeds the poses first and then the events, in recorded order. The pinned constant below belongs
// to exactly this sequence, so adding to PoseRecord or reordering the loops calls for a new one.
uint64_t HashOf(const PoseRecord& record)
{
    StateHash hash;
    for (float value : record.values)
    {
        hash.Add(value);
    }
    for (uint64_t event : record.events)
    {
        hash.Add(event);
    }
    return hash.Value();
}

// The scene above, pinned: the same in every process and build (see StateHash). A change to the
// simulation that is meant to move bodies or contacts changes this constant.
TEST(PhysicsDeterminism, TheSceneEndsInItsPinnedState)
{
    constexpr uint64_t PINNED = 0x91239b3e00ca2304ull;
    const uint64_t hash = HashOf(RunScene(20240611u));
    // On failure the message shows the new hash in hex, the form in which PINNED is written.
    EXPECT_EQ(hash, PINNED) << std::hex << "state hash 0x" << hash;
}
}
