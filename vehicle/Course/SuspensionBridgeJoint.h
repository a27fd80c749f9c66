#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class ConfigurableJoint;
class RigidBody;
}

// The two hinges of a bridge slat: the "from" joint ties it to the piece before it (towards the
// bridge's start), the "to" joint to the piece after it. Each is anchored half a slat pitch from
// the slat's centre, the from joint along the slat's local left (towards the start), the to joint
// along its local right, so that neighbouring slats share a hinge line. Both rotate about the same
// axis (across the span). Main thread only.
class SuspensionBridgeJoint : public Platform::Component
{
public:
    static constexpr float SPACING_SCALE = 0.5f;

    Platform::ConfigurableJoint* FromJoint() const { return m_fromJoint.Get(); }
    Platform::ConfigurableJoint* ToJoint() const { return m_toJoint.Get(); }
    void SetJoints(Platform::ConfigurableJoint* fromJoint, Platform::ConfigurableJoint* toJoint);

    // `spacing` is the slat pitch in metres; `anchorPos` (the neighbour's position) is kept for
    // callers that have it but the anchor follows from the pitch alone.
    void SetupFromJoint(Platform::RigidBody* connectedBody, glm::vec3 anchorPos, float spacing);
    void SetupToJoint(Platform::RigidBody* connectedBody, glm::vec3 anchorPos, float spacing);
    // Both joints' hinge axis, in the slat's frame.
    void SetAxis(glm::vec3 axis);

private:
    Platform::Ref<Platform::ConfigurableJoint> m_fromJoint;
    Platform::Ref<Platform::ConfigurableJoint> m_toJoint;
};
