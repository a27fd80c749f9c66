/*
 * Checks that BuildTrianglePolyhedron and TriangleContactFilter are shortcuts that change no
 * result. The first three tests compare built polyhedra bit by bit, either with the values that
 * Bullet's own initialize2 derives from the same vertices and faces, or with a freshly built
 * polyhedron. The next pins down when ClearOfTrianglePlane may say yes. The last runs two worlds
 * with the same contents for four seconds, one of them with the filter installed, and expects the
 * same contact count and the same poses; it relies on the simulation being repeatable, so that a
 * difference points to the filter.
 */
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/TriangleContactFilter.h"

namespace
{

using Platform::BuildTrianglePolyhedron;
using Platform::ClearOfTrianglePlane;
using Platform::TriangleContactFilter;

// Compares bytes, so 0 and -0 count as different. Only x, y and z take part: the fourth component
// of a btVector3 is padding here and must not decide the result.
bool SameBits(const btVector3& a, const btVector3& b)
{
    return std::memcmp(&a, &b, sizeof(btScalar) * 3) == 0;
}

struct TriangleCase
{
    const char* name;
    std::array<btVector3, 3> corners;
};

// Tilted cells, level cells at heights whose centre rounds exactly and ones whose does not, walls
// square to the other axes, slivers and cells far from the origin.
const TriangleCase TRIANGLES[] = {
    {"tilted cell", {btVector3(0, 0.2f, 0), btVector3(1, 0.5f, 0), btVector3(0, 0.1f, 1)}},
    {"tilted far away",
     {btVector3(1800, 12.3f, -950), btVector3(1801.5f, 12.9f, -950), btVector3(1800, 12.1f, -948.5f)}},
    {"level at zero", {btVector3(0, 0, 0), btVector3(2, 0, 0), btVector3(0, 0, 2)}},
    {"level at one", {btVector3(3, 1, 3), btVector3(4, 1, 3), btVector3(3, 1, 4)}},
    {"level at an awkward height", {btVector3(3, 7.77f, 3), btVector3(4.5f, 7.77f, 3), btVector3(3, 7.77f, 5)}},
    {"level below zero", {btVector3(-10, -2.5f, 4), btVector3(-10, -2.5f, 5), btVector3(-9, -2.5f, 4)}},
    {"level far away",
     {btVector3(1234.5f, 31.4159f, 987.6f), btVector3(1236, 31.4159f, 987.6f), btVector3(1234.5f, 31.4159f, 989)}},
    {"wall square to x", {btVector3(5, 0, 0), btVector3(5, 2, 0), btVector3(5, 0, 3)}},
    {"wall square to z", {btVector3(0, 0, -4.3f), btVector3(2, 0, -4.3f), btVector3(0, 1.7f, -4.3f)}},
    {"level sliver", {btVector3(0, 2, 0), btVector3(10, 2, 0), btVector3(10, 2, 0.01f)}},
    {"tilted sliver", {btVector3(0, 2, 0), btVector3(10, 2.3f, 0), btVector3(10, 2.1f, 0.02f)}},
    {"level and skewed", {btVector3(0.3f, 5.1f, 0.7f), btVector3(2.9f, 5.1f, 1.3f), btVector3(1.1f, 5.1f, 3.7f)}},
    {"level, skewed, far away",
     {btVector3(1500.2f, -3.3f, 700.1f), btVector3(1502.7f, -3.3f, 701.9f), btVector3(1499.1f, -3.3f, 703.3f)}},
    {"level, skewed, the other way round",
     {btVector3(0.3f, 0.45f, 0.7f), btVector3(1.1f, 0.45f, 3.7f), btVector3(2.9f, 0.45f, 1.3f)}},
    {"skewed wall square to x",
     {btVector3(2.5f, 0.3f, 0.1f), btVector3(2.5f, 1.9f, 2.2f), btVector3(2.5f, -0.4f, 3.1f)}},
    {"ramp rising across x", {btVector3(0, 0, 0), btVector3(4, 0, 0), btVector3(0, 1, 1)}},
    {"ramp rising across x, moved", {btVector3(2, 3, 5), btVector3(6, 3, 5), btVector3(2, 4, 6)}},
    {"ramp leaning slightly along x", {btVector3(0, 0, 0), btVector3(4, 0.002f, 0), btVector3(0, 1, 1)}},
    {"ramp leaning slightly along x, moved", {btVector3(2, 3, 5), btVector3(6, 3.001f, 5), btVector3(2, 4, 6)}},
    {"steep face", {btVector3(0, 0, 0), btVector3(0.1f, 5, 0), btVector3(0, 0.3f, 1)}},
};

TEST(TriangleContactFilter, TheTrianglePolyhedronMatchesTheStockInitialisationBitForBit)
{
    for (const TriangleCase& triangle : TRIANGLES)
    {
        SCOPED_TRACE(triangle.name);
        const btVector3 corners[3] = {triangle.corners[0], triangle.corners[1], triangle.corners[2]};
        btConvexPolyhedron fast;
        BuildTrianglePolyhedron(corners, fast);
        ASSERT_EQ(fast.m_faces.size(), 2);
        ASSERT_EQ(fast.m_vertices.size(), 3);
        // The copy takes over vertices and faces, and initialize2 then derives centre, extents and
        // radius from them again. The checks below therefore cover the derived values, not the
        // vertices and faces themselves.
        btConvexPolyhedron stock = fast;
        stock.initialize2();
        EXPECT_TRUE(SameBits(fast.m_localCenter, stock.m_localCenter));
        EXPECT_TRUE(SameBits(fast.m_extents, stock.m_extents))
            << fast.m_extents.x() << " " << fast.m_extents.y() << " " << fast.m_extents.z() << " against "
            << stock.m_extents.x() << " " << stock.m_extents.y() << " " << stock.m_extents.z();
        EXPECT_EQ(std::memcmp(&fast.m_radius, &stock.m_radius, sizeof(btScalar)), 0);
        EXPECT_TRUE(SameBits(fast.mC, stock.mC));
        EXPECT_TRUE(SameBits(fast.mE, stock.mE));
    }
}

// The contact step keeps one polyhedron and builds every triangle into it: what a triangle leaves
// behind must not show in the next one.
TEST(TriangleContactFilter, APolyhedronBuiltAgainMatchesAFreshOne)
{
    // Kept across both rounds. In the first round the first triangle goes into an empty
    // polyhedron; the second round builds it over the last one, so all 20 triangles are also built
    // over leftovers.
    btConvexPolyhedron reused;
    for (int round = 0; round < 2; ++round)
    {
        for (const TriangleCase& triangle : TRIANGLES)
        {
            SCOPED_TRACE(triangle.name);
            const btVector3 corners[3] = {triangle.corners[0], triangle.corners[1], triangle.corners[2]};
            btConvexPolyhedron fresh;
            BuildTrianglePolyhedron(corners, fresh);
            BuildTrianglePolyhedron(corners, reused);
            // A build that appended instead of replacing would show here as 6 vertices on the
            // second triangle. A wrong size stops the test, since the loops below index by these
            // counts.
            ASSERT_EQ(reused.m_vertices.size(), 3);
            ASSERT_EQ(reused.m_faces.size(), 2);
            ASSERT_EQ(reused.m_uniqueEdges.size(), 3);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_TRUE(SameBits(reused.m_vertices[i], fresh.m_vertices[i]));
                EXPECT_TRUE(SameBits(reused.m_uniqueEdges[i], fresh.m_uniqueEdges[i]));
            }
            for (int f = 0; f < 2; ++f)
            {
                ASSERT_EQ(reused.m_faces[f].m_indices.size(), 3);
                for (int i = 0; i < 3; ++i)
                {
                    EXPECT_EQ(reused.m_faces[f].m_indices[i], fresh.m_faces[f].m_indices[i]);
                }
                EXPECT_EQ(std::memcmp(reused.m_faces[f].m_plane, fresh.m_faces[f].m_plane, sizeof(btScalar) * 4), 0);
            }
            EXPECT_TRUE(SameBits(reused.m_localCenter, fresh.m_localCenter));
            EXPECT_TRUE(SameBits(reused.m_extents, fresh.m_extents));
            EXPECT_EQ(std::memcmp(&reused.m_radius, &fresh.m_radius, sizeof(btScalar)), 0);
            EXPECT_TRUE(SameBits(reused.mC, fresh.mC));
            EXPECT_TRUE(SameBits(reused.mE, fresh.mE));
        }
    }
}
// Ground cells that are level or nearly so, at many places: among them are cells whose centre
// lies exactly on their plane while the normal leans a little, where the inner box is searched
// for, and the search must end where the stock one ends.
TEST(TriangleContactFilter, NearlyLevelCellsMatchTheStockInitialisationBitForBit)
{
    // A fixed seed, so a failing cell number means the same cell on the next run.
    std::mt19937 random(424242);
    std::uniform_real_distribution<float> place(-900.0f, 900.0f);
    std::uniform_real_distribution<float> height(-30.0f, 30.0f);
    std::uniform_int_distribution<int> nudge(-3, 3);
    std::uniform_int_distribution<int> cell(1, 8);
    for (int i = 0; i < 20000; ++i)
    {
        const float x = place(random);
        const float z = place(random);
        const float size = 0.5f * static_cast<float>(cell(random));
        const float h = height(random);
        // Heights a few float steps apart, or a hair of slope.
        const auto near = [&](float value) {
            float result = value;
            // Walks k towards 0, one float step each time: 2 gives two steps up, -3 three steps
            // down, 0 leaves the value alone. Near 20 m a step is about 0.000002 m.
            for (int k = nudge(random); k != 0; k += k > 0 ? -1 : 1)
            {
                result = std::nextafter(result, k > 0 ? 1.0e9f : -1.0e9f);
            }
            return result;
        };
        // Even cells differ from level only by float steps; odd ones can also rise or fall by up
        // to 0.0003 along x. The draw happens only for odd cells, so changing this condition
        // changes the later cells too.
        const float rise = i % 2 == 0 ? 0.0f : 1.0e-4f * static_cast<float>(nudge(random));
        // near draws a random number per call, and the braces fix the order of the calls from left
        // to right, so the sequence stays repeatable.
        const btVector3 corners[3] = {btVector3(x, near(h), z), btVector3(x + size, near(h + rise), z),
                                      btVector3(x, near(h), z + size)};
        btConvexPolyhedron fast;
        BuildTrianglePolyhedron(corners, fast);
        btConvexPolyhedron stock = fast;
        stock.initialize2();
        SCOPED_TRACE(testing::Message() << "cell " << i);
        ASSERT_TRUE(SameBits(fast.m_extents, stock.m_extents))
            << fast.m_extents.x() << " " << fast.m_extents.y() << " " << fast.m_extents.z() << " against "
            << stock.m_extents.x() << " " << stock.m_extents.y() << " " << stock.m_extents.z();
        ASSERT_EQ(std::memcmp(&fast.m_radius, &stock.m_radius, sizeof(btScalar)), 0);
        ASSERT_TRUE(SameBits(fast.m_localCenter, stock.m_localCenter));
    }
}

TEST(TriangleContactFilter, OnlyAShapeWhollyToOneSideOfTheTrianglesPlaneIsClear)
{
    // A level triangle at y = 0 spanning x, z in [0, 4].
    btTriangleShape triangle(btVector3(0, 0, 0), btVector3(4, 0, 0), btVector3(0, 0, 4));
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    // Gives the box the faces that the check works on. The sphere has none, so it is expected to
    // be reported as not clear although it hangs well above the plane.
    box.initializePolyhedralFeatures();
    btSphereShape sphere(0.5f);
    struct Case
    {
        const char* name;
        const btCollisionShape* shape;
        btVector3 position;
        bool clear;
    };
    // The box reaches 0.5 from its centre. At y 2 its underside is at 1.5, clear; at 0.49 it is at
    // -0.01, through the plane; at 0.50001 it is only 0.00001 above, too close to call. The box at
    // (9, 0, 9) is well away from the triangle, which ends at 4, yet still crosses its plane.
    const Case cases[] = {
        {"box well above", &box, btVector3(1, 2, 1), true},
        {"box well below", &box, btVector3(1, -2, 1), true},
        {"box resting into it", &box, btVector3(1, 0.49f, 1), false},
        {"box straddling the plane beside the triangle", &box, btVector3(9, 0, 9), false},
        {"box a hair above, inside the rounding margin", &box, btVector3(1, 0.50001f, 1), false},
        {"a shape without faces", &sphere, btVector3(1, 2, 1), false},
    };
    btCollisionObject triangleObject;
    triangleObject.setCollisionShape(&triangle);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        btCollisionObject object;
        object.setCollisionShape(const_cast<btCollisionShape*>(c.shape));
        // A named object because the wrapper keeps a reference to the transform, not a copy. The
        // pose is given to the wrapper alone; the collision object is not moved.
        const btTransform pose(btQuaternion::getIdentity(), c.position);
        const btCollisionObjectWrapper convexWrap(nullptr, c.shape, &object, pose, -1, -1);
        const btCollisionObjectWrapper triangleWrap(nullptr, &triangle, &triangleObject, btTransform::getIdentity(), -1,
                                                    0);
        EXPECT_EQ(ClearOfTrianglePlane(convexWrap, triangleWrap), c.clear);
    }
}

// Boxes and hulls thrown onto a ground of tilted and level triangles, once through the stock
// algorithms and once with the filter in front: every pose must match to the bit.
class GroundWorld
{
public:
    explicit GroundWorld(bool filtered)
    {
        if (filtered)
        {
            m_filter = std::make_unique<TriangleContactFilter>(m_configuration, m_dispatcher);
        }
        // Makes Bullet test convex pairs by separating axes on their polyhedra, which is what the
        // initializePolyhedralFeatures calls on box and hull below are for.
        m_world.getDispatchInfo().m_enableSatConvex = true;
        // A 6 x 6 grid of 2 m cells: rolling in one half, level in the other.
        constexpr int CELLS = 6;
        for (int z = 0; z <= CELLS; ++z)
        {
            for (int x = 0; x <= CELLS; ++x)
            {
                // Columns 0 to 2 are level at 0. The others take one of five heights from -0.4 to
                // 1: x 3, z 0 gives 21 % 5 = 1 and so -0.05.
                const float height = x < CELLS / 2 ? 0.0f : 0.35f * float((x * 7 + z * 3) % 5) - 0.4f;
                m_vertices.push_back(btVector3(2.0f * float(x) - 6.0f, height, 2.0f * float(z) - 6.0f));
            }
        }
        for (int z = 0; z < CELLS; ++z)
        {
            for (int x = 0; x < CELLS; ++x)
            {
                // Seven corners make a row, so i + 7 is the corner one row on. For z 1, x 2 this
                // is 9, giving the triangles (9, 16, 10) and (10, 16, 17), which both face up.
                const int i = z * (CELLS + 1) + x;
                m_indices.insert(m_indices.end(), {i, i + CELLS + 1, i + 1, i + 1, i + CELLS + 1, i + CELLS + 2});
            }
        }
        // Bullet keeps pointers into both vectors and copies nothing, so they must be complete by
        // now and must not grow afterwards. The stride is a whole btVector3, of which the first
        // three numbers are read.
        m_mesh = std::make_unique<btTriangleIndexVertexArray>(int(m_indices.size() / 3), m_indices.data(),
                                                              int(3 * sizeof(int)), int(m_vertices.size()),
                                                              &m_vertices[0][0], int(sizeof(btVector3)));
        m_groundShape = std::make_unique<btBvhTriangleMeshShape>(m_mesh.get(), true);
        m_ground = std::make_unique<btRigidBody>(0.0f, nullptr, m_groundShape.get());
        m_world.addRigidBody(m_ground.get());

        m_box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.3f, 0.9f));
        m_box->initializePolyhedralFeatures();
        m_hull = std::make_unique<btConvexHullShape>();
        for (const btVector3& p : {btVector3(-0.7f, -0.3f, -1), btVector3(0.7f, -0.3f, -1), btVector3(-0.7f, -0.3f, 1),
                                   btVector3(0.7f, -0.3f, 1), btVector3(-0.5f, 0.4f, -0.6f),
                                   btVector3(0.5f, 0.4f, -0.6f), btVector3(0, 0.5f, 0.8f)})
        {
            // Passing false puts off the bounding box, which recalcLocalAabb then works out once
            // for all seven points.
            m_hull->addPoint(p, false);
        }
        m_hull->recalcLocalAabb();
        m_hull->setMargin(0.01f);
        m_hull->initializePolyhedralFeatures();
        for (int i = 0; i < 6; ++i)
        {
            btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(m_box.get()) : m_hull.get();
            btVector3 inertia;
            shape->calculateLocalInertia(5.0f, inertia);
            const btQuaternion tilt(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.4f * float(i));
            const btVector3 start(-4.5f + 1.8f * float(i), 1.5f + 0.3f * float(i), -3.0f + 1.1f * float(i));
            auto body = std::make_unique<btRigidBody>(5.0f, nullptr, shape, inertia);
            body->setWorldTransform(btTransform(tilt, start));
            // From 1.5 for the first body to -1 for the last, so the outer ones start out moving
            // towards the middle.
            body->setLinearVelocity(btVector3(1.5f - 0.5f * float(i), 0, 0.8f));
            // A sleeping body would no longer exercise the contact code, so none may fall asleep.
            body->setActivationState(DISABLE_DEACTIVATION);
            // Added with its pose already set, because the world enters the body in the broadphase
            // at the place where it then is.
            m_world.addRigidBody(body.get());
            m_bodies.push_back(std::move(body));
        }
    }

    // Members go in reverse order of declaration, so the bodies and the ground are destroyed
    // before the world. They are taken out of it first, or the world would be left with dangling
    // pointers.
    ~GroundWorld()
    {
        for (auto& body : m_bodies)
        {
            m_world.removeRigidBody(body.get());
        }
        m_world.removeRigidBody(m_ground.get());
    }

    // Returns a sum over all steps, not the contacts at the end: a box lying on four points for
    // 240 steps adds 960.
    int Step(int steps)
    {
        int touching = 0;
        for (int i = 0; i < steps; ++i)
        {
            // With 0 as the substep limit Bullet takes exactly one step of the given length and
            // carries no time over.
            m_world.stepSimulation(1.0f / 60.0f, 0);
            for (int m = 0; m < m_dispatcher.getNumManifolds(); ++m)
            {
                touching += m_dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
            }
        }
        return touching;
    }

    const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return m_bodies; }

private:
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    // Null in the stock world. Declared after the configuration and dispatcher it is given and
    // before the world, so it is destroyed after the world and before those two.
    std::unique_ptr<TriangleContactFilter> m_filter;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<btVector3> m_vertices;
    std::vector<int> m_indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_mesh;
    std::unique_ptr<btBvhTriangleMeshShape> m_groundShape;
    std::unique_ptr<btRigidBody> m_ground;
    std::unique_ptr<btBoxShape> m_box;
    std::unique_ptr<btConvexHullShape> m_hull;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
};

TEST(TriangleContactFilter, BoxesAndHullsOnTrianglesMoveExactlyAsWithTheStockAlgorithms)
{
    GroundWorld stock(false);
    GroundWorld filtered(true);
    const int stockContacts = stock.Step(240);
    const int filteredContacts = filtered.Step(240);
    EXPECT_GT(stockContacts, 1000);  // the pieces landed and slid on the ground
    EXPECT_EQ(filteredContacts, stockContacts);
    for (size_t i = 0; i < stock.Bodies().size(); ++i)
    {
        SCOPED_TRACE(i);
        const btTransform& a = stock.Bodies()[i]->getWorldTransform();
        const btTransform& b = filtered.Bodies()[i]->getWorldTransform();
        EXPECT_TRUE(SameBits(a.getOrigin(), b.getOrigin()));
        // Row by row, since SameBits looks at three numbers at a time.
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_TRUE(SameBits(a.getBasis()[row], b.getBasis()[row]));
        }
    }
}

}
