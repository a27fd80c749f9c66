#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;
using BulletConvert::ToPose;

namespace
{

// A pair has stayed as it was when neither side has moved, been woken or been solved since the
// step before the last: Bullet has then neither refreshed nor solved its contacts, and the last
// step found them with the velocities (zero) that this one would find.
bool SleptThrough(const btCollisionObject& object, const PhysicsBody* body, uint32_t stepsAsleep)
{
    return !object.isActive() && (!body || stepsAsleep >= 2);
}

}

void PhysicsSimulation::GatherContacts()
{
    for (auto& body : m_bodies.items)
    {
        if (body)
        {
            body->m_stepsAsleep = body->m_asleepAtCollision && !body->m_body->isActive() ? body->m_stepsAsleep + 1 : 0;
        }
    }
    m_tracker.BeginStep();
    btDispatcher& dispatcher = *m_world->getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0)
        {
            continue;
        }
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        const bool isTrigger = !a->hasContactResponse() || !b->hasContactResponse();
        const ObjectInfo infoA = Describe(a);
        const ObjectInfo infoB = Describe(b);
        // Contacts are reported with the velocities the bodies came in with: after the solver
        // a landing body is already at rest.
        const PhysicsBody* bodyA = Body(infoA.body);
        const PhysicsBody* bodyB = Body(infoB.body);
        // Resting pairs are most of a stage's contacts: those that have not changed take the
        // last step's touches whole instead of reading the manifold point by point. Only a pair
        // of one collider on each side is known without reading its points.
        const bool singleA = infoA.collider || (bodyA && bodyA->m_children.size() == 1);
        const bool singleB = infoB.collider || (bodyB && bodyB->m_children.size() == 1);
        if (singleA && singleB && SleptThrough(*a, bodyA, bodyA ? bodyA->m_stepsAsleep : 0) &&
            SleptThrough(*b, bodyB, bodyB ? bodyB->m_stepsAsleep : 0) &&
            m_tracker.RepeatPair(ColliderOf(infoA, -1), ColliderOf(infoB, -1)))
        {
            continue;
        }
        PhysicsColliderId lastA{};
        PhysicsColliderId lastB{};
        for (int j = 0; j < count; ++j)
        {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            const float distance = point.getDistance();
            if (isTrigger ? distance > 0.0f : distance > CONTACT_OFFSET)
            {
                continue;
            }
            const PhysicsColliderId colliderA = ColliderOf(infoA, point.m_index0);
            const PhysicsColliderId colliderB = ColliderOf(infoB, point.m_index1);
            if (!colliderA || !colliderB)
            {
                continue;
            }
            // Only a pair's first touch gives its velocity (see ContactTracker), and a touch that
            // follows one of the same pair is never the first.
            glm::vec3 relative(0.0f);
            if (colliderA != lastA || colliderB != lastB)
            {
                if (bodyA)
                {
                    relative += bodyA->StepStartPointVelocity(ToGlm(point.getPositionWorldOnA()));
                }
                if (bodyB)
                {
                    relative -= bodyB->StepStartPointVelocity(ToGlm(point.getPositionWorldOnB()));
                }
                lastA = colliderA;
                lastB = colliderB;
            }
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            const ContactPoint seen{ToGlm(point.getPositionWorldOnB()), normal, distance};
            m_tracker.AddTouch(colliderA, colliderB, isTrigger, seen, normal * point.getAppliedImpulse(), relative);
        }
    }
    m_tracker.EndStep(m_events);
}

PhysicsSimulation::ObjectInfo PhysicsSimulation::Describe(const btCollisionObject* object) const
{
    ObjectInfo info;
    if (!object || object->getUserIndex2() < 0)
    {
        return info;
    }
    const auto slot = static_cast<uint32_t>(object->getUserIndex2());
    if (object->getUserIndex() == OBJECT_KIND_BODY && slot < m_bodies.items.size() && m_bodies.items[slot])
    {
        const PhysicsBody& body = *m_bodies.items[slot];
        info.known = true;
        info.layer = body.m_layer;
        info.isDynamic = !body.m_kinematic;
        info.body = body.m_id;
    }
    else if (object->getUserIndex() == OBJECT_KIND_COLLIDER && slot < m_colliders.items.size() &&
             m_colliders.items[slot])
    {
        const PhysicsCollider& collider = *m_colliders.items[slot];
        const PhysicsBody* body = Body(collider.m_body);
        info.known = true;
        info.layer = collider.m_layer;
        info.isTrigger = collider.m_isTrigger;
        info.isDynamic = body && !body->m_kinematic;
        info.body = body ? body->m_id : PhysicsBodyId{};
        info.collider = collider.m_id;
    }
    return info;
}

PhysicsColliderId PhysicsSimulation::ColliderOf(const btCollisionObject* object, int childIndex) const
{
    return ColliderOf(Describe(object), childIndex);
}

PhysicsColliderId PhysicsSimulation::ColliderOf(const ObjectInfo& info, int childIndex) const
{
    if (!info.known)
    {
        return {};
    }
    if (info.collider)
    {
        return info.collider;
    }
    const PhysicsBody* body = Body(info.body);
    if (!body || body->m_children.empty())
    {
        return {};
    }
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->m_children.size())
    {
        return body->m_children[static_cast<size_t>(childIndex)];
    }
    return body->m_children.front();
}

PhysicsBodyId PhysicsSimulation::BodyOf(const btCollisionObject* object) const
{
    return Describe(object).body;
}

}
