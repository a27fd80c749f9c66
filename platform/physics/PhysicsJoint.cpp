/*
 * Stores a joint's id and definition, and destroys its constraint where Bullet's type is complete.
 */
#include "platform/physics/PhysicsJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace Platform
{

PhysicsJoint::PhysicsJoint(PhysicsJointId id, const PhysicsJointDef& def)
    : m_id(id)
    , m_def(def)
{
}

PhysicsJoint::~PhysicsJoint() = default;

}
