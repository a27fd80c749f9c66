#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsJoint.h"

namespace Platform
{

class PhysicsWorld;
class RigidBody;

// Ties the body on its own object to a connected body, or to the world when none is set, locking,
// limiting or freeing each axis (see PhysicsJointDef). The joint holds while this component, its
// object's body and the connected body are all in the world; it is made again when they come
// back. A connected body that is destroyed leaves the joint holding nothing. Every change remakes
// the joint from the bodies' current poses. Main thread only.
class ConfigurableJoint final : public Component
{
public:
    ~ConfigurableJoint() override;

    RigidBody* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body);

    // Metres in the body's frame.
    glm::vec3 Anchor() const { return m_def.anchor; }
    void SetAnchor(glm::vec3 anchor);
    glm::vec3 Axis() const { return m_def.axis; }
    void SetAxis(glm::vec3 axis);
    glm::vec3 SecondaryAxis() const { return m_def.secondaryAxis; }
    void SetSecondaryAxis(glm::vec3 axis);
    bool AutoConfigureConnectedAnchor() const { return m_def.autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // Metres in the connected body's frame (or the world's); used when not configured automatically.
    glm::vec3 ConnectedAnchor() const { return m_def.connectedAnchor; }
    void SetConnectedAnchor(glm::vec3 anchor);

    JointMotion XMotion() const { return m_def.linearMotion[0]; }
    JointMotion YMotion() const { return m_def.linearMotion[1]; }
    JointMotion ZMotion() const { return m_def.linearMotion[2]; }
    void SetXMotion(JointMotion motion);
    void SetYMotion(JointMotion motion);
    void SetZMotion(JointMotion motion);
    JointMotion AngularXMotion() const { return m_def.angularMotion[0]; }
    JointMotion AngularYMotion() const { return m_def.angularMotion[1]; }
    JointMotion AngularZMotion() const { return m_def.angularMotion[2]; }
    void SetAngularXMotion(JointMotion motion);
    void SetAngularYMotion(JointMotion motion);
    void SetAngularZMotion(JointMotion motion);

    float LinearLimit() const { return m_def.linearLimit; } // metres
    void SetLinearLimit(float limit);
    float LowAngularXLimit() const { return m_def.lowAngularXLimit; } // degrees
    float HighAngularXLimit() const { return m_def.highAngularXLimit; }
    void SetAngularXLimits(float lowDegrees, float highDegrees);
    float AngularYLimit() const { return m_def.angularYLimit; }
    void SetAngularYLimit(float degrees);
    float AngularZLimit() const { return m_def.angularZLimit; }
    void SetAngularZLimit(float degrees);
    bool EnableCollision() const { return m_def.enableCollision; }
    void SetEnableCollision(bool enable);

    // Empty while the joint does not hold.
    PhysicsJointId SimulationId() const { return m_id; }

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsWorld;

    void Changed();

    PhysicsWorld* m_world = nullptr;
    PhysicsJointId m_id{};
    PhysicsJointDef m_def{};
    Ref<RigidBody> m_connectedBody;
    bool m_hasConnectedBody = false;
};

}
