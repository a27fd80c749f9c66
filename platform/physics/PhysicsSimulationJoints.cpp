/*
 * Builds, reframes and removes the six-degree-of-freedom Bullet constraints that tie a body to a
 * second body or to the fixed world. CreateJoint turns the definition's axes into one joint frame,
 * stores it relative to each side, and BuildJointConstraint passes both to Bullet with a limit per
 * axis. The stored frames are relative to object poses while Bullet counts from centres of mass,
 * so CenterFrame converts them at creation and again in UpdateJointFrames. CreateJoint refuses to
 * run during a step, whereas DestroyJoint offers itself to Defer first.
 */
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

// Gram-Schmidt: y is the secondary axis with its part along x removed. Axis (0,0,2) with secondary
// (0,1,1) gives x = (0,0,1), y = (0,1,0) and z = (-1,0,0). A primary axis too short to normalize
// falls back to +X.
glm::quat JointBasis(glm::vec3 axis, glm::vec3 secondaryAxis)
{
    glm::vec3 x = glm::length(axis) > 1.0e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = secondaryAxis - x * glm::dot(secondaryAxis, x);
    if (glm::length(y) < 1.0e-6f)
    {
        // A secondary axis along the primary one says nothing; pick any right angle.
        const glm::vec3 helper = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // The 0.9 test keeps the helper well away from x, so y keeps a length of at least about
        // 0.43 and can be normalized.
        y = helper - x * glm::dot(helper, x);
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

float Radians(float degrees)
{
    // A limit that is not finite becomes zero, so infinity does not mean an unlimited angle;
    // JointMotion::Free does that.
    return std::isfinite(degrees) ? glm::radians(degrees) : 0.0f;
}

// Axes 0 to 2 are the linear ones and 3 to 5 the angular ones, in radians.
void SetAxisLimit(btGeneric6DofSpring2Constraint& constraint, int axis, JointMotion motion, float low, float high)
{
    switch (motion)
    {
    case JointMotion::Locked:
        constraint.setLimit(axis, 0.0f, 0.0f);
        break;
    case JointMotion::Limited:
        // Sorted because swapped bounds, say 10 and -10, would otherwise read as a freed axis.
        constraint.setLimit(axis, std::min(low, high), std::max(low, high));
        break;
    case JointMotion::Free:
        // A lower limit above the upper one frees the axis.
        constraint.setLimit(axis, 1.0f, -1.0f);
        break;
    }
}

// Moves a frame given relative to the object's origin to one relative to its centre of mass, where
// Bullet has a rigid body's origin. With the centre at (0,1,0), an anchor at (0,3,0) becomes
// (0,2,0). Without a body the frame is already in world space.
btTransform CenterFrame(const PhysicsBody* body, const PhysicsPose& frameInObject)
{
    if (!body)
    {
        return ToBullet(frameInObject);
    }
    return btTransform(btQuaternion::getIdentity(), ToBullet(-body->CenterOfMass())) * ToBullet(frameInObject);
}

}

PhysicsJointId PhysicsSimulation::CreateJoint(const PhysicsJointDef& def)
{
    if (m_stepping)
    {
        return {};
    }
    PhysicsBody* body = Body(def.body);
    PhysicsBody* connected = Body(def.connectedBody);
    // A connected id that no longer resolves is refused, not treated as empty, since an empty one
    // would tie the body to the world.
    if (!body || (def.connectedBody && !connected) || body == connected)
    {
        return {};
    }
    const PhysicsJointId id = m_joints.Allocate();
    m_joints.items[id.index].reset(new PhysicsJoint(id, def));
    PhysicsJoint& joint = *m_joints.items[id.index];

    const glm::quat basis = JointBasis(def.axis, def.secondaryAxis);
    joint.m_frameInBody = {def.anchor, basis};
    const btTransform worldFrame = ToBullet(body->Pose()) * ToBullet(joint.m_frameInBody);
    const btTransform connectedOrigin = connected ? ToBullet(connected->Pose()) : btTransform::getIdentity();
    // Both frames describe the same world placement at the current poses, so the joint starts with
    // no error and its angles are measured from the pose at creation.
    PhysicsPose inConnected = ToPose(connectedOrigin.inverse() * worldFrame);
    if (!def.autoConfigureConnectedAnchor)
    {
        // Only the position is replaced; the rotation stays the one derived from the current
        // poses.
        inConnected.position = def.connectedAnchor;
    }
    joint.m_frameInConnected = inConnected;
    BuildJointConstraint(joint);
    return id;
}

// Needs both frames stored and def.body resolving to a live body, which is dereferenced unchecked;
// CreateJoint sees to both beforehand.
void PhysicsSimulation::BuildJointConstraint(PhysicsJoint& joint)
{
    PhysicsBody* body = Body(joint.m_def.body);
    PhysicsBody* connected = Body(joint.m_def.connectedBody);
    btRigidBody& rbA = body->Bullet();
    btRigidBody& rbB = connected ? connected->Bullet() : btTypedConstraint::getFixedBody();
    joint.m_constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        rbA, rbB, CenterFrame(body, joint.m_frameInBody), CenterFrame(connected, joint.m_frameInConnected), RO_XYZ);

    const PhysicsJointDef& def = joint.m_def;
    // One distance serves all three linear axes, and its sign is dropped: -0.5 allows -0.5 to 0.5.
    const float linear = std::isfinite(def.linearLimit) ? std::abs(def.linearLimit) : 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        SetAxisLimit(*joint.m_constraint, axis, def.linearMotion[static_cast<size_t>(axis)], -linear, linear);
    }
    // In the XYZ rotation order the middle angle only spans -90 to 90 degrees, and the last one
    // -180 to 180, so larger limits are cut to what can be measured.
    const float y = std::min(std::abs(Radians(def.angularYLimit)), glm::radians(90.0f));
    const float z = std::min(std::abs(Radians(def.angularZLimit)), glm::radians(180.0f));
    SetAxisLimit(*joint.m_constraint, 3, def.angularMotion[0], Radians(def.lowAngularXLimit), Radians(def.highAngularXLimit));
    SetAxisLimit(*joint.m_constraint, 4, def.angularMotion[1], -y, y);
    SetAxisLimit(*joint.m_constraint, 5, def.angularMotion[2], -z, z);

    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    m_world->addConstraint(joint.m_constraint.get(), !def.enableCollision);
    rbA.activate(true);
    rbB.activate(true);
}

void PhysicsSimulation::DestroyJoint(PhysicsJointId id)
{
    // The lambda captures the id and not a pointer, so if the joint is gone when it runs, the
    // lookup below simply finds nothing.
    if (Defer([this, id] { DestroyJoint(id); }))
    {
        return;
    }
    PhysicsJoint* joint = Joint(id);
    if (!joint)
    {
        return;
    }
    // The world holds a raw pointer to a constraint the joint owns, so it must leave the world
    // before the slot is released.
    m_world->removeConstraint(joint->m_constraint.get());
    if (PhysicsBody* body = Body(joint->m_def.body))
    {
        body->WakeUp();
    }
    if (PhysicsBody* connected = Body(joint->m_def.connectedBody))
    {
        connected->WakeUp();
    }
    m_joints.Release(id);
}

PhysicsJoint* PhysicsSimulation::Joint(PhysicsJointId id)
{
    return m_joints.Find(id);
}

void PhysicsSimulation::RemoveJointsOf(PhysicsBodyId body)
{
    for (auto& joint : m_joints.items)
    {
        if (joint && (joint->m_def.body == body || joint->m_def.connectedBody == body))
        {
            DestroyJoint(joint->m_id);
        }
    }
}

// Recomputes both ends from the stored object-relative frames with the current centres of mass, so
// repeated calls do not accumulate error.
void PhysicsSimulation::UpdateJointFrames(const PhysicsBody& body)
{
    for (auto& joint : m_joints.items)
    {
        if (!joint || !joint->m_constraint || (joint->m_def.body != body.m_id && joint->m_def.connectedBody != body.m_id))
        {
            continue;
        }
        joint->m_constraint->setFrames(CenterFrame(Body(joint->m_def.body), joint->m_frameInBody),
                                       CenterFrame(Body(joint->m_def.connectedBody), joint->m_frameInConnected));
    }
}

}
