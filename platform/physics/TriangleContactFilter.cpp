#include "platform/physics/TriangleContactFilter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>
#include <btBulletCollisionCommon.h>

namespace Platform
{

namespace
{

// Rounding allowance of the plane test, metres: a fixed part for shapes near the origin and a part
// growing with the distance from it, both far above float error at any stage's size, so that a
// triangle skipped here is one the face search would have found clear as well.
constexpr btScalar CLEAR_MARGIN = 1.0e-4f;
constexpr btScalar CLEAR_MARGIN_PER_METRE = 1.0e-5f;

bool IsPolyhedral(int shapeType)
{
    return shapeType == BOX_SHAPE_PROXYTYPE || shapeType == CONVEX_HULL_SHAPE_PROXYTYPE;
}

// Only for pairs sharing the mesh's manifold (one triangle of a mesh or field); a pair owning its
// manifold goes to the stock algorithm untouched. With faces clipped, a triangle clear of the
// convex shape is skipped, and one near it takes the stock steps with its polyhedron built by
// BuildTrianglePolyhedron; without, the stock algorithm runs.
class TriangleSkippingAlgorithm : public btConvexConvexAlgorithm
{
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override
    {
        if (!dispatchInfo.m_enableSatConvex || !ClipsAgainstTriangle(*body0Wrap, *body1Wrap) || !getManifold())
        {
            btConvexConvexAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
            return;
        }
        if (ClearOfTrianglePlane(*body0Wrap, *body1Wrap))
        {
            return;
        }
        const btConvexPolyhedron& hull =
            *static_cast<const btPolyhedralConvexShape*>(body0Wrap->getCollisionShape())->getConvexPolyhedron();
        const auto* triangle = static_cast<const btTriangleShape*>(body1Wrap->getCollisionShape());
        const btTransform& triangleToWorld = body1Wrap->getWorldTransform();
        // The polyhedron and the corner list are kept from triangle to triangle, so that their
        // arrays are not allocated again for each. Not members: the dispatcher's pool holds
        // algorithms of the stock size only.
        thread_local btConvexPolyhedron polyhedron;
        thread_local btVertexArray corners;
        corners.resize(0);
        for (const btVector3& corner : triangle->m_vertices1)
        {
            corners.push_back(triangleToWorld * corner);
        }
        BuildTrianglePolyhedron(triangle->m_vertices1, polyhedron);

        const btScalar threshold = getManifold()->getContactBreakingThreshold();
        btVector3 separatingNormal;
        if (btPolyhedralContactClipping::findSeparatingAxis(hull, polyhedron, body0Wrap->getWorldTransform(),
                                                            triangleToWorld, separatingNormal, *resultOut))
        {
            m_clipped.resize(0);
            btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, hull, body0Wrap->getWorldTransform(),
                                                             corners, m_clipped, btScalar(-1e30f) - threshold,
                                                             threshold, *resultOut);
        }
    }

private:
    static bool ClipsAgainstTriangle(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& triangle)
    {
        const btCollisionShape* shape = convex.getCollisionShape();
        return IsPolyhedral(shape->getShapeType()) &&
               static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron() &&
               triangle.getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    }

    btVertexArray m_clipped;
};

}

void BuildTrianglePolyhedron(const btVector3 (&corners)[3], btConvexPolyhedron& polyhedron)
{
    btVector3 edges[3] = {corners[1] - corners[0], corners[2] - corners[1], corners[0] - corners[2]};
    for (btVector3& edge : edges)
    {
        edge.normalize();
    }
    // A polyhedron built before is filled again in place: emptied arrays keep their storage.
    polyhedron.m_vertices.resize(0);
    polyhedron.m_vertices.push_back(corners[2]);
    polyhedron.m_vertices.push_back(corners[0]);
    polyhedron.m_vertices.push_back(corners[1]);
    if (polyhedron.m_faces.size() != 2)
    {
        polyhedron.m_faces.resize(0);
        polyhedron.m_faces.resize(2);
    }
    polyhedron.m_uniqueEdges.resize(0);

    // Both sides of the triangle, each plane through its lowest corner along its normal, the
    // corners visited in the face's own order so that ties keep the same signed zero.
    int faceIndex = 0;
    const auto addFace = [&](const std::array<int, 3>& order, const btVector3& direction) {
        btFace& face = polyhedron.m_faces[faceIndex++];
        face.m_indices.resize(0);
        btVector3 normal = direction;
        normal.normalize();
        btScalar plane = btScalar(1e30f);
        for (const int index : order)
        {
            face.m_indices.push_back(index);
            const btScalar along = corners[index].dot(normal);
            if (plane > along)
            {
                plane = along;
            }
        }
        face.m_plane[0] = normal[0];
        face.m_plane[1] = normal[1];
        face.m_plane[2] = normal[2];
        face.m_plane[3] = -plane;
    };
    addFace({0, 1, 2}, edges[0].cross(edges[1]));
    addFace({0, 2, 1}, -edges[0].cross(edges[1]));
    for (const btVector3& edge : edges)
    {
        polyhedron.m_uniqueEdges.push_back(edge);
    }
    InitializeTrianglePolyhedron(polyhedron);
}

namespace
{

// With the centre exactly on the plane and the normal leaning along `axis`, the search stretches
// a point along `axis` by half the bounds down to a 1024th of that. True when even the shortest
// stretch moves the corner along the normal by more than the rounding of both measures can hide,
// so no stretch fits and the search ends with the point.
bool StretchAlwaysLeavesThePlane(const btConvexPolyhedron& polyhedron, int axis)
{
    constexpr double UNIT_ROUNDING = 1.0 / 16777216.0; // half a float's last place, relative
    const btFace& front = polyhedron.m_faces[0];
    const double half = double(polyhedron.mE[axis]) * 0.5;
    const double centre = std::fabs(double(polyhedron.m_localCenter[axis]));
    // The stretch is stepped down by float subtraction 1023 times; each step loses at most half a
    // last place of the longest stretch.
    const double shortest = half / 1024.0 - 1024.0 * half * UNIT_ROUNDING * 2.0;
    const double moved = (shortest - (centre + half) * UNIT_ROUNDING * 2.0) * std::fabs(double(front.m_plane[axis]));
    double measured = half * std::fabs(double(front.m_plane[axis]));
    for (int i = 0; i < 3; ++i)
    {
        measured += std::fabs(double(polyhedron.m_localCenter[i]) * double(front.m_plane[i]));
    }
    // Three products and two sums for the corner and as many for the centre, with room to spare.
    const double rounding = 16.0 * UNIT_ROUNDING * (measured + std::fabs(double(front.m_plane[3])));
    return shortest > 0.0 && moved > rounding;
}

// The stock search's containment test for a box that is a segment of half length `half` along
// `axis` through the centre, the other extents zero. Of its eight corners only the two ends
// differ: the others add a signed zero to a coordinate, which changes no plane test's outcome.
// The same float operations as the stock test otherwise.
bool SegmentInsideThePlanes(const btConvexPolyhedron& polyhedron, int axis, btScalar half)
{
    for (const btScalar end : {half, -half})
    {
        btVector3 point = polyhedron.m_localCenter;
        point[axis] = polyhedron.m_localCenter[axis] + end;
        for (int i = 0; i < polyhedron.m_faces.size(); ++i)
        {
            const btFace& face = polyhedron.m_faces[i];
            const btVector3 normal(face.m_plane[0], face.m_plane[1], face.m_plane[2]);
            if (point.dot(normal) + face.m_plane[3] > 0.0f)
            {
                return false;
            }
        }
    }
    return true;
}

// The stock search for a polyhedron whose centre lies on its planes (zero radius, so the cube is
// a point): the segment along the longest axis shrinks from half the bounds in 1024 steps until
// it fits. The widening that follows a fit grows the other extents by a zero step, which changes
// nothing, and no fit leaves the point.
void SearchSegmentBox(btConvexPolyhedron& polyhedron, int axis)
{
    const btScalar cube = polyhedron.m_radius / sqrtf(3.0f);
    const btScalar step = (polyhedron.mE[axis] * 0.5f - cube) / 1024.0f;
    btScalar half = polyhedron.mE[axis] * 0.5f;
    polyhedron.m_extents.setValue(cube, cube, cube);
    for (int j = 0; j < 1024; ++j)
    {
        if (SegmentInsideThePlanes(polyhedron, axis, half))
        {
            polyhedron.m_extents[axis] = half;
            return;
        }
        half -= step;
    }
}
}

void InitializeTrianglePolyhedron(btConvexPolyhedron& polyhedron)
{
    if (polyhedron.m_vertices.size() != 3 || polyhedron.m_faces.size() != 2)
    {
        polyhedron.initialize2();
        return;
    }
    const btFace& front = polyhedron.m_faces[0];
    const btFace& back = polyhedron.m_faces[1];
    bool finite = true;
    for (int i = 0; i < 4; ++i)
    {
        finite = finite && std::isfinite(front.m_plane[i]) && std::isfinite(back.m_plane[i]);
    }
    const bool opposite = front.m_plane[0] == -back.m_plane[0] && front.m_plane[1] == -back.m_plane[1] &&
                          front.m_plane[2] == -back.m_plane[2];
    // The back plane's offset is the front's negated when the three corners measure the same
    // along the normal, and above it otherwise; anything else is not this builder's polyhedron.
    if (!finite || !opposite || !(back.m_plane[3] >= -front.m_plane[3]))
    {
        polyhedron.initialize2();
        return;
    }

    btScalar totalArea = 0.0f;
    polyhedron.m_localCenter.setValue(0, 0, 0);
    for (int i = 0; i < polyhedron.m_faces.size(); ++i)
    {
        const btFace& face = polyhedron.m_faces[i];
        const btVector3& p0 = polyhedron.m_vertices[face.m_indices[0]];
        const btVector3& p1 = polyhedron.m_vertices[face.m_indices[1]];
        const btVector3& p2 = polyhedron.m_vertices[face.m_indices[2]];
        const btScalar area = ((p0 - p1).cross(p0 - p2)).length() * 0.5f;
        const btVector3 centre = (p0 + p1 + p2) / 3.0f;
        polyhedron.m_localCenter += area * centre;
        totalArea += area;
    }
    polyhedron.m_localCenter /= totalArea;

    polyhedron.m_radius = FLT_MAX;
    for (int i = 0; i < polyhedron.m_faces.size(); ++i)
    {
        const btFace& face = polyhedron.m_faces[i];
        const btVector3 normal(face.m_plane[0], face.m_plane[1], face.m_plane[2]);
        const btScalar distance = btFabs(polyhedron.m_localCenter.dot(normal) + face.m_plane[3]);
        if (distance < polyhedron.m_radius)
        {
            polyhedron.m_radius = distance;
        }
    }

    btVector3 low(FLT_MAX, FLT_MAX, FLT_MAX);
    btVector3 high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int i = 0; i < polyhedron.m_vertices.size(); ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            const btScalar value = polyhedron.m_vertices[i][axis];
            if (value < low[axis])
            {
                low[axis] = value;
            }
            if (value > high[axis])
            {
                high[axis] = value;
            }
        }
    }
    polyhedron.mC.setValue(high.x() + low.x(), high.y() + low.y(), high.z() + low.z());
    polyhedron.mE.setValue(high.x() - low.x(), high.y() - low.y(), high.z() - low.z());
    const btScalar cube = polyhedron.m_radius / sqrtf(3.0f);
    polyhedron.m_extents.setValue(cube, cube, cube);

    // The stock search then looks for the largest box around the centre inside both planes. Its
    // corners are measured along the normal with the same rounding as the planes, and the corner
    // pushed along every signed axis measures no less than the centre, the opposite one no more.
    // So a box fits only when the corners measure alike and the centre measures exactly the
    // same: a tilted triangle (corners apart) or a centre off the plane (non-zero radius) never
    // holds one and the search ends with the small cube. With the centre on the plane the cube
    // is a point, and its stretch along the longest axis holds at once where the normal has no
    // part along that axis; its growth by a zero step then changes nothing. The rest takes the
    // search.
    const bool tilted = back.m_plane[3] > -front.m_plane[3];
    if (!std::isfinite(polyhedron.m_radius))
    {
        polyhedron.initialize2();
        return;
    }
    if (tilted || polyhedron.m_radius > 0.0f)
    {
        return;
    }
    const int largest = polyhedron.mE.maxAxis();
    if (!(polyhedron.mE[largest] > 0.0f))
    {
        polyhedron.initialize2();
        return;
    }
    if (front.m_plane[largest] == 0.0f)
    {
        polyhedron.m_extents[largest] = polyhedron.mE[largest] * 0.5f;
        return;
    }
    if (!StretchAlwaysLeavesThePlane(polyhedron, largest))
    {
        SearchSegmentBox(polyhedron, largest);
    }
}

bool ClearOfTrianglePlane(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& triangle)
{
    const btCollisionShape* convexShape = convex.getCollisionShape();
    const btCollisionShape* triangleShape = triangle.getCollisionShape();
    if (!IsPolyhedral(convexShape->getShapeType()) || triangleShape->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
    {
        return false;
    }
    const btConvexPolyhedron* hull = static_cast<const btPolyhedralConvexShape*>(convexShape)->getConvexPolyhedron();
    if (!hull || hull->m_vertices.size() == 0)
    {
        return false;
    }

    const auto* corners = static_cast<const btTriangleShape*>(triangleShape)->m_vertices1;
    const btTransform& triangleToWorld = triangle.getWorldTransform();
    const btVector3 a = triangleToWorld * corners[0];
    const btVector3 ab = triangleToWorld * corners[1] - a;
    const btVector3 ac = triangleToWorld * corners[2] - a;
    btVector3 normal = ab.cross(ac);
    const btScalar length = normal.length();
    if (!(length > SIMD_EPSILON) || !std::isfinite(length))
    {
        return false;
    }
    normal /= length;
    const btScalar triangleLow = std::min({btScalar(0), normal.dot(ab), normal.dot(ac)});
    const btScalar triangleHigh = std::max({btScalar(0), normal.dot(ab), normal.dot(ac)});

    // The hull's vertices measured from the triangle's plane, in the hull's own frame.
    const btTransform& convexToWorld = convex.getWorldTransform();
    const btVector3 localNormal = convexToWorld.getBasis().transpose() * normal;
    const btScalar offset = normal.dot(convexToWorld.getOrigin() - a);
    btScalar low = BT_LARGE_FLOAT;
    btScalar high = -BT_LARGE_FLOAT;
    for (int i = 0; i < hull->m_vertices.size(); ++i)
    {
        const btScalar distance = localNormal.dot(hull->m_vertices[i]) + offset;
        low = std::min(low, distance);
        high = std::max(high, distance);
    }
    const btScalar reach = std::max(a.length(), convexToWorld.getOrigin().length());
    const btScalar margin = CLEAR_MARGIN + CLEAR_MARGIN_PER_METRE * reach;
    return std::isfinite(low) && std::isfinite(high) && (low > triangleHigh + margin || high < triangleLow - margin);
}

struct TriangleContactFilter::CreateFunc : public btCollisionAlgorithmCreateFunc
{
    explicit CreateFunc(btConvexConvexAlgorithm::CreateFunc& stockFunc) : stock(stockFunc) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override
    {
        if (!info.m_manifold)
        {
            return stock.CreateCollisionAlgorithm(info, body0Wrap, body1Wrap);
        }
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriangleSkippingAlgorithm));
        return new (memory)
            TriangleSkippingAlgorithm(info.m_manifold, info, body0Wrap, body1Wrap, stock.m_pdSolver,
                                      stock.m_numPerturbationIterations, stock.m_minimumPointsPerturbationThreshold);
    }

    btConvexConvexAlgorithm::CreateFunc& stock;
};

TriangleContactFilter::TriangleContactFilter(btDefaultCollisionConfiguration& configuration,
                                             btCollisionDispatcher& dispatcher)
{
    auto* stock = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        configuration.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (!stock || stock->m_swapped)
    {
        return;
    }
    m_create = std::make_unique<CreateFunc>(*stock);
    for (const int type : {int(BOX_SHAPE_PROXYTYPE), int(CONVEX_HULL_SHAPE_PROXYTYPE)})
    {
        dispatcher.registerCollisionCreateFunc(type, TRIANGLE_SHAPE_PROXYTYPE, m_create.get());
    }
}

TriangleContactFilter::~TriangleContactFilter() = default;

}
