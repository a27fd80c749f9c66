/*
 * Checks that a spline attached to a scene object answers in world space by passing its local path
 * through the object's transform. The fixture builds one curved path, and the tests move, turn or
 * scale the object or replace the control points. Expected values mostly come from the component's
 * own Path together with the transform, or from simple geometry. Lengths and distances are in path
 * units, whatever the object's scale.
 */
#include "platform/spline/SplineComponent.h"

#include <filesystem>
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace Platform {
namespace {

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The path bends sideways and then climbs, so points and tangents change along it. Both pointers
// are borrowed: the fixture never deletes them.
class SplineComponentTest : public ::testing::Test {
protected:
    SplineComponentTest()
    {
        m_object = SceneObject::Create("StagePath");
        m_spline = m_object->AddComponent<SplineComponent>(
            std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}, {5, 0, 20}, {5, 2, 30}});
    }

    TestSupport::TestApp m_app;
    SceneObject* m_object = nullptr;
    SplineComponent* m_spline = nullptr;
};

TEST_F(SplineComponentTest, WorldFormsFollowTheObjectTransform)
{
    Transform& transform = m_object->GetTransform();
    transform.SetPosition({100.0f, 5.0f, -20.0f});
    transform.SetRotation(Rotation::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));

    // Takes in both ends of the path as well as two distances in between.
    for (float d : {0.0f, 7.5f, 18.0f, m_spline->Length()}) {
        SCOPED_TRACE(d);
        ExpectNear(
            m_spline->WorldPointAtDistance(d), transform.TransformPoint(m_spline->Path().PointAtDistance(d)), 1e-4f);
        ExpectNear(m_spline->WorldTangentAtDistance(d),
            transform.TransformDirection(m_spline->Path().TangentAtDistance(d)), 1e-5f);
    }
    // A quarter turn about +Y takes the path's first stretch, along local +Z, onto world +X.
    ExpectNear(m_spline->WorldTangentAtDistance(0.0f), {1.0f, 0.0f, 0.0f}, 1e-4f);
    // The path starts at the local origin, so its first point lies exactly at the object's
    // position.
    ExpectNear(m_spline->WorldPointAt(0.0f), {100.0f, 5.0f, -20.0f}, 1e-4f);
    ExpectNear(m_spline->WorldPointAt(1.0f), transform.TransformPoint({5, 2, 30}), 1e-3f);

    // The answers track the transform at the time of the call, not when the path was built.
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(m_spline->WorldPointAt(0.0f), {0.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(SplineComponentTest, NearestPositionOfAWorldPointIsFoundInLocalSpace)
{
    Transform& transform = m_object->GetTransform();
    transform.SetPosition({-40.0f, 3.0f, 12.0f});
    transform.SetRotation(Rotation::AngleAxis(-35.0f, {0.0f, 1.0f, 0.0f}));

    for (float relative : {0.1f, 0.45f, 0.8f}) {
        SCOPED_TRACE(relative);
        const glm::vec3 onPath = m_spline->WorldPointAt(relative);
        // The cross product of the tangent and the up axis is a horizontal direction at right
        // angles to the path. Moving along it leaves the nearest position on the path where it
        // was.
        const glm::vec3 side = glm::normalize(glm::cross(m_spline->WorldTangentAt(relative), glm::vec3(0, 1, 0)));
        const glm::vec3 beside = onPath + side * 0.5f;
        EXPECT_NEAR(m_spline->NearestRelativePositionToWorldPoint(beside), relative, 1e-3f);
        // This result is in path units, not a fraction. The ends lie over 30 units apart, so 2e-2
        // is less than a thousandth of the path.
        EXPECT_NEAR(
            m_spline->NearestDistanceToWorldPoint(beside), m_spline->Path().RelativeToDistance(relative), 2e-2f);
        // A hint, good or bad, only speeds the search up.
        for (const float hint : {0.0f, relative, 0.9f}) {
            // Exact equality is intended: with a hint the search must end at the very same value,
            // not just a close one.
            EXPECT_EQ(m_spline->NearestRelativePositionToWorldPoint(beside, hint),
                m_spline->NearestRelativePositionToWorldPoint(beside));
            EXPECT_EQ(m_spline->NearestDistanceToWorldPoint(beside, m_spline->Path().RelativeToDistance(hint)),
                m_spline->NearestDistanceToWorldPoint(beside));
        }
    }
    ExpectNear(m_spline->WorldToLocal(m_spline->LocalToWorld({1.0f, 2.0f, 3.0f})), {1.0f, 2.0f, 3.0f}, 1e-4f);
}

TEST_F(SplineComponentTest, TangentStaysUnitUnderNonUniformScale)
{
    // Unequal scale would stretch a direction by a different amount on each axis, so the tangent
    // has to be brought back to length 1.
    m_object->GetTransform().SetLocalScale({3.0f, 1.0f, 0.5f});
    for (float relative : {0.0f, 0.3f, 0.6f, 1.0f}) {
        EXPECT_NEAR(glm::length(m_spline->WorldTangentAt(relative)), 1.0f, 1e-5f);
    }
    // Distances stay path distances: the scaled object does not change the path's own length.
    const float before = m_spline->Path().Length();
    EXPECT_FLOAT_EQ(m_spline->Length(), before);
}

TEST_F(SplineComponentTest, ReplacingControlPointsRebuildsThePath)
{
    m_spline->SetControlPoints({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    // The straight legs measure 4 + 3 = 7; the tolerance leaves room for the curve between the
    // points.
    EXPECT_NEAR(m_spline->Length(), 7.0f, 0.5f);
    m_spline->SetClosed(true);
    EXPECT_TRUE(m_spline->Path().IsClosed());
    // Closing adds the way back from (3, 0, 4) to the origin, 5 units long. The straight outline
    // is then 12, and a curve through its corners must be longer.
    EXPECT_GT(m_spline->Length(), 12.0f);
    // On a closed path the relative positions 0 and 1 are the same point.
    ExpectNear(m_spline->WorldPointAt(1.0f), m_spline->WorldPointAt(0.0f), 1e-4f);
}

}
}
