/*
 * Casts rays and spheres, gathers overlaps and computes penetration depths against known scenes,
 * comparing the results with distances worked out by hand. The cast and overlap tests share one
 * column of colliders above the origin, and a filter decides which of them a query can see. Most
 * of them query without ever stepping, so colliders must be findable as soon as they are created.
 * The penetration tests use a separate simulation and pass the poses in directly.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

// A column of things above the origin, looked at from above: a trigger at y 8, a solid box on
// layer "Props" at y 5, a body at y 2.5 and the terrain at y 0.
class PhysicsQueries : public ::testing::Test
{
protected:
    // The tops are at y 9 for the trigger, 6 for the box, 3 for the body and 0 for the terrain.
    // The layer must be added before the box that uses its index. The box is created before the
    // trigger, and the overlap test relies on that order of ids.
    PhysicsQueries()
    {
        m_props = m_sim.Layers().AddLayer("Props");
        m_terrain = AddStatic(m_sim, Field(5, 20.0f), glm::vec3(-10.0f, 0.0f, -10.0f), PhysicsLayers::TERRAIN_LAYER);
        m_box = AddStatic(m_sim, BoxShapeDesc{glm::vec3(2.0f)}, glm::vec3(0.0f, 5.0f, 0.0f), m_props);
        m_trigger = AddStatic(m_sim, BoxShapeDesc{glm::vec3(2.0f)}, glm::vec3(0.0f, 8.0f, 0.0f), 0, true);
        m_body = AddDynamic(m_sim, SphereShapeDesc{0.5f}, glm::vec3(0.0f, 2.5f, 0.0f));
        // Kinematic, so the body stays at y 2.5 unless a test releases it.
        m_sim.Body(m_body.body)->SetKinematic(true);
    }

    PhysicsSimulation m_sim;
    int32_t m_props = -1;
    PhysicsColliderId m_terrain;
    PhysicsColliderId m_box;
    PhysicsColliderId m_trigger;
    BodyAndCollider m_body;
};

struct CastCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool sphere;
    uint32_t mask;             // ALL_LAYERS_MASK, or 0 for "terrain only" and 1 for "Props only"
    TriggerQuery triggers;
    // Simulation-wide setting, which matters only when `triggers` is UseGlobal.
    bool globalHitsTriggers;
    bool ignoreBody;
    int expected;              // 0 nothing, 1 trigger, 2 box, 3 body, 4 terrain
    float expectedDistance;    // from y 12 (ray) or the sphere centre's travel (radius 0.5)
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PhysicsCastFilters : public PhysicsQueries, public ::testing::WithParamInterface<CastCase>
{
};

TEST_P(PhysicsCastFilters, CastsHonourMasksTriggersAndTheIgnoredBody)
{
    const CastCase c = GetParam();
    m_sim.SetQueriesHitTriggers(c.globalHitsTriggers);
    PhysicsQueryFilter filter;
    // The small codes 0 and 1 are turned into real masks here, because layer indices are assigned
    // at run time and the case table cannot know them.
    filter.layerMask = c.mask == 0   ? m_sim.Layers().GetMask({"terrain"})
                       : c.mask == 1 ? m_sim.Layers().GetMask({"Props"})
                                     : ALL_LAYERS_MASK;
    filter.triggers = c.triggers;
    // A default id names no body, so nothing is ignored.
    filter.ignoreBody = c.ignoreBody ? m_body.body : PhysicsBodyId{};
    const glm::vec3 origin(0.0f, 12.0f, 0.0f);
    // The ray's direction has length 3 on purpose. The distance must still come out in metres: the
    // trigger's top at y 9 is 3 from the origin, not 1.
    const auto hit = c.sphere ? m_sim.SphereCast(origin, 0.5f, glm::vec3(0.0f, -1.0f, 0.0f), 50.0f, filter)
                              : m_sim.Raycast(origin, glm::vec3(0.0f, -3.0f, 0.0f), 50.0f, filter);
    // Indexed by the case's `expected` code, so the order must match the one listed at that field.
    const PhysicsColliderId expected[] = {{}, m_trigger, m_box, m_body.collider, m_terrain};
    if (c.expected == 0)
    {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, expected[c.expected]);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1.0e-3f);
    // Static colliders belong to no body and report a default id.
    EXPECT_EQ(hit->body, c.expected == 3 ? m_body.body : PhysicsBodyId{});
    // Only a ray's contact point follows from the distance alone; a sphere's lies a radius away
    // from its centre.
    if (!c.sphere)
    {
        EXPECT_NEAR(hit->point.y, 12.0f - c.expectedDistance, 0.02f);
    }
}

// Ignore and Collide override the simulation-wide setting, and UseGlobal follows it. With the
// setting off, Collide still stops at the trigger after 3, while UseGlobal goes on to the box
// after 6. The sphere's centre travels its radius of 0.5 less than the ray: 2.5, 5.5 and 11.5.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsCastFilters,
    ::testing::Values(
        CastCase{"RayAllHitsTrigger", false, ALL_LAYERS_MASK, TriggerQuery::UseGlobal, true, false, 1, 3.0f},
        CastCase{"RayGlobalOffSkipsTrigger", false, ALL_LAYERS_MASK, TriggerQuery::UseGlobal, false, false, 2, 6.0f},
        CastCase{"RayIgnoreSkipsTrigger", false, ALL_LAYERS_MASK, TriggerQuery::Ignore, true, false, 2, 6.0f},
        CastCase{"RayCollideOverridesGlobal", false, ALL_LAYERS_MASK, TriggerQuery::Collide, false, false, 1, 3.0f},
        CastCase{"RayPropsOnly", false, 1, TriggerQuery::Collide, true, false, 2, 6.0f},
        CastCase{"RayTerrainOnly", false, 0, TriggerQuery::Collide, true, false, 4, 12.0f},
        CastCase{"SphereAllHitsTrigger", true, ALL_LAYERS_MASK, TriggerQuery::UseGlobal, true, false, 1, 2.5f},
        CastCase{"SphereIgnoreSkipsTrigger", true, ALL_LAYERS_MASK, TriggerQuery::Ignore, true, false, 2, 5.5f},
        CastCase{"SphereTerrainOnly", true, 0, TriggerQuery::Ignore, true, false, 4, 11.5f}),
    [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, TheIgnoredBodyIsLookedThrough)
{
    // The ray starts between the box's underside at y 4 and the body's top at y 3, so the body is
    // the first thing below it.
    const glm::vec3 origin(0.0f, 3.5f, 0.0f);
    const auto seen = m_sim.Raycast(origin, glm::vec3(0, -1, 0), 10.0f);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->collider, m_body.collider);
    PhysicsQueryFilter filter;
    filter.ignoreBody = m_body.body;
    const auto through = m_sim.Raycast(origin, glm::vec3(0, -1, 0), 10.0f, filter);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->collider, m_terrain);
}

TEST_F(PhysicsQueries, RaysStopAtTheirLengthAndUnlimitedOnesReachFar)
{
    // The trigger's top is 3 away, so a length of 2.9 ends just short of it.
    EXPECT_FALSE(m_sim.Raycast(glm::vec3(0.0f, 12.0f, 0.0f), glm::vec3(0, -1, 0), 2.9f).has_value());
    const auto far = m_sim.Raycast(glm::vec3(0.0f, 2000.0f, 0.0f), glm::vec3(0, -1, 0),
                                   std::numeric_limits<float>::infinity());
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->collider, m_trigger);
    // A direction of zero length and a length that is not a number both count as a miss.
    EXPECT_FALSE(m_sim.Raycast(glm::vec3(0.0f, 12.0f, 0.0f), glm::vec3(0.0f), 50.0f).has_value());
    EXPECT_FALSE(m_sim.Raycast(glm::vec3(0.0f, 12.0f, 0.0f), glm::vec3(0, -1, 0), std::nanf("")).has_value());
}

TEST_F(PhysicsQueries, ARayStartingInsideAColliderDoesNotHitIt)
{
    PhysicsQueryFilter filter;
    filter.triggers = TriggerQuery::Ignore;
    // The origin is the centre of the solid box, so the first hit has to be the body beneath it.
    const auto hit = m_sim.Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), 50.0f, filter);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, m_body.collider);
}

TEST_F(PhysicsQueries, CastsSeeABodyWhereTheLastStepLeftIt)
{
    m_sim.Body(m_body.body)->SetKinematic(false);
    StepFor(m_sim, 30);
    const float y = m_sim.Body(m_body.body)->Pose().position.y;
    // Makes sure the body has really moved; otherwise the ray could hit its old place and the test
    // would prove nothing.
    ASSERT_LT(y, 2.0f);
    PhysicsQueryFilter filter;
    filter.triggers = TriggerQuery::Ignore;
    // Starting at y 3.9 keeps the ray just under the box, whose underside is at y 4.
    const auto hit = m_sim.Raycast(glm::vec3(0.0f, 3.9f, 0.0f), glm::vec3(0, -1, 0), 50.0f, filter);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, m_body.collider);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 0.02f);
}

TEST_F(PhysicsQueries, OverlapSphereListsWhatItTouchesInIdOrder)
{
    PhysicsQueryFilter filter;
    // The sphere covers y 5.5 to 7.5 and so reaches the box's top at 6 and the trigger's underside
    // at 7.
    auto found = m_sim.OverlapSphere(glm::vec3(0.0f, 6.5f, 0.0f), 1.0f, filter);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], m_box);
    EXPECT_EQ(found[1], m_trigger);
    filter.triggers = TriggerQuery::Ignore;
    found = m_sim.OverlapSphere(glm::vec3(0.0f, 6.5f, 0.0f), 1.0f, filter);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], m_box);
    EXPECT_TRUE(m_sim.OverlapSphere(glm::vec3(5.0f, 6.5f, 5.0f), 1.0f).empty());
}

struct PenetrationCase
{
    const char* name;
    ShapeDesc a;
    glm::vec3 positionA;
    ShapeDesc b;
    glm::vec3 positionB;
    bool overlaps;
    // The way to move `a`, not `b`, to part the two. It and the distance are not read when nothing
    // overlaps.
    glm::vec3 direction;
    float distance;
};

class PhysicsPenetration : public ::testing::TestWithParam<PenetrationCase>
{
};

TEST_P(PhysicsPenetration, FindsTheShortestWayOut)
{
    const PenetrationCase& c = GetParam();
    PhysicsSimulation sim;
    // Where the colliders stand in the world does not matter: only the given poses do.
    const auto a = AddStatic(sim, c.a, glm::vec3(100.0f));
    const auto b = AddStatic(sim, c.b, glm::vec3(-100.0f));
    const auto result = sim.ComputePenetration(a, {c.positionA, glm::quat(1, 0, 0, 0)}, b, {c.positionB, glm::quat(1, 0, 0, 0)});
    ASSERT_EQ(result.has_value(), c.overlaps);
    if (!c.overlaps)
    {
        return;
    }
    EXPECT_NEAR(result->distance, c.distance, 0.01f);
    // The dot product is 1 only if the result points the expected way and has unit length.
    EXPECT_NEAR(glm::dot(result->direction, c.direction), 1.0f, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsPenetration,
    ::testing::Values(
        PenetrationCase{"BoxesSideBySide", BoxShapeDesc{}, {0, 0, 0}, BoxShapeDesc{}, {0.75f, 0, 0}, true, {-1, 0, 0}, 0.25f},
        PenetrationCase{"SphereOnBox", SphereShapeDesc{0.5f}, {0, 0.8f, 0}, BoxShapeDesc{}, {0, 0, 0}, true, {0, 1, 0}, 0.2f},
        PenetrationCase{"Apart", SphereShapeDesc{0.5f}, {0, 3, 0}, BoxShapeDesc{}, {0, 0, 0}, false, {}, 0.0f},
        PenetrationCase{"BoxIntoMesh", BoxShapeDesc{}, {1, 0.3f, 1}, Grid(2, 2.0f, 0.0f), {0, 0, 0}, true, {0, 1, 0}, 0.2f},
        PenetrationCase{"MeshAgainstMesh", Grid(2, 2.0f, 0.0f), {0, 0, 0}, Grid(2, 2.0f, 0.0f), {0, 0, 0}, false, {}, 0.0f}),
    [](const ::testing::TestParamInfo<PenetrationCase>& info) { return std::string(info.param.name); });

}
