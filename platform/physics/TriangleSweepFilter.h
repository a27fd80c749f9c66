#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btSphereShape;

namespace Platform
{

// A closest-hit callback for btCollisionWorld::convexSweepTest with a sphere that sweeps the
// triangles of a heightfield or a triangle mesh itself, and faster than the stock sweep, with the
// same outcome to the bit: the same hit, fraction, point and normal.
//
// The stock sweep runs the time-of-impact search on every triangle inside the swept box, one by
// one, though only the closest hit is kept. Here each of those triangles gets a lower bound of the
// fraction the search could return (from the exact distance of the swept centre to the triangle,
// padded well beyond float rounding), the triangles are searched in the order of their bounds, and
// those whose bound lies past the best hit so far are never searched. Of hits with equal
// fractions the one first in the stock order is kept, as the stock sweep keeps it.
//
// Bullet asks needsCollision of each object just before it sweeps it: for a field or a mesh the
// sweep happens there, in the same place of the order, and the object is then declined. Other
// shapes (convex ones, compounds) take the stock path.
class ClosestSphereSweep : public btCollisionWorld::ConvexResultCallback
{
public:
    // The sweep that is about to be run with this callback: the same sphere, transforms and
    // allowed penetration must be passed to convexSweepTest.
    ClosestSphereSweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                       btScalar allowedPenetration = 0.0f);

    bool needsCollision(btBroadphaseProxy* proxy) const final;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) final;

    // Off: every object takes the stock path (for comparing the two). Default on.
    void SetFilterTriangles(bool filter) { m_filterTriangles = filter; }
    // Triangles whose time-of-impact search ran, over the sweeps of this callback.
    int SearchedTriangles() const { return m_searchedTriangles; }

    // The kept hit, valid when hasHit(): its object, point and normal in world space (the normal
    // as Bullet reports it, not normalised again).
    const btCollisionObject* m_hitObject = nullptr;
    btVector3 m_hitPoint{0, 0, 0};
    btVector3 m_hitNormal{0, 0, 0};

protected:
    // Whether the sweep looks at the object at all.
    virtual bool AdmitsObject(const btCollisionObject& object) const;
    // Whether a hit would be kept were it the closest so far. It must depend on the hit alone, not
    // on the hits before it.
    virtual bool AdmitsHit(const btCollisionWorld::LocalConvexResult& result) const;
    // Called when a hit becomes the closest, after the members above are set.
    virtual void Kept(const btCollisionWorld::LocalConvexResult& result);

private:
    void SweepTriangles(const btCollisionObject& object);

    const btSphereShape& m_sphere;
    btTransform m_from;
    btTransform m_to;
    btScalar m_allowedPenetration;
    bool m_filterTriangles = true;
    int m_searchedTriangles = 0;
};

}
