#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriangleSweepFilter.h"

namespace
{

using Platform::ClosestSphereSweep;

bool SameBits(const btVector3& a, const btVector3& b)
{
    return std::memcmp(&a, &b, sizeof(btScalar) * 3) == 0;
}

bool SameBits(btScalar a, btScalar b)
{
    return std::memcmp(&a, &b, sizeof(btScalar)) == 0;
}

// A collision world holding what the game's casts meet: a rough heightfield with a level patch
// (many triangles tie there), a bumpy rotated triangle mesh, and a box standing on the field.
// `origin` moves all of it, to try the rounding allowance far from the world's origin.
class SweepWorld
{
public:
    explicit SweepWorld(const btVector3& origin)
        : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_configuration)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> bump(0.0f, 1.0f);
        for (int z = 0; z < FIELD_SAMPLES; ++z)
        {
            for (int x = 0; x < FIELD_SAMPLES; ++x)
            {
                const bool level = x >= 4 && x < 12 && z >= 4 && z < 12;
                m_heights.push_back(
                    level ? 3.0f : 4.0f * std::sin(0.3f * float(x)) * std::cos(0.2f * float(z)) + 1.5f * bump(random));
            }
        }
        m_field = std::make_unique<btHeightfieldTerrainShape>(FIELD_SAMPLES, FIELD_SAMPLES, m_heights.data(), -10.0f,
                                                              10.0f, 1, false);
        m_field->setLocalScaling(btVector3(CELL, 1.0f, CELL));
        AddObject(m_field.get(), btTransform(btQuaternion::getIdentity(), origin + btVector3(32.0f, 0.0f, 32.0f)));

        const int rows = 12;
        for (int z = 0; z <= rows; ++z)
        {
            for (int x = 0; x <= rows; ++x)
            {
                m_vertices.push_back(btVector3(float(x) * 2.5f + 0.4f * bump(random), 2.0f * bump(random),
                                               float(z) * 2.5f + 0.4f * bump(random)));
            }
        }
        for (int z = 0; z < rows; ++z)
        {
            for (int x = 0; x < rows; ++x)
            {
                const int corner = z * (rows + 1) + x;
                m_mesh.addTriangle(m_vertices[corner], m_vertices[corner + 1], m_vertices[corner + rows + 1]);
                m_mesh.addTriangle(m_vertices[corner + 1], m_vertices[corner + rows + 2],
                                   m_vertices[corner + rows + 1]);
            }
        }
        m_meshShape = std::make_unique<btBvhTriangleMeshShape>(&m_mesh, true);
        AddObject(m_meshShape.get(),
                  btTransform(btQuaternion(btVector3(0, 1, 0), 0.6f), origin + btVector3(70.0f, 6.0f, 10.0f)));

        m_box = std::make_unique<btBoxShape>(btVector3(1.0f, 2.0f, 1.5f));
        AddObject(m_box.get(),
                  btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), origin + btVector3(40.0f, 6.0f, 40.0f)));
        m_world.updateAabbs();
    }

    const btCollisionWorld& World() const { return m_world; }

    static constexpr int FIELD_SAMPLES = 33;
    static constexpr float CELL = 2.0f;

private:
    void AddObject(btCollisionShape* shape, const btTransform& pose)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(pose);
        m_world.addCollisionObject(object.get());
        m_objects.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
    std::vector<float> m_heights;
    std::unique_ptr<btHeightfieldTerrainShape> m_field;
    std::vector<btVector3> m_vertices;
    btTriangleMesh m_mesh;
    std::unique_ptr<btBvhTriangleMeshShape> m_meshShape;
    std::unique_ptr<btBoxShape> m_box;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
};

// The query layer's rule: a sweep starting inside a shape does not see it.
class SkipsStartingInside : public ClosestSphereSweep
{
public:
    using ClosestSphereSweep::ClosestSphereSweep;

protected:
    bool AdmitsHit(const btCollisionWorld::LocalConvexResult& result) const override
    {
        return result.m_hitFraction > 0.0f;
    }
};

struct Sweep
{
    btVector3 from;
    btVector3 to;
    float radius;
};

// Runs the sweep with the stock path and the filtered one and expects the same outcome to the bit.
// Returns the triangles the filtered one searched.
int ExpectSameOutcome(const btCollisionWorld& world, const Sweep& sweep)
{
    const btSphereShape sphere(sweep.radius);
    const btTransform from(btQuaternion::getIdentity(), sweep.from);
    const btTransform to(btQuaternion::getIdentity(), sweep.to);
    SkipsStartingInside stock(sphere, from, to);
    stock.SetFilterTriangles(false);
    world.convexSweepTest(&sphere, from, to, stock);
    SkipsStartingInside filtered(sphere, from, to);
    world.convexSweepTest(&sphere, from, to, filtered);

    EXPECT_EQ(stock.hasHit(), filtered.hasHit());
    EXPECT_TRUE(SameBits(stock.m_closestHitFraction, filtered.m_closestHitFraction))
        << stock.m_closestHitFraction << " against " << filtered.m_closestHitFraction;
    EXPECT_EQ(stock.m_hitObject, filtered.m_hitObject);
    EXPECT_TRUE(SameBits(stock.m_hitPoint, filtered.m_hitPoint));
    EXPECT_TRUE(SameBits(stock.m_hitNormal, filtered.m_hitNormal));
    return filtered.SearchedTriangles();
}

std::string Describe(const Sweep& sweep)
{
    char text[160];
    std::snprintf(text, sizeof(text), "(%g %g %g) to (%g %g %g), radius %g", sweep.from.x(), sweep.from.y(),
                  sweep.from.z(), sweep.to.x(), sweep.to.y(), sweep.to.z(), sweep.radius);
    return text;
}

class TriangleSweepFilter : public ::testing::TestWithParam<float>
{
};

TEST_P(TriangleSweepFilter, RandomSweepsOverAFieldAndAMeshFindWhatTheStockSweepFinds)
{
    const btVector3 origin(GetParam(), 0.0f, -0.5f * GetParam());
    const SweepWorld scene(origin);
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> across(0.0f, 64.0f);
    std::uniform_real_distribution<float> height(-2.0f, 30.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> length(0.0f, 80.0f);
    std::uniform_real_distribution<float> radius(0.05f, 2.0f);
    int hits = 0;
    int searched = 0;
    for (int i = 0; i < 600; ++i)
    {
        Sweep sweep;
        // Over the field, and every third one over the mesh.
        const btVector3 over = i % 3 == 2
                                   ? btVector3(70.0f, 0.0f, 10.0f) + 0.4f * btVector3(across(random), 0, across(random))
                                   : btVector3(across(random), 0, across(random));
        sweep.from = origin + over + btVector3(0, height(random), 0);
        btVector3 direction(unit(random), unit(random) - 0.8f, unit(random));
        if (i % 5 == 0)
        {
            direction = btVector3(0, -1, 0);  // the camera's cast, straight down
        }
        if (direction.length2() < 1.0e-4f)
        {
            direction = btVector3(0, -1, 0);
        }
        sweep.to = sweep.from + direction.normalized() * length(random);
        sweep.radius = radius(random);
        SCOPED_TRACE(Describe(sweep));
        searched += ExpectSameOutcome(scene.World(), sweep);
        const btSphereShape sphere(sweep.radius);
        SkipsStartingInside probe(sphere, btTransform(btQuaternion::getIdentity(), sweep.from),
                                  btTransform(btQuaternion::getIdentity(), sweep.to));
        scene.World().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), sweep.from),
                                      btTransform(btQuaternion::getIdentity(), sweep.to), probe);
        hits += probe.hasHit() ? 1 : 0;
    }
    // Most sweeps meet something, so the comparison covers real hits, and the filter leaves most
    // triangles unsearched (each sweep's box holds dozens).
    EXPECT_GT(hits, 200);
    EXPECT_LT(searched, 4 * hits);
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, TriangleSweepFilter, ::testing::Values(0.0f, 2500.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == 0.0f ? std::string("AtTheOrigin") : std::string("FarAway");
                         });

TEST(TriangleSweepFilterCases, EdgeCasesFindWhatTheStockSweepFinds)
{
    const SweepWorld scene(btVector3(0, 0, 0));
    // Field cells are 2 m; the level patch spans x and z 8 to 22 at height 3 above the field's
    // middle, which sits at y 0.
    const Sweep sweeps[] = {
        // Straight down onto the level patch: every triangle under the sphere ties.
        {btVector3(15.0f, 80.0f, 15.0f), btVector3(15.0f, -20.0f, 15.0f), 1.0f},
        // Straight down onto a shared corner and onto a shared edge of the level patch.
        {btVector3(12.0f, 50.0f, 12.0f), btVector3(12.0f, -5.0f, 12.0f), 0.5f},
        {btVector3(13.0f, 50.0f, 12.0f), btVector3(13.0f, -5.0f, 12.0f), 0.5f},
        // Starting inside the ground: that hit does not count, the sweep sees what lies beyond.
        {btVector3(15.0f, 3.2f, 15.0f), btVector3(15.0f, -40.0f, 15.0f), 0.5f},
        // Skimming just above the level patch, and along it at the height of the surface.
        {btVector3(8.5f, 3.6f, 15.0f), btVector3(21.5f, 3.6f, 15.0f), 0.5f},
        {btVector3(8.5f, 3.5f, 15.0f), btVector3(21.5f, 3.5f, 15.0f), 0.5f},
        // Not moving at all, above and touching the ground.
        {btVector3(15.0f, 10.0f, 15.0f), btVector3(15.0f, 10.0f, 15.0f), 1.0f},
        {btVector3(15.0f, 3.5f, 15.0f), btVector3(15.0f, 3.5f, 15.0f), 1.0f},
        // Upwards, away from everything below.
        {btVector3(30.0f, 8.0f, 30.0f), btVector3(30.0f, 60.0f, 30.0f), 1.0f},
        // Long and shallow across the rough part, the mesh and the box.
        {btVector3(-5.0f, 12.0f, 60.0f), btVector3(100.0f, 2.0f, 5.0f), 0.3f},
        {btVector3(38.0f, 30.0f, 38.0f), btVector3(42.0f, -5.0f, 42.0f), 0.8f},
        // A tiny sphere and a large one onto the mesh.
        {btVector3(80.0f, 40.0f, 20.0f), btVector3(80.0f, -10.0f, 20.0f), 0.01f},
        {btVector3(80.0f, 40.0f, 20.0f), btVector3(80.0f, -10.0f, 20.0f), 4.0f},
    };
    for (const Sweep& sweep : sweeps)
    {
        SCOPED_TRACE(Describe(sweep));
        ExpectSameOutcome(scene.World(), sweep);
    }
}

}
