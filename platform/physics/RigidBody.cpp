/*
 * Puts a scene object's rigid body in front of its counterpart in the physics simulation. Calls
 * look the counterpart up afresh through SimulationBody and work on it when there is one. Without
 * one, settings are only stored in the component, pose calls go straight to the object's
 * transform, and velocities and forces have nothing to act on. Enabling hands the component to the
 * current world and disabling takes it out again, so which of the two paths a call takes depends
 * on that state.
 */
#include "platform/physics/RigidBody.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform
{

RigidBody::~RigidBody() = default;

// Null when the component has no world or the world's simulation has no body for m_id, so callers
// test the result before using it.
PhysicsBody* RigidBody::SimulationBody() const
{
    return m_world ? m_world->Simulation().Body(m_id) : nullptr;
}

void RigidBody::SetMass(float mass)
{
    m_mass = mass;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetMass(mass);
        // Read back so that the component holds the value the simulation settled on, which need
        // not be the one passed in. Without a body the argument is kept as given.
        m_mass = body->Mass();
    }
}

void RigidBody::SetDrag(float drag)
{
    m_drag = drag;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetDrag(drag);
        m_drag = body->Drag();
    }
}

void RigidBody::SetAngularDrag(float angularDrag)
{
    m_angularDrag = angularDrag;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetAngularDrag(angularDrag);
        m_angularDrag = body->AngularDrag();
    }
}

void RigidBody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetUseGravity(useGravity);
    }
}

void RigidBody::SetKinematic(bool isKinematic)
{
    // Kept in the component as well, because MovePosition and MoveRotation choose by this flag
    // whether to write the transform at once.
    m_isKinematic = isKinematic;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetKinematic(isKinematic);
    }
}

glm::vec3 RigidBody::Velocity() const
{
    const PhysicsBody* body = SimulationBody();
    return body ? body->Velocity() : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(glm::vec3 velocity)
{
    // Velocity is not stored in the component: without a body the call has no effect, and
    // Velocity() goes on returning zero.
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetVelocity(velocity);
    }
}

glm::vec3 RigidBody::AngularVelocity() const
{
    const PhysicsBody* body = SimulationBody();
    return body ? body->AngularVelocity() : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(glm::vec3 angularVelocity)
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetAngularVelocity(angularVelocity);
    }
}

glm::vec3 RigidBody::GetPointVelocity(glm::vec3 worldPoint) const
{
    const PhysicsBody* body = SimulationBody();
    return body ? body->PointVelocity(worldPoint) : glm::vec3(0.0f);
}

glm::vec3 RigidBody::CenterOfMass() const
{
    const PhysicsBody* body = SimulationBody();
    // Without a body this is the centre set explicitly, or the object's local origin when none was
    // set or it was reset.
    return body ? body->CenterOfMass() : m_centerOfMass.value_or(glm::vec3(0.0f));
}

void RigidBody::SetCenterOfMass(glm::vec3 localCenter)
{
    m_centerOfMass = localCenter;
    if (PhysicsBody* body = SimulationBody())
    {
        body->SetCenterOfMass(localCenter);
    }
}

void RigidBody::ResetCenterOfMass()
{
    m_centerOfMass.reset();
    if (PhysicsBody* body = SimulationBody())
    {
        body->ResetCenterOfMass();
    }
}

glm::vec3 RigidBody::WorldCenterOfMass() const
{
    const PhysicsBody* body = SimulationBody();
    // Without a body, a local centre of (0, 1, 0) on an unrotated, unscaled object at (5, 0, 0)
    // gives (5, 1, 0).
    return body ? body->WorldCenterOfMass() : GetTransform().TransformPoint(CenterOfMass());
}

glm::vec3 RigidBody::Position() const
{
    const PhysicsBody* body = SimulationBody();
    return body ? body->Pose().position : GetTransform().Position();
}

void RigidBody::SetPosition(glm::vec3 position)
{
    PhysicsBody* body = SimulationBody();
    if (!body)
    {
        GetTransform().SetPosition(position);
        return;
    }
    body->SetPose({position, body->Pose().rotation});
    // The transform is written now, so that code reading it before the next step already sees the
    // new position.
    m_world->WriteBody(*this);
}

glm::quat RigidBody::Rotation() const
{
    const PhysicsBody* body = SimulationBody();
    return body ? body->Pose().rotation : GetTransform().Rotation();
}

void RigidBody::SetRotation(glm::quat rotation)
{
    PhysicsBody* body = SimulationBody();
    if (!body)
    {
        GetTransform().SetRotation(rotation);
        return;
    }
    // Scaled to unit length first, so (2, 0, 0, 0) in w, x, y, z order becomes the identity (1, 0,
    // 0, 0). The position is carried over unchanged.
    body->SetPose({body->Pose().position, glm::normalize(rotation)});
    m_world->WriteBody(*this);
}

void RigidBody::MovePosition(glm::vec3 position)
{
    PhysicsBody* body = SimulationBody();
    if (!body)
    {
        GetTransform().SetPosition(position);
        return;
    }
    body->MovePose({position, body->Pose().rotation});
    // A kinematic body's transform is left to the write-back of the fixed step; any other body's
    // is brought up to date here.
    if (!m_isKinematic)
    {
        m_world->WriteBody(*this);
    }
}

void RigidBody::MoveRotation(glm::quat rotation)
{
    PhysicsBody* body = SimulationBody();
    if (!body)
    {
        GetTransform().SetRotation(rotation);
        return;
    }
    body->MovePose({body->Pose().position, glm::normalize(rotation)});
    if (!m_isKinematic)
    {
        m_world->WriteBody(*this);
    }
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode)
{
    // Forces are not queued: one added while there is no body is dropped, not applied once the
    // body exists.
    if (PhysicsBody* body = SimulationBody())
    {
        body->AddForce(force, mode);
    }
}

void RigidBody::AddRelativeForce(glm::vec3 localForce, ForceMode mode)
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->AddRelativeForce(localForce, mode);
    }
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode)
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->AddForceAtPosition(force, worldPoint, mode);
    }
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode)
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->AddTorque(torque, mode);
    }
}

void RigidBody::AddRelativeTorque(glm::vec3 localTorque, ForceMode mode)
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->AddRelativeTorque(localTorque, mode);
    }
}

bool RigidBody::IsSleeping() const
{
    const PhysicsBody* body = SimulationBody();
    return body && body->IsSleeping();
}

void RigidBody::WakeUp()
{
    if (PhysicsBody* body = SimulationBody())
    {
        body->WakeUp();
    }
}

void RigidBody::OnEnabled()
{
    // There is no world without an application; the component then stays without a body and keeps
    // to its stored values.
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->AddBody(*this);
    }
}

void RigidBody::OnDisabled()
{
    // Leaves through the world it is in rather than the current one, and does nothing if it never
    // entered one.
    if (m_world)
    {
        m_world->RemoveBody(*this);
    }
}

}
