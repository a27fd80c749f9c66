/*
 * Keeps the joint's definition in the component and remakes the simulated joint whenever it
 * changes. Setters write one part of m_def, or the connected body, and then call Changed, which
 * does nothing outside a world; values set before enabling are simply stored. Enabling hands the
 * component to the current world, if there is one, and disabling takes it out of the world it
 * joined.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace Platform
{

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::SetConnectedBody(RigidBody* body)
{
    m_connectedBody = Ref<RigidBody>(body);
    // Remembered apart from the reference, so that a connected body that was set and later
    // destroyed can be told from none set, which would tie the joint to the world.
    m_hasConnectedBody = body != nullptr;
    Changed();
}

void ConfigurableJoint::SetAnchor(glm::vec3 anchor)
{
    m_def.anchor = anchor;
    Changed();
}

void ConfigurableJoint::SetAxis(glm::vec3 axis)
{
    m_def.axis = axis;
    Changed();
}

void ConfigurableJoint::SetSecondaryAxis(glm::vec3 axis)
{
    m_def.secondaryAxis = axis;
    Changed();
}

void ConfigurableJoint::SetAutoConfigureConnectedAnchor(bool automatic)
{
    m_def.autoConfigureConnectedAnchor = automatic;
    Changed();
}

void ConfigurableJoint::SetConnectedAnchor(glm::vec3 anchor)
{
    m_def.connectedAnchor = anchor;
    Changed();
}

void ConfigurableJoint::SetXMotion(JointMotion motion)
{
    // Entries 0, 1 and 2 of both motion arrays are the x, y and z axes.
    m_def.linearMotion[0] = motion;
    Changed();
}

void ConfigurableJoint::SetYMotion(JointMotion motion)
{
    m_def.linearMotion[1] = motion;
    Changed();
}

void ConfigurableJoint::SetZMotion(JointMotion motion)
{
    m_def.linearMotion[2] = motion;
    Changed();
}

void ConfigurableJoint::SetAngularXMotion(JointMotion motion)
{
    m_def.angularMotion[0] = motion;
    Changed();
}

void ConfigurableJoint::SetAngularYMotion(JointMotion motion)
{
    m_def.angularMotion[1] = motion;
    Changed();
}

void ConfigurableJoint::SetAngularZMotion(JointMotion motion)
{
    m_def.angularMotion[2] = motion;
    Changed();
}

void ConfigurableJoint::SetLinearLimit(float limit)
{
    m_def.linearLimit = limit;
    Changed();
}

void ConfigurableJoint::SetAngularXLimits(float lowDegrees, float highDegrees)
{
    // Both ends are stored before the one Changed call, so the joint is never remade with a new
    // low limit and an old high one.
    m_def.lowAngularXLimit = lowDegrees;
    m_def.highAngularXLimit = highDegrees;
    Changed();
}

void ConfigurableJoint::SetAngularYLimit(float degrees)
{
    m_def.angularYLimit = degrees;
    Changed();
}

void ConfigurableJoint::SetAngularZLimit(float degrees)
{
    m_def.angularZLimit = degrees;
    Changed();
}

void ConfigurableJoint::SetEnableCollision(bool enable)
{
    m_def.enableCollision = enable;
    Changed();
}

// Runs in full on each setter call, even when the value is the same, so several changes in a world
// remake the joint several times.
void ConfigurableJoint::Changed()
{
    if (m_world)
    {
        m_world->Simulation().DestroyJoint(m_id);
        // The id is emptied before resolving, so it does not go on naming the destroyed joint if
        // no new one can be made.
        m_id = {};
        m_world->ResolveJoint(*this);
    }
}

void ConfigurableJoint::OnEnabled()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
    {
        world->AddJoint(*this);
    }
}

void ConfigurableJoint::OnDisabled()
{
    if (m_world)
    {
        m_world->RemoveJoint(*this);
    }
}

}
