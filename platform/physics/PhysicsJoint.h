#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsTypes.h"

class btGeneric6DofSpring2Constraint;

namespace Platform
{

// A joint that locks, limits or frees each of the six relative motions of a body against another
// body or against the world. Axes are the joint frame's: x along `axis`, y along the part of
// `secondaryAxis` at right angles to it, z = x cross y.
struct PhysicsJointDef
{
    PhysicsBodyId body{};          // required
    PhysicsBodyId connectedBody{}; // empty: the joint holds `body` against the world
    glm::vec3 anchor{0.0f};        // metres, in `body`'s frame
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    // When set, the connected side's anchor is where `anchor` is when the joint is made;
    // otherwise it is `connectedAnchor`, metres in the connected body's frame (or world).
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 connectedAnchor{0.0f};
    std::array<JointMotion, 3> linearMotion{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    std::array<JointMotion, 3> angularMotion{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    float linearLimit = 0.0f;       // metres either side, for Limited linear axes
    float lowAngularXLimit = 0.0f;  // degrees, -180..180, for a Limited x rotation
    float highAngularXLimit = 0.0f; // degrees
    float angularYLimit = 0.0f;     // degrees either side, 0..90
    float angularZLimit = 0.0f;     // degrees either side, 0..180
    bool enableCollision = false;   // whether the two jointed bodies still collide
};

// A joint of a PhysicsSimulation, reached through PhysicsSimulation::Joint(id). Destroyed with
// either of its bodies. Main thread only, outside steps.
class PhysicsJoint
{
public:
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    PhysicsJointId Id() const { return m_id; }
    const PhysicsJointDef& Def() const { return m_def; }

    btGeneric6DofSpring2Constraint& Bullet() const { return *m_constraint; }

private:
    friend class PhysicsSimulation;

    PhysicsJoint(PhysicsJointId id, const PhysicsJointDef& def);

    PhysicsJointId m_id;
    PhysicsJointDef m_def;
    // Joint frames in each side's object frame (origin, not centre of mass), so that a moved
    // centre of mass does not move the joint.
    PhysicsPose m_frameInBody{};
    PhysicsPose m_frameInConnected{};
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_constraint;
};

}
