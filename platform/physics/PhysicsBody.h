#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace Platform
{

class PhysicsSimulation;

struct PhysicsBodyDef
{
    PhysicsPose pose{};          // world pose of the body's object (its origin, not its centre of mass)
    float mass = 1.0f;           // kg, > 0
    float drag = 0.0f;           // 1/s; each step the velocity is divided by (1 + drag * step)
    float angularDrag = 0.05f;   // 1/s; the same for the angular velocity
    bool isKinematic = false;    // moved only by its pose; pushes dynamic bodies, is not pushed
    bool useGravity = true;
    int32_t layer = 0;           // 0..31
};

// One rigid body of a PhysicsSimulation: a compound of its solid colliders, plus the triggers that
// follow it. Reached only through PhysicsSimulation::Body(id) and never kept across frames.
// Values are world frame unless named local; the body frame is its object's frame (origin, not
// centre of mass). Main thread only; inside a step only from step callbacks.
class PhysicsBody
{
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsBodyId Id() const { return m_id; }

    PhysicsPose Pose() const;
    float Mass() const { return m_mass; }
    float Drag() const { return m_drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetDrag(float drag);
    void SetAngularDrag(float angularDrag);
    bool IsKinematic() const { return m_kinematic; }
    bool UsesGravity() const { return m_useGravity; }
    int32_t Layer() const { return m_layer; }

    // Mass in kg; values below 1 g are raised to 1 g. Allowed inside a step.
    void SetMass(float mass);
    // A velocity set just before turning dynamic is kept (a kinematic body's own velocity is
    // derived from its moves at each step).
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool useGravity);
    void SetLayer(int32_t layer);

    // Teleports: the body is placed at once and carries no velocity from the move.
    void SetPose(const PhysicsPose& pose);
    // For kinematic bodies: reach `pose` by the end of the next step, pushing what is in the way.
    // Dynamic bodies are teleported.
    void MovePose(const PhysicsPose& pose);

    // Local centre of mass, metres in the body frame. Until it is set it is the volume-weighted
    // centre of the body's solid colliders; setting it keeps the body's origin where it is and is
    // allowed inside a step (the vehicle package moves it every step).
    glm::vec3 CenterOfMass() const { return m_centerOfMass; }
    void SetCenterOfMass(glm::vec3 localCenter);
    void ResetCenterOfMass();
    glm::vec3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass, kg m^2 (body axes).
    glm::vec3 InertiaTensor() const;

    glm::vec3 Velocity() const;
    glm::vec3 AngularVelocity() const; // rad/s
    // Ignored by kinematic bodies until they turn dynamic again; wakes a sleeping body.
    void SetVelocity(glm::vec3 velocity);
    void SetAngularVelocity(glm::vec3 angularVelocity);
    // Velocity of the body's material at a world point, including its spin.
    glm::vec3 PointVelocity(glm::vec3 worldPoint) const;

    // Forces in world frame, in body frame, and at a world point (which also turns the body).
    // Kinematic bodies ignore them; a force wakes a sleeping body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(glm::vec3 localTorque, ForceMode mode = ForceMode::Force);

    // A body at rest falls asleep and costs nothing until something wakes it (a force, a move,
    // a touch of an awake body). A kinematic body sleeps too once it has stood still for a while.
    bool IsSleeping() const;
    void WakeUp();

    // The Bullet body, for code that steps inside the simulation (the vehicle package).
    btRigidBody& Bullet() const { return *m_body; }

private:
    friend class PhysicsSimulation;

    PhysicsBody(PhysicsSimulation& simulation, PhysicsBodyId id, const PhysicsBodyDef& def);

    void ApplyDrag(float dt);
    void RememberStepStart();
    // Velocity of the material at a world point as the current step began.
    glm::vec3 StepStartPointVelocity(glm::vec3 worldPoint) const;
    glm::vec3 ToWorldDirection(glm::vec3 local) const;

    PhysicsSimulation& m_simulation;
    PhysicsBodyId m_id;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btEmptyShape> m_empty;
    std::unique_ptr<btRigidBody> m_body;
    // Solid colliders in the order of the compound's children, then the triggers that follow.
    std::vector<PhysicsColliderId> m_children;
    std::vector<PhysicsColliderId> m_triggers;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    bool m_automaticCenterOfMass = true;
    glm::vec3 m_centerOfMass{0.0f};
    glm::vec3 m_inertia{1.0f};
    glm::vec3 m_stepStartVelocity{0.0f};
    glm::vec3 m_stepStartAngularVelocity{0.0f};
    glm::vec3 m_stepStartCenter{0.0f};
    // Whether it was asleep when the step's contacts were sought, and for how many steps in a row
    // it slept from then to the step's end (its contacts untouched by the step).
    bool m_asleepAtCollision = false;
    uint32_t m_stepsAsleep = 0;
    int32_t m_layer = 0;
    bool m_inWorld = false;
};

}
