/*
 * Wraps one Bullet rigid body, translating between the object's origin, which callers use, and the
 * centre of mass, where Bullet keeps the body. Velocities, forces and mass go straight to Bullet,
 * while a new layer, a new kinematic state or a return to the automatic centre of mass makes the
 * simulation rebuild the body. StepStartPointVelocity reads a snapshot, so RememberStepStart must
 * have run earlier in the same step.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

constexpr float MIN_MASS = 1.0e-3f;

// Keeps the mass above zero, as SetMass divides by it: 0 or -5 becomes 0.001 kg, while NaN or
// infinity becomes 1 kg.
float ValidMass(float mass)
{
    return std::isfinite(mass) ? std::max(mass, MIN_MASS) : 1.0f;
}

float ValidDrag(float drag)
{
    return std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

}

PhysicsBody::PhysicsBody(PhysicsSimulation& simulation, PhysicsBodyId id, const PhysicsBodyDef& def)
    : m_simulation(simulation)
    , m_id(id)
    , m_compound(std::make_unique<btCompoundShape>())
    , m_empty(std::make_unique<btEmptyShape>())
    , m_mass(ValidMass(def.mass))
    , m_drag(ValidDrag(def.drag))
    , m_angularDrag(ValidDrag(def.angularDrag))
    , m_kinematic(def.isKinematic)
    , m_useGravity(def.useGravity)
    , m_layer(def.layer)
{
    // The body starts with an empty shape and unit inertia. Its centre of mass is still zero, so
    // the object's pose can serve as Bullet's without a shift.
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_empty.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = ToBullet(def.pose);
    // Drag is applied by the simulation with its own formula; Bullet's damping stays off.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    m_body = std::make_unique<btRigidBody>(info);
}

PhysicsBody::~PhysicsBody() = default;

PhysicsPose PhysicsBody::Pose() const
{
    const btTransform& world = m_body->getWorldTransform();
    // Steps back from the centre of mass to the origin: a centre at (5, 3, 0), a local centre of
    // (0, 1, 0) and no rotation give (5, 2, 0).
    const btVector3 origin = world.getOrigin() - world.getBasis() * ToBullet(m_centerOfMass);
    return {ToGlm(origin), ToGlm(world.getRotation())};
}

void PhysicsBody::SetDrag(float drag)
{
    m_drag = ValidDrag(drag);
}

void PhysicsBody::SetAngularDrag(float angularDrag)
{
    m_angularDrag = ValidDrag(angularDrag);
}

void PhysicsBody::SetMass(float mass)
{
    const float valid = ValidMass(mass);
    if (valid == m_mass)
    {
        return;
    }
    // Inertia scales with mass, so the tensor is scaled rather than rebuilt; this keeps mass
    // changes legal inside a step.
    m_inertia *= valid / m_mass;
    m_mass = valid;
    if (!m_kinematic)
    {
        // Going from 2 to 6 kg has tripled m_inertia by now. Bullet takes the local inertia here,
        // and its world tensor follows only with the next call. A kinematic body just keeps the
        // new values in its fields.
        m_body->setMassProps(m_mass, ToBullet(m_inertia));
        m_body->updateInertiaTensor();
    }
}

void PhysicsBody::SetKinematic(bool kinematic)
{
    if (kinematic == m_kinematic)
    {
        return;
    }
    m_kinematic = kinematic;
    m_simulation.RebuildBody(*this);
}

void PhysicsBody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
    m_simulation.ApplyGravity(*this);
    // A sleeping body would otherwise hang where it is after gravity is turned on.
    WakeUp();
}

void PhysicsBody::SetLayer(int32_t layer)
{
    if (layer == m_layer)
    {
        return;
    }
    m_layer = layer;
    m_simulation.RebuildBody(*this);
}

void PhysicsBody::SetPose(const PhysicsPose& pose)
{
    const btTransform world = ToBullet(pose) * btTransform(btQuaternion::getIdentity(), ToBullet(m_centerOfMass));
    m_body->setCenterOfMassTransform(world);
    // Only a body in the world has a broadphase box to update; left stale, it would have queries
    // before the next step look for the body at its old place.
    if (m_inWorld)
    {
        m_simulation.m_world->updateSingleAabb(m_body.get());
    }
    m_simulation.PlaceFollowers(*this);
    WakeUp();
}

void PhysicsBody::MovePose(const PhysicsPose& pose)
{
    if (!m_kinematic)
    {
        SetPose(pose);
        return;
    }
    // The interpolation transform keeps the pose of the last step, from which the step derives
    // the velocity that pushes other bodies aside (asleep, the body kept the pose it stands at).
    m_body->setWorldTransform(ToBullet(pose) * btTransform(btQuaternion::getIdentity(), ToBullet(m_centerOfMass)));
    // Bullet ignores a plain activate on a kinematic body, so it is forced.
    m_body->activate(true);
    if (m_inWorld)
    {
        m_simulation.m_world->updateSingleAabb(m_body.get());
    }
    m_simulation.PlaceFollowers(*this);
}

glm::vec3 PhysicsBody::WorldCenterOfMass() const
{
    return ToGlm(m_body->getCenterOfMassPosition());
}

void PhysicsBody::SetCenterOfMass(glm::vec3 localCenter)
{
    m_automaticCenterOfMass = false;
    m_simulation.MoveCenterOfMass(*this, localCenter);
}

void PhysicsBody::ResetCenterOfMass()
{
    m_automaticCenterOfMass = true;
    m_simulation.RebuildBody(*this);
}

glm::vec3 PhysicsBody::InertiaTensor() const
{
    return m_inertia;
}

glm::vec3 PhysicsBody::Velocity() const
{
    return ToGlm(m_body->getLinearVelocity());
}

glm::vec3 PhysicsBody::AngularVelocity() const
{
    return ToGlm(m_body->getAngularVelocity());
}

void PhysicsBody::SetVelocity(glm::vec3 velocity)
{
    m_body->setLinearVelocity(ToBullet(velocity));
    WakeUp();
}

void PhysicsBody::SetAngularVelocity(glm::vec3 angularVelocity)
{
    m_body->setAngularVelocity(ToBullet(angularVelocity));
    WakeUp();
}

glm::vec3 PhysicsBody::PointVelocity(glm::vec3 worldPoint) const
{
    return ToGlm(m_body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_body->getCenterOfMassPosition()));
}

glm::vec3 PhysicsBody::ToWorldDirection(glm::vec3 local) const
{
    return ToGlm(m_body->getWorldTransform().getBasis() * ToBullet(local));
}

void PhysicsBody::AddForce(glm::vec3 force, ForceMode mode)
{
    if (m_kinematic)
    {
        return;
    }
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    case ForceMode::Force:
        m_body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        m_body->applyCentralForce(f * m_mass);
        break;
    case ForceMode::Impulse:
        m_body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // The mass cancels in Bullet: a change of 2 m/s on 4 kg is an impulse of 8, divided by 4
        // again. Impulses alter the velocity at once, while forces gather until the step.
        m_body->applyCentralImpulse(f * m_mass);
        break;
    }
    WakeUp();
}

void PhysicsBody::AddRelativeForce(glm::vec3 localForce, ForceMode mode)
{
    AddForce(ToWorldDirection(localForce), mode);
}

void PhysicsBody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode)
{
    if (m_kinematic)
    {
        return;
    }
    const btVector3 f = ToBullet(force);
    const btVector3 arm = ToBullet(worldPoint) - m_body->getCenterOfMassPosition();
    switch (mode)
    {
    case ForceMode::Force:
        m_body->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        // Scaled by mass alone, so the push does not depend on the mass, but the spin it gives
        // still depends on the inertia.
        m_body->applyForce(f * m_mass, arm);
        break;
    case ForceMode::Impulse:
        m_body->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        m_body->applyImpulse(f * m_mass, arm);
        break;
    }
    WakeUp();
}

void PhysicsBody::AddTorque(glm::vec3 torque, ForceMode mode)
{
    if (m_kinematic)
    {
        return;
    }
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
    case ForceMode::Force:
        m_body->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the inertia: the torque that gives it.
        m_body->applyTorque(m_body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        m_body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // Written to the velocity directly, so inertia plays no part; the angular factor still
        // holds locked axes, as in Bullet's own torque calls.
        m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
        break;
    }
    WakeUp();
}

void PhysicsBody::AddRelativeTorque(glm::vec3 localTorque, ForceMode mode)
{
    AddTorque(ToWorldDirection(localTorque), mode);
}

bool PhysicsBody::IsSleeping() const
{
    return m_body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBody::WakeUp()
{
    m_body->activate(true);
}

void PhysicsBody::ApplyDrag(float dt)
{
    if (m_drag > 0.0f)
    {
        // Dividing instead of subtracting keeps the factor between 0 and 1, so even heavy drag
        // cannot reverse the motion: drag 0.5 at a 0.02 s step gives 1 / 1.01, about 0.99.
        m_body->setLinearVelocity(m_body->getLinearVelocity() * (1.0f / (1.0f + m_drag * dt)));
    }
    if (m_angularDrag > 0.0f)
    {
        m_body->setAngularVelocity(m_body->getAngularVelocity() * (1.0f / (1.0f + m_angularDrag * dt)));
    }
}

}

namespace Platform
{

void PhysicsBody::RememberStepStart()
{
    m_stepStartVelocity = Velocity();
    m_stepStartAngularVelocity = AngularVelocity();
    m_stepStartCenter = WorldCenterOfMass();
}

glm::vec3 PhysicsBody::StepStartPointVelocity(glm::vec3 worldPoint) const
{
    // Linear velocity plus spin cross arm: with no linear velocity and a spin of (0, 2, 0), a
    // point 3 m along x from the centre moves at (0, 0, -6).
    return m_stepStartVelocity + glm::cross(m_stepStartAngularVelocity, worldPoint - m_stepStartCenter);
}

}
