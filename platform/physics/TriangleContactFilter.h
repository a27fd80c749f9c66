#pragma once

#include <memory>

class btCollisionDispatcher;
class btConvexPolyhedron;
class btVector3;
class btCollisionObjectWrapper;
class btDefaultCollisionConfiguration;

namespace Platform
{

// Pairs of a box or hull with one triangle of a mesh or field, when faces are clipped (see
// DispatchPair), build a two-faced polyhedron for each triangle, and the stock build searches it
// for the largest box inside, up to two thousand containment tests per triangle, for a box that a
// triangle almost never holds. The filter skips triangles whose plane the hull does not cross (the
// face search would end with no contact) and builds the polyhedron of the others without that
// search wherever its outcome is known beforehand, then takes the stock steps: contacts stay the
// same to the bit.
//
// True when the convex shape (box or hull) lies farther than a rounding margin on one side of the
// plane of the triangle shape; false for anything else, including shapes without faces.
bool ClearOfTrianglePlane(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& triangle);

// The two-faced polyhedron the face search wants for a triangle (corners in the triangle's frame),
// field for field as the stock algorithm builds it (InitializeTrianglePolyhedron). A polyhedron
// this built before may be passed again: it is refilled in place, keeping its arrays' storage.
void BuildTrianglePolyhedron(const btVector3 (&corners)[3], btConvexPolyhedron& polyhedron);
// The centre, radius, bounds and inner box of such a polyhedron, bit for bit as
// btConvexPolyhedron::initialize2 leaves them; it runs that search itself only where the outcome
// cannot be told without it.
void InitializeTrianglePolyhedron(btConvexPolyhedron& polyhedron);

// Puts the skipping algorithm in front of the stock one for box and hull against triangles, for as
// long as it lives: it must outlive every pair the dispatcher still holds.
class TriangleContactFilter
{
public:
    TriangleContactFilter(btDefaultCollisionConfiguration& configuration, btCollisionDispatcher& dispatcher);
    ~TriangleContactFilter();
    TriangleContactFilter(const TriangleContactFilter&) = delete;
    TriangleContactFilter& operator=(const TriangleContactFilter&) = delete;

private:
    struct CreateFunc;
    std::unique_ptr<CreateFunc> m_create;
};

}
