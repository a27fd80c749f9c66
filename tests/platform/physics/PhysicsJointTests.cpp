/*
 * Hangs a thin slat from joints and checks by its pose after a number of steps which motions the
 * joint allowed. There is no ground in the scene, so only a joint can keep the slat from falling.
 * A definition that names just one body ties it to the world, and one with a connected body ties
 * the two together. Creation returns an id that tests false when the definition is refused.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

constexpr JointMotion LOCKED = JointMotion::Locked;
constexpr JointMotion LIMITED = JointMotion::Limited;
constexpr JointMotion FREE = JointMotion::Free;

class PhysicsJoints : public ::testing::Test
{
protected:
    PhysicsJoints()
    {
        m_slat = AddDynamic(m_sim, BoxShapeDesc{glm::vec3(1.0f, 0.2f, 0.4f)}, glm::vec3(0.0f, 5.0f, 0.0f));
    }

    // Looks the body up by id on each call and dereferences the result unchecked, so the slat must
    // still exist.
    PhysicsBody& Slat() { return *m_sim.Body(m_slat.body); }

    PhysicsSimulation m_sim;
    BodyAndCollider m_slat;
};

TEST_F(PhysicsJoints, AFullyLockedJointHoldsABodyAgainstTheWorld)
{
    PhysicsJointDef def;
    def.body = m_slat.body;
    def.linearMotion = {LOCKED, LOCKED, LOCKED};
    def.angularMotion = {LOCKED, LOCKED, LOCKED};
    ASSERT_TRUE(m_sim.CreateJoint(def));
    StepFor(m_sim, 100);
    EXPECT_NEAR(Slat().Pose().position.y, 5.0f, 0.01f);
}

TEST_F(PhysicsJoints, AHingeAtTheEdgeLetsTheBodySwingDownAndKeepsTheEdgeInPlace)
{
    PhysicsJointDef def;
    def.body = m_slat.body;
    // The anchor is given in the slat's own space: half its length of 1 to the left, which is
    // (-0.5, 5, 0) in the world at the start.
    def.anchor = glm::vec3(-0.5f, 0.0f, 0.0f);
    def.axis = glm::vec3(0.0f, 0.0f, 1.0f);
    def.secondaryAxis = glm::vec3(0.0f, 1.0f, 0.0f);
    def.linearMotion = {LOCKED, LOCKED, LOCKED};
    // The first angular entry is the turn about `axis`, here z, so the slat can swing in the xy
    // plane and nowhere else.
    def.angularMotion = {FREE, LOCKED, LOCKED};
    ASSERT_TRUE(m_sim.CreateJoint(def));
    StepFor(m_sim, 200);
    // Hanging from its left edge: the centre ends half a length below the hinge.
    const PhysicsPose pose = Slat().Pose();
    const glm::vec3 edge = pose.position + pose.rotation * glm::vec3(-0.5f, 0.0f, 0.0f);
    EXPECT_NEAR(edge.x, -0.5f, 0.02f);
    EXPECT_NEAR(edge.y, 5.0f, 0.02f);
    // The bound of 4.8 is looser than the hanging height of 4.5, so the slat need not have come to
    // rest.
    EXPECT_LT(pose.position.y, 4.8f);
}

TEST_F(PhysicsJoints, ALimitedHingeStopsAtItsLimit)
{
    PhysicsJointDef def;
    def.body = m_slat.body;
    def.anchor = glm::vec3(-0.5f, 0.0f, 0.0f);
    def.axis = glm::vec3(0.0f, 0.0f, 1.0f);
    def.linearMotion = {LOCKED, LOCKED, LOCKED};
    def.angularMotion = {LIMITED, LOCKED, LOCKED};
    // The limits are in degrees and apply to the turn about `axis`.
    def.lowAngularXLimit = -30.0f;
    def.highAngularXLimit = 30.0f;
    ASSERT_TRUE(m_sim.CreateJoint(def));
    StepFor(m_sim, 200);
    const glm::vec3 along = Slat().Pose().rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // The slat's x axis points from the hinge to its centre, so the sine of the drop angle is
    // -along.y. At the limit along.y is -0.5, which gives 30 degrees.
    EXPECT_NEAR(glm::degrees(std::asin(-along.y)), 30.0f, 2.0f);
}

TEST_F(PhysicsJoints, TwoBodiesJoinedFallTogetherAndSeparateWhenTheJointGoes)
{
    // The centres are 1.2 apart and the slats are 1 long, so a gap of 0.2 keeps them from touching
    // and the joint alone links them.
    const auto other = AddDynamic(m_sim, BoxShapeDesc{glm::vec3(1.0f, 0.2f, 0.4f)}, glm::vec3(1.2f, 5.0f, 0.0f));
    PhysicsJointDef def;
    def.body = m_slat.body;
    def.connectedBody = other.body;
    def.linearMotion = {LOCKED, LOCKED, LOCKED};
    def.angularMotion = {LOCKED, LOCKED, LOCKED};
    const PhysicsJointId joint = m_sim.CreateJoint(def);
    ASSERT_TRUE(joint);
    // Only one of the two gets a velocity. Without the joint it would slide away along z and the
    // distance would grow beyond 1.2.
    Slat().SetVelocity(glm::vec3(0.0f, 0.0f, 2.0f));
    StepFor(m_sim, 20);
    const glm::vec3 gap = m_sim.Body(other.body)->Pose().position - Slat().Pose().position;
    EXPECT_NEAR(glm::length(gap), 1.2f, 0.01f);

    // Destroying either end must take the joint with it; the steps that follow run with the slat
    // alone.
    m_sim.DestroyBody(other.body);
    EXPECT_EQ(m_sim.Joint(joint), nullptr);
    StepFor(m_sim, 5);
}

TEST_F(PhysicsJoints, AJointNeedsItsBodies)
{
    // The definition is built up between the attempts, so each refusal has its own cause: no body
    // at all, the same body at both ends, then an id that names no body in this simulation.
    PhysicsJointDef def;
    EXPECT_FALSE(m_sim.CreateJoint(def));
    def.body = m_slat.body;
    def.connectedBody = m_slat.body;
    EXPECT_FALSE(m_sim.CreateJoint(def));
    def.connectedBody = PhysicsBodyId{77, 3};
    EXPECT_FALSE(m_sim.CreateJoint(def));
}

}
