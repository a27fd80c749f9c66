/*
 * Checks the Bezier formulas, the spline built from them, and the two components that use a
 * spline, one drawing it as a line and one placing copies along it. Control points come as knots
 * at every third index with two handles between them, so n curves have 3n + 1 points. Straight
 * splines with evenly spaced handles keep the expected positions easy to work out by hand. The
 * drawer and the placer do their work when the app steps, so their spline and settings are set
 * before that.
 */
#include "gameplay/Spline/Spline.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "gameplay/Spline/Bezier.h"
#include "gameplay/Spline/SplineDrawer.h"
#include "gameplay/Spline/SplinePlacer.h"
#include "platform/engine/Resources.h"
#include "platform/render/LineRenderer.h"
#include "support/TestApp.h"

namespace
{
using QVGameplay::Spline;
using Mode = Spline::BezierControlPointMode;

// EXPECT_NEAR fails on NaN, so a NaN that slips through the spline maths is caught here too.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An empty list leaves the component's own default points in place, a straight curve from x 1 to x
// 4. SetPoints is therefore not called for an empty list.
Spline* MakeSpline(std::vector<glm::vec3> points = {}, const char* name = "Spline")
{
    auto* spline = Platform::SceneObject::Create(name)->AddComponent<Spline>();
    if (!points.empty())
    {
        spline->SetPoints(std::move(points));
    }
    return spline;
}

// Two straight curves along x, of lengths 1 and 3, with evenly spaced handles.
std::vector<glm::vec3> UnevenPoints()
{
    // Handles at a third and two thirds of each curve make x grow evenly with t inside it, so half
    // of the second curve is x 2.5.
    return {{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
}

// On the default curve x is 1 + 3t, so t 0.5 gives 2.5. With a single evenly paced curve both
// kinds of evaluation must agree. Values of t outside 0 to 1 stop at the ends, and NaN counts as
// the start.
TEST(SplineTest, AResetSplineIsOneStraightCurve)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline();
    EXPECT_EQ(spline->ControlPointCount(), 4);
    EXPECT_EQ(spline->CurveCount(), 1);
    for (bool distributed : {false, true})
    {
        spline->SetDistributedEvaluation(distributed);
        ExpectNear(spline->GetPoint(0.5f), {2.5f, 0, 0});
        ExpectNear(spline->GetPoint(1.0f), {4, 0, 0});
        ExpectNear(spline->GetPoint(2.0f), {4, 0, 0});
        ExpectNear(spline->GetPoint(-1.0f), {1, 0, 0});
        ExpectNear(spline->GetPoint(NAN), {1, 0, 0});
    }
    EXPECT_NEAR(spline->GetLengthApproximately(0.0f, 1.0f, 100.0f), 3.0f, 1e-4f);
    // Half of the t range on a line of length 3 is 1.5, and swapped ends must not give a negative
    // length.
    EXPECT_NEAR(spline->GetLengthApproximately(0.75f, 0.25f, 10.0f), 1.5f, 1e-4f) << "ends in either order";
    EXPECT_EQ(spline->GetLengthApproximately(0.5f, 0.5f, 10.0f), 0.0f);
}

// The curves have lengths 1 and 3 out of 4, hence the shares 0.25 and 0.75.
TEST(SplineTest, ReTimingSharesTOutByCurveLength)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline(UnevenPoints());
    ASSERT_EQ(spline->SegmentDistribution().size(), 2u);
    EXPECT_NEAR(spline->SegmentDistribution()[0], 0.25f, 1e-4f);
    EXPECT_NEAR(spline->SegmentDistribution()[1], 0.75f, 1e-4f);

    {
        SCOPED_TRACE("plain t halves the spline by curves");
        ExpectNear(spline->GetPoint(0.25f), {0.5f, 0, 0});
    }
    spline->SetDistributedEvaluation(true);
    // The first curve now takes t up to 0.25, so that value lands on its end at x 1. For 0.625,
    // (0.625 - 0.25) / 0.75 is 0.5, the middle of the second curve, x 2.5.
    ExpectNear(spline->GetPoint(0.25f), {1, 0, 0});
    ExpectNear(spline->GetPoint(0.625f), {2.5f, 0, 0});
    // Just below 1 the shares must still pick the last curve and not run past it; rounding there
    // calls for the wider tolerance.
    ExpectNear(spline->GetPoint(0.9999999f), {4, 0, 0}, 1e-3f);
}

// The expected values fit one over the accuracy, with the accuracy held between 5 and 1000: 10
// gives 0.1, 5000 gives 0.001, and 2, 0, negative values and NaN all give 0.2. A step can thus
// never be zero, negative or NaN.
TEST(SplineTest, AccuracyToStepSize)
{
    const std::vector<std::pair<float, float>> cases = {{0.0f, 0.2f},    {-3.0f, 0.2f},     {2.0f, 0.2f}, {NAN, 0.2f},
                                                        {100.0f, 0.01f}, {5000.0f, 0.001f}, {10.0f, 0.1f}};
    for (const auto& [accuracy, step] : cases)
    {
        EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(accuracy), step) << accuracy;
    }
}

TEST(SplineTest, HandlesFollowTheirKnotsAndModes)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline(UnevenPoints());
    // Moving a knot carries both its handles along, so points 2 and 4 also rise by 1 in y.
    spline->SetControlPoint(3, {1, 1, 0});
    ExpectNear(spline->GetControlPoint(2), {2.0f / 3, 1, 0});
    ExpectNear(spline->GetControlPoint(4), {2, 1, 0});

    // Knot 3 at (1, 1, 0); handle 2 is 1/3 before it, handle 4 one unit after.
    spline->SetControlPointMode(3, Mode::Aligned);
    // Handle 2 now lies one unit below the knot, so handle 4 swings to the opposite side, straight
    // above it. Its distance of 1 is kept, which gives (1, 2, 0).
    spline->SetControlPoint(2, {1, 0, 0});
    {
        SCOPED_TRACE("on the line through the knot, its own length kept");
        ExpectNear(spline->GetControlPoint(4), {1, 2, 0});
    }
    spline->SetControlPointMode(3, Mode::Mirrored);
    // Handle 4 is now 2 to the right of the knot at x 1, so handle 2 goes 2 to the left, to x -1,
    // taking over the length as well as the direction.
    spline->SetControlPoint(4, {3, 1, 0});
    {
        SCOPED_TRACE("the mirror image of the handle moved");
        ExpectNear(spline->GetControlPoint(2), {-1, 1, 0});
    }
    // A mode belongs to a knot and is shared by its handles: index 2 reports the mode set on knot
    // 3, while index 1 belongs to knot 0.
    EXPECT_EQ(spline->GetControlPointMode(2), Mode::Mirrored);
    EXPECT_EQ(spline->GetControlPointMode(1), Mode::Free);

    // Without a loop the first knot has a handle on one side only, so there is no partner to move.
    spline->SetControlPointMode(0, Mode::Mirrored);
    spline->SetControlPoint(1, {0, 5, 0});
    {
        SCOPED_TRACE("the open ends are never enforced");
        ExpectNear(spline->GetControlPoint(1), {0, 5, 0});
    }
}

TEST(SplineTest, LoopsJoinTheEndsAndSplittingAddsAKnot)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline(UnevenPoints());
    spline->SetControlPointMode(0, Mode::Mirrored);
    // Closing the loop moves the last point onto the first and gives it the same mode. The joined
    // knot is at the origin, so mirroring handle 1 into handle 5 is a plain change of sign.
    spline->SetLoop(true);
    ExpectNear(spline->GetControlPoint(6), {0, 0, 0});
    EXPECT_EQ(spline->GetControlPointMode(6), Mode::Mirrored);
    {
        SCOPED_TRACE("mirrored across the joined knot");
        ExpectNear(spline->GetControlPoint(5), -spline->GetControlPoint(1));
    }

    // Splits the second curve, between knots 3 and 6. Three points are added, so the new knot
    // takes index 6 at x 0.5 and the joined end moves from 6 to 9, where it must still match point
    // 0.
    spline->AddPointAtIndex(2);
    EXPECT_EQ(spline->ControlPointCount(), 10);
    EXPECT_EQ(spline->CurveCount(), 3);
    {
        SCOPED_TRACE("the middle of knots 3 and 6");
        ExpectNear(spline->GetControlPoint(6), {0.5f, 0, 0});
    }
    ExpectNear(spline->GetControlPoint(9), spline->GetControlPoint(0));

    const int before = spline->ControlPointCount();
    // With three curves, 0 and 4 both fall outside the range and must leave the points untouched.
    spline->AddPointAtIndex(0);
    spline->AddPointAtIndex(4);
    EXPECT_EQ(spline->ControlPointCount(), before);
}

TEST(SplineTest, WorldSpaceVelocityAndClosestPoint)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline();
    spline->GetTransform().SetPosition({0, 10, 0});
    // The turn and the shift make local and world results differ, so a missing conversion can't go
    // unnoticed.
    spline->GetTransform().SetLocalEulerAngles({0, 90, 0});
    spline->SetIsInWorldSpace(true);
    const glm::vec3 start = spline->GetPoint(0.0f);
    ExpectNear(start, spline->GetTransform().TransformPoint({1, 0, 0}));
    // Velocity is a direction with a length: it turns with the transform but must not pick up its
    // position. Three units covered over t from 0 to 1 give length 3.
    const glm::vec3 velocity = spline->GetVelocity(0.5f);
    ExpectNear(glm::normalize(velocity), spline->GetTransform().TransformDirection({1, 0, 0}));
    EXPECT_NEAR(glm::length(velocity), 3.0f, 1e-4f);

    spline->SetControlPoint(0, spline->GetTransform().TransformPoint({0, 0, 0}));
    {
        SCOPED_TRACE("set in world space, kept locally");
        ExpectNear(spline->GetControlPoint(0), {0, 0, 0});
    }

    // Moving point 0 to the local origin took its handle along, so the local x values are 0, 1, 3
    // and 4, and t 0.5 gives (0 + 3 + 9 + 4) / 8 = 2. The target floats 0.3 above that spot, and
    // an accuracy of 1000 samples t in steps of 0.001, inside the 0.002 allowed.
    float t = 0.0f;
    const glm::vec3 target = spline->GetTransform().TransformPoint({2.0f, 0.3f, 0});
    const glm::vec3 closest = spline->FindClosestPoint(target, t, 1000.0f);
    EXPECT_NEAR(glm::distance(closest, spline->GetTransform().TransformPoint({2.0f, 0, 0})), 0.0f, 0.01f);
    EXPECT_NEAR(t, 0.5f, 0.002f);
    // No distance to a NaN point compares as smaller, so no sample wins and t comes back as -1.
    spline->FindClosestPoint(glm::vec3(NAN), t, 10.0f);
    EXPECT_EQ(t, -1.0f);
}

// At t 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, giving x 4/8 and y 6/8. The cubic point
// stops at its end for t 7, but the quadratic derivative goes on past 1: at t 2 it is -2 * (p1 -
// p0) + 4 * (p2 - p1), or (4, -2, 0).
TEST(SplineTest, BezierSegments)
{
    const glm::vec3 p0(0), p1(0, 1, 0), p2(1, 1, 0), p3(1, 0, 0);
    ExpectNear(QVGameplay::Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {0.5f, 0.75f, 0});
    ExpectNear(QVGameplay::Bezier::GetPoint(p0, p1, p2, p3, 7.0f), p3);
    ExpectNear(QVGameplay::Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), {0, 3, 0});
    ExpectNear(QVGameplay::Bezier::GetPoint(p0, p1, p2, 0.5f), {0.25f, 0.75f, 0});
    {
        SCOPED_TRACE("not clamped");
        ExpectNear(QVGameplay::Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), {4, -2, 0});
    }
}

// Point i sits at t = i / accuracy. For 2.5 that means t 0, 0.4 and 0.8, so the line stops at x
// 3.4, short of the spline's end at 4; an accuracy of -1 gives no points.
TEST(SplineDrawerTest, DrawsFloorOfTheAccuracyPlusOnePoints)
{
    const std::vector<std::pair<float, int>> cases = {{100.0f, 101}, {2.5f, 3}, {0.0f, 1}, {-1.0f, 0}};
    for (const auto& [accuracy, points] : cases)
    {
        TestSupport::TestApp app;
        Spline* spline = MakeSpline();
        spline->GetTransform().SetPosition({0, 0, 5});
        auto* drawer = Platform::SceneObject::Create("Drawer")->AddComponent<QVGameplay::SplineDrawer>();
        drawer->SetSpline(spline);
        drawer->SetAccuracy(accuracy);
        // The width falls from 1 to 0, so a width of 0 at the end shows that this curve reached
        // the line.
        drawer->SetLineCurve(Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
        app.Step();
        ASSERT_NE(drawer->LineRender(), nullptr);
        EXPECT_EQ(drawer->LineRender()->Owner().Name(), "LineRender");
        EXPECT_EQ(drawer->LineRender()->PositionCount(), points) << accuracy;
        // With one point or none there is no second position to compare, and the formula below
        // would divide by an accuracy of 0.
        if (points > 1)
        {
            {
                SCOPED_TRACE("world points");
                ExpectNear(drawer->LineRender()->GetPosition(0), {1, 0, 5});
            }
            ExpectNear(drawer->LineRender()->GetPosition(points - 1), {1.0f + 3.0f * (points - 1) / accuracy, 0, 5});
            EXPECT_NEAR(drawer->LineRender()->WidthAt(1.0f), 0.0f, 1e-6f);
        }
    }
}

TEST(SplineDrawerTest, FollowsTheSplineInRealTimeAndReportsAMissingOne)
{
    TestSupport::TestApp app;
    Spline* spline = MakeSpline();
    auto* drawer = Platform::SceneObject::Create("Drawer")->AddComponent<QVGameplay::SplineDrawer>();
    drawer->SetSpline(spline);
    drawer->SetAccuracy(4.0f);
    drawer->SetUpdateInRealtime(true);
    app.Step();
    // Changed after the first drawing, so only a drawer that keeps updating can show it. With
    // accuracy 4, position 4 is t 1, the moved end point.
    spline->SetControlPoint(3, {4, 2, 0});
    app.Step(2);
    ExpectNear(drawer->LineRender()->GetPosition(4), {4, 2, 0});

    // Announced before the step in which the drawer reports it. Without a spline, no line object
    // may be left under the drawer.
    app.ExpectError("Spline is null");
    auto* orphan = Platform::SceneObject::Create("Orphan")->AddComponent<QVGameplay::SplineDrawer>();
    app.Step();
    EXPECT_EQ(orphan->LineRender(), nullptr);
    EXPECT_EQ(orphan->Owner().ChildCount(), 0u);
}

// Copies stand at t = i / density while t stays below 1. Density 3 gives three copies and none at
// the end, unlike the drawer; 2.5 also gives three, at x 1, 2.2 and 3.4.
TEST(SplinePlacerTest, PlacesCopiesAtWorldPointsFacingAlongTheSpline)
{
    struct Case
    {
        float density;
        std::vector<float> ts;
    };
    const Case cases[] = {{3.0f, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}}, {2.5f, {0.0f, 0.4f, 0.8f}}};
    for (const Case& c : cases)
    {
        TestSupport::TestApp app;
        // An empty template is enough, since only the transforms of the copies are compared.
        Platform::Resources::RegisterTemplate("Test/Post", [](Platform::SceneObject&) {});
        Spline* spline = MakeSpline();
        spline->GetTransform().SetPosition({0, 0, 10});
        auto* placer = Platform::SceneObject::Create("Placer")->AddComponent<QVGameplay::SplinePlacer>();
        placer->SetSpline(spline);
        placer->SetDensity(c.density);
        placer->SetObjectToSpawn("Test/Post");
        placer->SetFaceDirection(true);
        app.Step();
        ASSERT_EQ(placer->Owner().ChildCount(), c.ts.size());
        for (std::size_t i = 0; i < c.ts.size(); ++i)
        {
            const Platform::Transform& copy = *placer->GetTransform().Child(i);
            ExpectNear(copy.Position(), {1.0f + 3.0f * c.ts[i], 0, 10});
            ExpectNear(copy.Forward(), {1, 0, 0});
        }
    }
}

// The first placer lacks both a spline and an object, yet only the spline message is expected for
// it; the second has a spline, so it gets as far as the missing object.
TEST(SplinePlacerTest, ReportsWhatIsMissing)
{
    TestSupport::TestApp app;
    app.ExpectError("Spline is null");
    app.ExpectError("Object to spawn on spline is null");
    auto* noSpline = Platform::SceneObject::Create("A")->AddComponent<QVGameplay::SplinePlacer>();
    auto* noObject = Platform::SceneObject::Create("B")->AddComponent<QVGameplay::SplinePlacer>();
    noObject->SetSpline(MakeSpline());
    app.Step();
    EXPECT_EQ(noSpline->Owner().ChildCount() + noObject->Owner().ChildCount(), 0u);
}
}
