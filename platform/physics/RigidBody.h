#pragma once

#include <cstddef>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace Platform
{

class PhysicsBody;
class PhysicsWorld;

// A simulated body on its object: the colliders on the object and below it (down to the next
// body) are its shape. While it is in the world (active and enabled) its object's transform is
// written after every fixed step; a transform moved by code moves the body at the next step
// (a kinematic body is carried along, pushing what it meets; a dynamic one is teleported).
// Values are kept while it is out of the world and applied when it enters. World frame unless
// named relative; the body frame is its object's (origin, not centre of mass). Main thread only.
class RigidBody final : public Component
{
public:
    ~RigidBody() override;

    float Mass() const { return m_mass; }    // kg
    void SetMass(float mass);
    float Drag() const { return m_drag; }    // 1/s, see PhysicsBodyDef
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool isKinematic);

    // m/s and rad/s; zero while out of the world.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    // Body frame; computed from the colliders until set.
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(glm::vec3 localCenter);
    void ResetCenterOfMass();
    glm::vec3 WorldCenterOfMass() const;

    // Teleports the body (and its transform) at once.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // A kinematic body reaches the pose by the end of the next step, pushing what is in the way;
    // a dynamic one is teleported.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(glm::vec3 localTorque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    // For code stepping with the simulation (the vehicle package); empty or null while out of the
    // world. Never keep the pointer across frames.
    PhysicsBodyId SimulationId() const { return m_id; }
    PhysicsBody* SimulationBody() const;

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;
    PhysicsBodyId m_id{};
    size_t m_entryIndex = 0; // where the world keeps it; checked against the entry when read
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    std::optional<glm::vec3> m_centerOfMass;
};

}
