/*
 * Answers ray casts, sphere sweeps, overlap tests and pair penetration through Bullet. Casts first
 * go through PrepareCast, which rejects unusable input and bounds the length. A QueryGate then
 * judges candidates twice: whole objects before the exact test, and the part that was hit after
 * it. The callbacks keep the closest hit or collect ids, and the public methods turn those into
 * world-space results. ComputePenetration bypasses the gate and tests two temporary objects at the
 * poses it is given.
 */
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSimulation.h"
#include "platform/physics/TriangleSweepFilter.h"

namespace Platform
{

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;

namespace
{

struct CastSetup
{
    bool valid = false;
    glm::vec3 direction{0.0f};
    float distance = 0.0f;
};

// Normalizes the direction and clips the length. Direction (0,0,5) with an infinite maxDistance
// gives (0,0,1) and MAX_CAST_DISTANCE, so the end point stays finite. A maxDistance of zero is
// accepted; a zero direction is not.
CastSetup PrepareCast(glm::vec3 origin, glm::vec3 direction, float maxDistance)
{
    CastSetup setup;
    const float length = glm::length(direction);
    // Written as !(length > 0) so that NaN fails too. The dot product checks all three origin
    // components at once, and also turns away an origin so large that its square overflows.
    if (!(length > 0.0f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0.0f ||
        !std::isfinite(glm::dot(origin, origin)))
    {
        return setup;
    }
    setup.valid = true;
    setup.direction = direction / length;
    setup.distance = std::min(maxDistance, PhysicsSimulation::MAX_CAST_DISTANCE);
    return setup;
}

// The index of the compound child Bullet reports: a convex child gives its index with part -1;
// a concave child reports its triangle instead, which says nothing about the child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info)
{
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

}

// Decides per Bullet object (and, for a body's compound, per child) whether a query sees it.
class PhysicsSimulation::QueryGate
{
public:
    // Settles UseGlobal against the world's switch once, so the answer cannot change in the middle
    // of a query.
    QueryGate(const PhysicsSimulation& simulation, const PhysicsQueryFilter& filter)
        : m_simulation(simulation)
        , m_filter(filter)
        , m_hitTriggers(filter.triggers == TriggerQuery::Collide ||
                        (filter.triggers == TriggerQuery::UseGlobal && simulation.m_queriesHitTriggers))
    {
    }

    // The coarse test, run before any exact geometry. An object that stands for no single collider
    // passes here, because its children may lie on different layers; Resolve then judges the child
    // that was hit.
    bool Admits(const btCollisionObject* object) const
    {
        const ObjectInfo info = m_simulation.Describe(object);
        if (!info.known)
        {
            return false;
        }
        // The filter's id is tested first, because an empty ignoreBody would equal the empty body
        // of an object that has none and drop it from the query.
        if (m_filter.ignoreBody && info.body == m_filter.ignoreBody)
        {
            return false;
        }
        if (!info.collider)
        {
            return true;
        }
        // With layerMask 5, which selects layers 0 and 2, a collider on layer 1 is turned away.
        return (!info.isTrigger || m_hitTriggers) && (PhysicsLayers::MaskOf(info.layer) & m_filter.layerMask) != 0;
    }

    // The collider behind a hit, or empty when the hit is on a part the filter excludes.
    PhysicsColliderId Resolve(const btCollisionObject* object, int childIndex) const
    {
        const PhysicsColliderId id = m_simulation.ColliderOf(object, childIndex);
        const PhysicsCollider* collider = m_simulation.Collider(id);
        if (!collider || (PhysicsLayers::MaskOf(collider->Layer()) & m_filter.layerMask) == 0)
        {
            return {};
        }
        return id;
    }

    const PhysicsSimulation& Simulation() const { return m_simulation; }

private:
    const PhysicsSimulation& m_simulation;
    // Held by reference, so a gate must not outlive the filter; each query keeps its gate as a
    // local.
    const PhysicsQueryFilter& m_filter;
    bool m_hitTriggers;
};

namespace
{

// Bullet narrows its search to the fraction addSingleResult returns. Rejected hits return the
// current closest fraction unchanged, so the ray carries on past excluded parts to what lies
// behind them.
template <class Gate>
struct ClosestRay : btCollisionWorld::RayResultCallback
{
    explicit ClosestRay(const Gate& gate)
        : gate(gate)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return gate.Admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // A ray that starts inside a shape reports it at once; such a shape is not in its way.
        if (result.m_hitFraction <= 0.0f)
        {
            return m_closestHitFraction;
        }
        const PhysicsColliderId id = gate.Resolve(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // Of two hits at the same fraction, the one reported first stays.
        if (!id || result.m_hitFraction >= m_closestHitFraction)
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = id;
        // A normal in the object's frame needs only the rotation part of its transform, as it is a
        // direction and not a point.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const Gate& gate;
    // Stays empty until a hit is accepted, which is how Raycast tells a hit from a miss.
    PhysicsColliderId collider{};
    btVector3 normal{0, 0, 0};
};

// Puts the gate behind the base sweep's hooks: objects are judged by Admits, hits by Resolve, and
// a kept hit leaves its collider id here for SphereCast.
template <class Gate>
struct ClosestSweep : ClosestSphereSweep
{
    ClosestSweep(const Gate& gate, const btSphereShape& sphere, const btTransform& from, const btTransform& to)
        : ClosestSphereSweep(sphere, from, to), gate(gate)
    {
    }

    bool AdmitsObject(const btCollisionObject& object) const override { return gate.Admits(&object); }

    bool AdmitsHit(const btCollisionWorld::LocalConvexResult& result) const override
    {
        // A sweep that starts inside a shape reports it at once; such a shape is not in its way.
        return result.m_hitFraction > 0.0f &&
               gate.Resolve(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    }

    void Kept(const btCollisionWorld::LocalConvexResult& result) override
    {
        // Resolved a second time because AdmitsHit is const and cannot store the id it found.
        collider = gate.Resolve(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    }

    const Gate& gate;
    PhysicsColliderId collider{};
};

// Adds an id per touching contact point, so a collider with several points appears several times;
// OverlapSphere removes the repeats.
template <class Gate>
struct OverlapCollector : btCollisionWorld::ContactResultCallback
{
    OverlapCollector(const Gate& gate, const btCollisionObject* probe)
        : gate(gate)
        , probe(probe)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return gate.Admits(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override
    {
        // Bullet may report the probe on either side of the pair, so the other side's object and
        // index are picked by comparison.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        const int index = probeFirst ? index1 : index0;
        // Bullet also reports points that are near but still apart, with a positive distance;
        // those do not count as overlap.
        if (point.getDistance() <= 0.0f)
        {
            if (const PhysicsColliderId id = gate.Resolve(other->getCollisionObject(), index))
            {
                found.push_back(id);
            }
        }
        return 0.0f;
    }

    const Gate& gate;
    const btCollisionObject* probe;
    std::vector<PhysicsColliderId> found;
};

// Keeps the point with the most negative distance. From -0.01, -0.03 and 0.02 it keeps -0.03.
// Starting at zero with a strict comparison means that mere touching leaves the direction zero,
// which ComputePenetration reads as no overlap.
struct DeepestPoint : btCollisionWorld::ContactResultCallback
{
    explicit DeepestPoint(const btCollisionObject* first)
        : first(first)
    {
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        const float distance = point.getDistance();
        if (distance < deepest)
        {
            deepest = distance;
            // The normal points from the second object of the pair towards the first.
            direction = wrap0->getCollisionObject() == first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0.0f;
    }

    const btCollisionObject* first;
    float deepest = 0.0f;
    btVector3 direction{0, 0, 0};
};

}

std::optional<PhysicsHit> PhysicsSimulation::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     const PhysicsQueryFilter& filter) const
{
    const CastSetup setup = PrepareCast(origin, direction, maxDistance);
    if (!setup.valid)
    {
        return std::nullopt;
    }
    const QueryGate gate(*this, filter);
    ClosestRay<QueryGate> callback(gate);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + setup.direction * setup.distance);
    m_world->rayTest(from, to, callback);
    if (!callback.collider)
    {
        return std::nullopt;
    }
    PhysicsHit hit;
    // The fraction refers to the clipped ray, so it must be scaled by setup.distance and not by
    // maxDistance: 0.25 of a 40 m ray is 10 m.
    hit.distance = callback.m_closestHitFraction * setup.distance;
    hit.point = origin + setup.direction * hit.distance;
    const float normalLength = callback.normal.length();
    // A zero normal cannot be normalized; facing back along the ray stands in for it.
    hit.normal = normalLength > 0.0f ? ToGlm(callback.normal / normalLength) : -setup.direction;
    hit.collider = callback.collider;
    // Dereferenced without a check because Resolve only returns an id whose collider it has just
    // looked up.
    hit.body = Collider(callback.collider)->Body();
    return hit;
}

std::optional<PhysicsHit> PhysicsSimulation::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                        float maxDistance, const PhysicsQueryFilter& filter) const
{
    const CastSetup setup = PrepareCast(origin, direction, maxDistance);
    // The negated comparison also rejects a NaN radius.
    if (!setup.valid || !(radius > 0.0f) || !std::isfinite(radius))
    {
        return std::nullopt;
    }
    const QueryGate gate(*this, filter);
    btSphereShape sphere(radius);
    // Both ends share the identity rotation, so the sweep is a pure translation.
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + setup.direction * setup.distance));
    ClosestSweep<QueryGate> callback(gate, sphere, from, to);
    m_world->convexSweepTest(&sphere, from, to, callback);
    if (!callback.collider)
    {
        return std::nullopt;
    }
    PhysicsHit hit;
    // The distance is how far the sphere's centre travels, while the point lies on the surface
    // touched. A sphere of radius 0.5 dropped from height 3 onto a floor at 0 gives distance 2.5
    // and a point at height 0.
    hit.distance = callback.m_closestHitFraction * setup.distance;
    hit.point = ToGlm(callback.m_hitPoint);
    const float normalLength = callback.m_hitNormal.length();
    hit.normal = normalLength > 0.0f ? ToGlm(callback.m_hitNormal / normalLength) : -setup.direction;
    hit.collider = callback.collider;
    hit.body = Collider(callback.collider)->Body();
    return hit;
}

std::vector<PhysicsColliderId> PhysicsSimulation::OverlapSphere(glm::vec3 center, float radius,
                                                                const PhysicsQueryFilter& filter) const
{
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(glm::dot(center, center)))
    {
        return {};
    }
    btSphereShape sphere(radius);
    // The probe is never added to the world. It points at the sphere on the stack, so both must
    // last until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    const QueryGate gate(*this, filter);
    OverlapCollector<QueryGate> callback(gate, &probe);
    m_world->contactTest(&probe, callback);
    // unique only drops neighbouring repeats, so the sort has to come first: ids 7, 3, 7 become 3,
    // 7. Callers also get the result ordered by id.
    std::sort(callback.found.begin(), callback.found.end());
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
    return callback.found;
}

// Uses the colliders only for their shapes and offsets: where they stand in the simulation, their
// layers and their trigger flags play no part. At least one of the two shapes must be convex.
std::optional<PenetrationResult> PhysicsSimulation::ComputePenetration(PhysicsColliderId a, const PhysicsPose& poseA,
                                                                       PhysicsColliderId b,
                                                                       const PhysicsPose& poseB) const
{
    const PhysicsCollider* colliderA = Collider(a);
    const PhysicsCollider* colliderB = Collider(b);
    if (!colliderA || !colliderB || !colliderA->Shape() || !colliderB->Shape() ||
        (!colliderA->Shape()->IsConvex() && !colliderB->Shape()->IsConvex()))
    {
        return std::nullopt;
    }
    btCollisionObject first;
    first.setCollisionShape(&colliderA->Shape()->Bullet());
    // Applied from right to left: the shape's own offset, then the collider's offset, then the
    // given pose.
    first.setWorldTransform(ToBullet(poseA) * ToBullet(colliderA->ShapeOffset()) * colliderA->Shape()->Offset());
    btCollisionObject second;
    second.setCollisionShape(&colliderB->Shape()->Bullet());
    second.setWorldTransform(ToBullet(poseB) * ToBullet(colliderB->ShapeOffset()) * colliderB->Shape()->Offset());
    DeepestPoint callback(&first);
    m_world->contactPairTest(&first, &second, callback);
    const float length = callback.direction.length();
    // Covers no contact at all and mere touching, and guards the division by length below.
    if (!(callback.deepest < 0.0f) || !(length > 0.0f))
    {
        return std::nullopt;
    }
    // The depth is negative while overlapping, so it is negated to give the positive distance that
    // moves the first collider out along direction.
    return PenetrationResult{ToGlm(callback.direction / length), -callback.deepest};
}

}
