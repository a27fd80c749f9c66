/*
 * Converts vectors, rotations and poses between glm and Bullet component by component, with no
 * change of units or axes.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/physics/PhysicsTypes.h"

// Conversions between the platform's glm values and Bullet's, for code built on the Bullet world.
namespace Platform::BulletConvert
{

inline btVector3 ToBullet(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}

inline btTransform ToBullet(const PhysicsPose& pose)
{
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

inline glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline glm::quat ToGlm(const btQuaternion& q)
{
    // The glm constructor called here takes w first, while Bullet's takes it last.
    return {q.w(), q.x(), q.y(), q.z()};
}

inline PhysicsPose ToPose(const btTransform& transform)
{
    // The pose lists position before rotation, the reverse of btTransform's constructor.
    return {ToGlm(transform.getOrigin()), ToGlm(transform.getRotation())};
}

}
