#include "vehicle/Course/SuspensionBridgeJoint.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"

namespace
{

constexpr glm::vec3 LOCAL_LEFT{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 LOCAL_RIGHT{1.0f, 0.0f, 0.0f};

// A hinge: the slat may only turn about the joint's axis, and only so far either way.
Platform::ConfigurableJoint* Hinge(Platform::SceneObject& owner, Platform::Ref<Platform::ConfigurableJoint>& joint)
{
    if (!joint)
    {
        auto* made = owner.AddComponent<Platform::ConfigurableJoint>();
        made->SetXMotion(Platform::JointMotion::Locked);
        made->SetYMotion(Platform::JointMotion::Locked);
        made->SetZMotion(Platform::JointMotion::Locked);
        made->SetAngularXMotion(Platform::JointMotion::Free);
        made->SetAngularYMotion(Platform::JointMotion::Locked);
        made->SetAngularZMotion(Platform::JointMotion::Locked);
        made->SetEnableCollision(false);
        joint = Platform::Ref<Platform::ConfigurableJoint>(made);
    }
    return joint.Get();
}

void Connect(Platform::ConfigurableJoint& joint, Platform::RigidBody* connectedBody, glm::vec3 side, float spacing)
{
    joint.SetAutoConfigureConnectedAnchor(true);
    joint.SetAnchor(side * spacing * SuspensionBridgeJoint::SPACING_SCALE);
    joint.SetConnectedBody(connectedBody);
}

}

void SuspensionBridgeJoint::SetJoints(Platform::ConfigurableJoint* fromJoint, Platform::ConfigurableJoint* toJoint)
{
    m_fromJoint = Platform::Ref<Platform::ConfigurableJoint>(fromJoint);
    m_toJoint = Platform::Ref<Platform::ConfigurableJoint>(toJoint);
}

// The to joint takes the right side: anchoring both on the left would leave the slat hanging from
// one edge, free to swing about it.
void SuspensionBridgeJoint::SetupFromJoint(Platform::RigidBody* connectedBody, glm::vec3 /*anchorPos*/, float spacing)
{
    Connect(*Hinge(Owner(), m_fromJoint), connectedBody, LOCAL_LEFT, spacing);
}

void SuspensionBridgeJoint::SetupToJoint(Platform::RigidBody* connectedBody, glm::vec3 /*anchorPos*/, float spacing)
{
    Connect(*Hinge(Owner(), m_toJoint), connectedBody, LOCAL_RIGHT, spacing);
}

void SuspensionBridgeJoint::SetAxis(glm::vec3 axis)
{
    for (Platform::Ref<Platform::ConfigurableJoint>* joint : {&m_fromJoint, &m_toJoint})
    {
        if (Platform::ConfigurableJoint* live = joint->Get())
        {
            live->SetAxis(axis);
        }
    }
}
