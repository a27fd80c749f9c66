/*
 * Covers how collision shapes are made from descriptions, scaled, replaced and freed. A
 * process-wide count of live shapes is read before and after, so a shape that is leaked or freed
 * too early shows up as a wrong difference. Rays from above measure the surfaces that result. The
 * swap tests replace a collider's shape again and again while the simulation steps, and check that
 * what rests on it stays put.
 */
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

// AddressSanitizer holds freed memory back in quarantine, so the resident size grows whatever the
// code does; there its leak checker stands in for the measurement.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// __has_feature is queried in a nested #if because a preprocessor that lacks it could not parse
// the call, even behind a defined() test on the same line.
constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = false;
#else
constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = true;
#endif
#else
constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = true;
#endif

// The first two numbers in statm are the total and resident sizes in pages, hence the
// multiplication by the page size. If the file cannot be read, the result is 0.
int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    int64_t total = 0;
    int64_t resident = 0;
    statm >> total >> resident;
    return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

struct InvalidCase
{
    const char* name;
    ShapeDesc desc;
};

class PhysicsShapeInvalid : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(PhysicsShapeInvalid, DescsThatDescribeNothingMakeNoShape)
{
    // The count is compared with its earlier value and not with 0, since shapes from elsewhere in
    // the process may be alive.
    const int64_t before = PhysicsShape::LiveCount();
    EXPECT_EQ(PhysicsShape::Create(GetParam().desc), nullptr);
    EXPECT_EQ(PhysicsShape::LiveCount(), before);
}

// Three vertices allow the indices 0 to 2, so 3 is one too far. The one-row field has all its
// heights, but a single row spans no surface. A 3 by 3 field needs nine heights and gets four.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsShapeInvalid,
    ::testing::Values(InvalidCase{"EmptyHull", ConvexMeshShapeDesc{}},
                      InvalidCase{"EmptyMesh", TriangleMeshShapeDesc{}},
                      InvalidCase{"IndexPastTheVertices", TriangleMeshShapeDesc{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}},
                      InvalidCase{"NegativeIndex", TriangleMeshShapeDesc{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}}},
                      InvalidCase{"OneRowField", HeightfieldShapeDesc{4, 1, {0, 0, 0, 0}, {1, 1}}},
                      InvalidCase{"TooFewHeights", HeightfieldShapeDesc{3, 3, {0, 0, 0, 0}, {1, 1}}}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST(PhysicsShapeScale, TheObjectScaleIsBakedIn)
{
    PhysicsSimulation sim;
    PhysicsColliderDef def;
    def.shape = BoxShapeDesc{glm::vec3(1.0f)};
    def.scale = glm::vec3(1.0f, 4.0f, 1.0f);
    sim.CreateCollider(def);
    const auto hit = sim.Raycast(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0, -1, 0), 20.0f);
    ASSERT_TRUE(hit.has_value());
    // A height of 1 scaled by 4 reaches from y -2 to 2.
    EXPECT_NEAR(hit->point.y, 2.0f, 1.0e-3f);
}

TEST(PhysicsShapeHeightfield, RaysFindTheHeightOfEachSample)
{
    PhysicsSimulation sim;
    HeightfieldShapeDesc field;
    field.samplesX = 3;
    field.samplesZ = 2;
    field.size = glm::vec2(4.0f, 2.0f);
    // Rows of x for z = 0 and z = 2.
    field.heights = {1.0f, 2.0f, 3.0f, 1.0f, 5.0f, 1.0f};
    AddStatic(sim, field, glm::vec3(10.0f, -1.0f, 20.0f));
    struct Probe
    {
        float x;
        float z;
        float y;
    };
    // Values between samples are interpolated: x 3.99 lies 0.995 of the way from 2 to 3, giving
    // 2.995. Probes near the far edges stay slightly inside the field.
    for (const Probe& p : {Probe{0.0f, 0.0f, 1.0f}, Probe{2.0f, 0.0f, 2.0f}, Probe{3.99f, 0.0f, 2.995f},
                           Probe{2.0f, 1.99f, 4.985f}, Probe{1.0f, 0.0f, 1.5f}})
    {
        const auto hit = sim.Raycast(glm::vec3(10.0f + p.x, 50.0f, 20.0f + p.z), glm::vec3(0, -1, 0), 100.0f);
        ASSERT_TRUE(hit.has_value()) << p.x << "," << p.z;
        // The field is placed at y -1, which lowers each sample by 1.
        EXPECT_NEAR(hit->point.y, p.y - 1.0f, 1.0e-3f) << p.x << "," << p.z;
    }
    // The field begins at x 10, so a ray at x 9 passes beside it.
    EXPECT_FALSE(sim.Raycast(glm::vec3(9.0f, 50.0f, 20.5f), glm::vec3(0, -1, 0), 100.0f).has_value());
}

class PhysicsMeshSwap : public ::testing::Test
{
protected:
    PhysicsSimulation m_sim;
};

TEST_F(PhysicsMeshSwap, ASurfaceRebuiltEveryFrameKeepsMemoryFlatAndCarriesItsLoad)
{
    const int64_t shapesBefore = PhysicsShape::LiveCount();
    PhysicsColliderDef def;
    def.shape = Grid(8, 8.0f, 0.0f);
    def.layer = PhysicsLayers::TERRAIN_LAYER;
    const PhysicsColliderId surface = m_sim.CreateCollider(def);
    const auto box = AddDynamic(m_sim, BoxShapeDesc{}, glm::vec3(4.0f, 1.0f, 4.0f));
    // One shape for the surface and one for the box; this number must hold through every swap.
    EXPECT_EQ(PhysicsShape::LiveCount(), shapesBefore + 2);

    int64_t residentAfterWarmUp = 0;
    for (int frame = 0; frame < 10000; ++frame)
    {
        // Each rebuild is a fresh mesh of slightly different height, as a deformed surface would be.
        const float height = 0.001f * static_cast<float>(frame % 7);
        ASSERT_TRUE(m_sim.Collider(surface)->SetShape(Grid(8, 8.0f, height)));
        m_sim.Step(STEP);
        ASSERT_EQ(PhysicsShape::LiveCount(), shapesBefore + 2) << "frame " << frame;
        // The baseline is taken after 1000 frames, so memory claimed while the allocator and the
        // simulation settle is not counted as growth.
        if (frame == 1000)
        {
            residentAfterWarmUp = ResidentBytes();
        }
    }
    if (RESIDENT_SIZE_IS_MEANINGFUL)
    {
        // Spread over the roughly 9000 remaining frames, 4 MiB is under 500 bytes a frame, so
        // keeping even a small mesh from each rebuild would exceed it.
        EXPECT_LT(ResidentBytes() - residentAfterWarmUp, 4 * 1024 * 1024);
    }
    EXPECT_NEAR(m_sim.Body(box.body)->Pose().position.y, 0.5f, 0.05f);

    // Clearing frees the surface's shape at once, leaving only the box's.
    m_sim.Collider(surface)->ClearShape();
    EXPECT_EQ(PhysicsShape::LiveCount(), shapesBefore + 1);
    StepFor(m_sim, 30);
    EXPECT_LT(m_sim.Body(box.body)->Pose().position.y, 0.0f) << "with its mesh cleared the surface holds nothing";
}

TEST_F(PhysicsMeshSwap, ABodysConvexPartCanBeSwappedAndIsFreedWithTheBody)
{
    const int64_t shapesBefore = PhysicsShape::LiveCount();
    AddStatic(m_sim, BoxShapeDesc{glm::vec3(20.0f, 1.0f, 20.0f)}, glm::vec3(0.0f, -0.5f, 0.0f));
    const auto rock = AddDynamic(m_sim, ConvexMeshShapeDesc{{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}}},
                                 glm::vec3(0.0f, 2.0f, 0.0f));
    for (int i = 0; i < 100; ++i)
    {
        // The hull's half width runs from 0.5 to 0.59 and its height is twice that. The base stays
        // at local y 0, so the resting height does not depend on the size.
        const float s = 0.5f + 0.01f * static_cast<float>(i % 10);
        ASSERT_TRUE(m_sim.Collider(rock.collider)->SetShape(ConvexMeshShapeDesc{{{-s, 0, -s}, {s, 0, -s}, {0, 0, s}, {0, 2 * s, 0}}}));
        m_sim.Step(STEP);
    }
    EXPECT_EQ(PhysicsShape::LiveCount(), shapesBefore + 2);
    StepFor(m_sim, 100);
    // The hull has its base at the body's origin, so it rests there on the ground.
    EXPECT_NEAR(m_sim.Body(rock.body)->Pose().position.y, 0.0f, 0.03f);
    // Destroying the collider is enough to free its hull; the one shape left is the ground's.
    m_sim.DestroyCollider(rock.collider);
    EXPECT_EQ(PhysicsShape::LiveCount(), shapesBefore + 1);
}

}
