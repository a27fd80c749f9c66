#include "platform/physics/TriangleSweepFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Platform
{

namespace
{

// The search stops once the gap between the shapes is below this, metres (Bullet's own constant in
// btContinuousConvexCollision); a hit is never reported farther out than it.
constexpr double SEARCH_STOP_GAP = 0.001;
// Padding of the bound for float rounding, metres: a fixed part and a part growing with the
// distance from the origin, each many times what the search's float arithmetic can be off by.
constexpr double BOUND_PAD = 0.01;
constexpr double BOUND_PAD_PER_METRE = 4.0e-6;
// Steps of the bound's advance along the sweep; more only tightens a bound that is already safe.
constexpr int BOUND_STEPS = 2;
constexpr double NEVER = 2.0;

using DVec3 = glm::dvec3;

DVec3 ToDouble(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

double DistanceToSegment(const DVec3& p, const DVec3& from, const DVec3& to)
{
    const DVec3 edge = to - from;
    const double square = glm::dot(edge, edge);
    const double t = square > 0.0 ? std::clamp(glm::dot(p - from, edge) / square, 0.0, 1.0) : 0.0;
    return glm::length(p - (from + edge * t));
}

// Distance from p to the triangle abc, never above the true one by more than rounding: the
// distance to its plane where p lies over the triangle (or nearly so, which can only make the
// answer smaller), else to its nearest edge. A triangle without area is its edges.
double DistanceToTriangle(const DVec3& p, const DVec3& a, const DVec3& b, const DVec3& c)
{
    const DVec3 corners[3] = {a, b, c};
    const DVec3 normal = glm::cross(b - a, c - a);
    const double normalLength = glm::length(normal);
    if (normalLength > 0.0)
    {
        bool over = true;
        for (int i = 0; i < 3 && over; ++i)
        {
            const DVec3 edge = corners[(i + 1) % 3] - corners[i];
            const DVec3 toPoint = p - corners[i];
            const double side = glm::dot(glm::cross(edge, toPoint), normal);
            over = side >= -1.0e-9 * glm::length(edge) * glm::length(toPoint) * normalLength;
        }
        if (over)
        {
            return std::fabs(glm::dot(p - a, normal)) / normalLength;
        }
    }
    return std::min({DistanceToSegment(p, a, b), DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)});
}

// The first fraction of the sweep at which the centre enters the triangle's box grown by `reach`
// on every side, or NEVER.
double BoxEntry(const DVec3& start, const DVec3& travel, const DVec3 (&corners)[3], double reach)
{
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const double low = std::min({corners[0][axis], corners[1][axis], corners[2][axis]}) - reach;
        const double high = std::max({corners[0][axis], corners[1][axis], corners[2][axis]}) + reach;
        if (travel[axis] == 0.0)
        {
            if (start[axis] < low || start[axis] > high)
            {
                return NEVER;
            }
            continue;
        }
        double first = (low - start[axis]) / travel[axis];
        double second = (high - start[axis]) / travel[axis];
        if (first > second)
        {
            std::swap(first, second);
        }
        enter = std::max(enter, first);
        leave = std::min(leave, second);
    }
    return enter <= leave ? enter : NEVER;
}

// The first fraction at which the centre comes within `reach` of the triangle's plane, or NEVER;
// 0 for a triangle without area.
double PlaneEntry(const DVec3& start, const DVec3& travel, const DVec3 (&corners)[3], double reach)
{
    const DVec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const double normalLength = glm::length(normal);
    if (!(normalLength > 0.0))
    {
        return 0.0;
    }
    const double height = glm::dot(start - corners[0], normal) / normalLength;
    const double approach = -glm::dot(travel, normal) / normalLength * (height < 0.0 ? -1.0 : 1.0);
    const double gap = std::fabs(height) - reach;
    if (!(gap > 0.0))
    {
        return 0.0;
    }
    if (!(approach > 0.0) || gap > approach)
    {
        return NEVER;
    }
    return gap / approach;
}

// The fraction of the sweep before which the centre stays farther than `reach` from the triangle,
// or NEVER when it does so all the way. The triangle lies inside its grown box and beyond its
// plane's band, and the distance to it changes no faster than the centre moves, so each advance by
// gap / length from there stays short of the first point within reach.
double FirstFractionWithin(const DVec3& start, const DVec3& travel, double length, const DVec3 (&corners)[3],
                           double reach)
{
    double fraction = std::max(BoxEntry(start, travel, corners, reach), PlaneEntry(start, travel, corners, reach));
    for (int step = 0; step < BOUND_STEPS && fraction <= 1.0; ++step)
    {
        const double gap = DistanceToTriangle(start + travel * fraction, corners[0], corners[1], corners[2]) - reach;
        if (!(gap > 0.0))
        {
            return std::isnan(gap) ? 0.0 : fraction;
        }
        if (!(length > 0.0))
        {
            return NEVER;
        }
        fraction += gap / length;
    }
    return fraction > 1.0 ? NEVER : fraction;
}

struct Candidate
{
    double bound = 0.0;
    int order = 0;
    int partId = 0;
    int triangleIndex = 0;
    btVector3 corners[3];
};

// Every triangle the stock sweep would search, in its order, with its bound.
struct CandidateCollector : btTriangleCallback
{
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override
    {
        Candidate candidate;
        candidate.order = count++;
        candidate.partId = partId;
        candidate.triangleIndex = triangleIndex;
        DVec3 corners[3];
        for (int i = 0; i < 3; ++i)
        {
            candidate.corners[i] = triangle[i];
            corners[i] = ToDouble(triangle[i]);
        }
        candidate.bound = FirstFractionWithin(start, travel, length, corners, reach);
        if (candidate.bound < limit)
        {
            candidates.push_back(candidate);
        }
    }

    DVec3 start{0.0};
    DVec3 travel{0.0};
    double length = 0.0;
    double reach = 0.0;
    double limit = 0.0;
    int count = 0;
    std::vector<Candidate> candidates;
};

// The stock per-triangle step (btTriangleConvexcastCallback::processTriangle), keeping what it
// reports.
struct TriangleSearch : btTriangleConvexcastCallback
{
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;

    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override
    {
        reported = true;
        hitNormal = normal;
        hitPoint = point;
        hitFraction = fraction;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        return fraction;
    }

    bool reported = false;
    btVector3 hitNormal{0, 0, 0};
    btVector3 hitPoint{0, 0, 0};
    btScalar hitFraction = 1.0f;
    btCollisionWorld::LocalShapeInfo info{};
};

bool SweepsTrianglesItself(const btCollisionShape& shape)
{
    const int type = shape.getShapeType();
    return type == TERRAIN_SHAPE_PROXYTYPE || type == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
           type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

}

ClosestSphereSweep::ClosestSphereSweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                                       btScalar allowedPenetration)
    : m_sphere(sphere), m_from(from), m_to(to), m_allowedPenetration(allowedPenetration)
{
}

bool ClosestSphereSweep::needsCollision(btBroadphaseProxy* proxy) const
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!AdmitsObject(*object))
    {
        return false;
    }
    if (!m_filterTriangles || !SweepsTrianglesItself(*object->getCollisionShape()))
    {
        return true;
    }
    // Bullet holds this callback by a non-const reference and asks this just before it would
    // sweep the object; the sweep is done here instead.
    const_cast<ClosestSphereSweep*>(this)->SweepTriangles(*object);
    return false;
}

btScalar ClosestSphereSweep::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace)
{
    if (result.m_hitFraction >= m_closestHitFraction || !AdmitsHit(result))
    {
        return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_hitObject = result.m_hitCollisionObject;
    m_hitPoint = result.m_hitPointLocal;
    m_hitNormal = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    Kept(result);
    return result.m_hitFraction;
}

bool ClosestSphereSweep::AdmitsObject(const btCollisionObject&) const
{
    return true;
}

bool ClosestSphereSweep::AdmitsHit(const btCollisionWorld::LocalConvexResult&) const
{
    return true;
}

void ClosestSphereSweep::Kept(const btCollisionWorld::LocalConvexResult&) {}

void ClosestSphereSweep::SweepTriangles(const btCollisionObject& object)
{
    // The shape's frame, the sweep in it and the box of triangles, as btCollisionWorld's
    // objectQuerySingle works them out for a concave shape.
    const auto& shape = static_cast<const btConcaveShape&>(*object.getCollisionShape());
    const btTransform& objectToWorld = object.getWorldTransform();
    const btTransform worldToObject = objectToWorld.inverse();
    const btVector3 fromLocal = worldToObject * m_from.getOrigin();
    const btVector3 toLocal = worldToObject * m_to.getOrigin();
    const btTransform rotation(worldToObject.getBasis() * m_to.getBasis());
    btVector3 sphereMin;
    btVector3 sphereMax;
    m_sphere.getAabb(rotation, sphereMin, sphereMax);

    // A triangle can only be hit where the search stops: with the sphere, grown by both margins,
    // less than the stop gap (and the allowed penetration) away.
    const double pad =
        BOUND_PAD + BOUND_PAD_PER_METRE * (double(m_from.getOrigin().length()) + double(m_to.getOrigin().length()) +
                                           double(objectToWorld.getOrigin().length()));
    thread_local CandidateCollector collector;
    collector.start = ToDouble(fromLocal);
    collector.travel = ToDouble(toLocal) - collector.start;
    collector.length = glm::length(collector.travel);
    collector.reach = double(std::max(m_sphere.getRadius(), m_sphere.getMargin())) + double(shape.getMargin()) +
                      SEARCH_STOP_GAP + std::fabs(double(m_allowedPenetration)) + pad;
    // Nothing at or past the closest hit so far can be kept.
    collector.limit = double(m_closestHitFraction);
    collector.count = 0;
    collector.candidates.clear();
    if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    {
        // Bullet's sweep takes the mesh as mutable for its tree walk, which changes nothing.
        auto& mesh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape));
        mesh.performConvexcast(&collector, fromLocal, toLocal, sphereMin, sphereMax);
    }
    else
    {
        btVector3 boxMin = fromLocal;
        boxMin.setMin(toLocal);
        btVector3 boxMax = fromLocal;
        boxMax.setMax(toLocal);
        boxMin += sphereMin;
        boxMax += sphereMax;
        shape.processAllTriangles(&collector, boxMin, boxMax);
    }
    std::vector<Candidate>& candidates = collector.candidates;
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.order < b.order);
    });

    TriangleSearch search(&m_sphere, m_from, m_to, objectToWorld, shape.getMargin());
    search.m_hitFraction = m_closestHitFraction;
    search.m_allowedPenetration = m_allowedPenetration;
    const Candidate* best = nullptr;
    double bestFraction = double(m_closestHitFraction);
    btCollisionWorld::LocalConvexResult kept(&object, nullptr, btVector3(0, 0, 0), btVector3(0, 0, 0), 1.0f);
    btCollisionWorld::LocalShapeInfo keptInfo{};
    for (const Candidate& candidate : candidates)
    {
        // The rest start past the best hit, or level with it and after it in the stock order.
        if (candidate.bound > bestFraction)
        {
            break;
        }
        if (best != nullptr && candidate.bound == bestFraction && candidate.order > best->order)
        {
            continue;
        }
        search.reported = false;
        btVector3 corners[3] = {candidate.corners[0], candidate.corners[1], candidate.corners[2]};
        search.processTriangle(corners, candidate.partId, candidate.triangleIndex);
        ++m_searchedTriangles;
        if (!search.reported)
        {
            continue;
        }
        const double fraction = double(search.hitFraction);
        const bool closer =
            fraction < bestFraction || (best != nullptr && fraction == bestFraction && candidate.order < best->order);
        if (!closer)
        {
            continue;
        }
        btCollisionWorld::LocalConvexResult result(&object, &search.info, search.hitNormal, search.hitPoint,
                                                   search.hitFraction);
        if (!AdmitsHit(result))
        {
            continue;
        }
        best = &candidate;
        bestFraction = fraction;
        keptInfo = search.info;
        kept = result;
    }
    if (best != nullptr)
    {
        kept.m_localShapeInfo = &keptInfo;
        addSingleResult(kept, true);
    }
}

}
