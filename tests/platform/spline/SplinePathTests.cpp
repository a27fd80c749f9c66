/*
 * Checks SplinePath through its public calls alone, mostly against shapes whose answers are known:
 * straight lines, circles, a hairpin and seeded winding paths. Each test builds a path from
 * control points, open or closed, then compares lengths, points, tangents and nearest-point
 * answers with geometry worked out in the test itself. Distances run from 0 to Length() and
 * relative positions from 0 to 1; an open path clamps both at its ends while a closed one wraps
 * them. Several tests feed one query into another, so a failure there can come from either side.
 * Tests share no state, and the random inputs use fixed seeds.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// The angle is i / count of a full turn, so the last point stops one step short of the first and
// no point is repeated; with 12 points the steps are 30 degrees. Joining the last point to the
// first is left to the path's closed flag.
std::vector<glm::vec3> CirclePoints(int count, float radius)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return points;
}

// A winding stage-like path: points roughly 10 units apart along +z with seeded sideways and vertical jitter.
std::vector<glm::vec3> WindingPoints(unsigned seed, int count)
{
    // The generator's sequence is fixed by the seed, but the standard leaves the distributions'
    // mapping to the library, so the exact curve may differ between standard libraries. Tests
    // should rely on the ranges below, not on particular coordinates.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> side(-6.0f, 6.0f);
    std::uniform_real_distribution<float> step(4.0f, 16.0f);
    std::vector<glm::vec3> points;
    float z = 0.0f;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(side(random), 0.3f * side(random), z);
        // Each step is at least 4, so z strictly rises and no two control points coincide.
        z += step(random);
    }
    return points;
}

// Compares axis by axis, so the straight-line gap may reach about 1.7 times the tolerance. A
// tolerance of 0 demands equal coordinates, which the degenerate paths rely on.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The points must lie on one line in order from first to last, because the test derives every
// expected position from the two ends. The length is then the distance between those ends:
// Diagonal spans (3, 4, 12), which gives 13.
struct StraightCase {
    const char* name;
    std::vector<glm::vec3> points;
    float length;
};

class SplinePathStraight : public ::testing::TestWithParam<StraightCase> { };

TEST_P(SplinePathStraight, LengthAndPointsFollowTheLineByDistance)
{
    const StraightCase& c = GetParam();
    const SplinePath path(c.points);
    EXPECT_NEAR(path.Length(), c.length, 1e-4f);

    const glm::vec3 start = c.points.front();
    // The first and last points must differ, or normalizing a zero vector would make every
    // expectation NaN.
    const glm::vec3 direction = glm::normalize(c.points.back() - start);
    for (int i = 0; i <= 20; ++i) {
        // Steps of a twentieth of the length take in both ends. Position has to follow distance
        // and not the count of control points: in UnevenSpacing, d = 5 must give x = 5 although
        // the middle control point sits at x = 1.
        const float d = c.length * static_cast<float>(i) / 20.0f;
        ExpectNear(path.PointAtDistance(d), start + direction * d, 1e-3f);
        ExpectNear(path.TangentAtDistance(d), direction, 1e-4f);
    }
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters and digits. DuplicatesMerged holds five points but only three distinct places,
// and must still measure 8.
INSTANTIATE_TEST_SUITE_P(Lines, SplinePathStraight,
    ::testing::Values(StraightCase{"TwoPoints", {{0, 0, 0}, {10, 0, 0}}, 10.0f},
        StraightCase{"UnevenSpacing", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, 10.0f},
        StraightCase{"ManyPoints", {{0, 0, 0}, {2, 0, 0}, {2.5f, 0, 0}, {7, 0, 0}, {30, 0, 0}}, 30.0f},
        StraightCase{"Diagonal", {{1, 1, 1}, {4, 5, 13}}, 13.0f},
        StraightCase{"DuplicatesMerged", {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 8}}, 8.0f}),
    [](const ::testing::TestParamInfo<StraightCase>& info) { return std::string(info.param.name); });

TEST(SplinePath, ClosedCircleApproximatesItsCircumference)
{
    constexpr float RADIUS = 5.0f;
    const float circumference = glm::two_pi<float>() * RADIUS;
    struct Case {
        int points;
        float relativeTolerance;
    };
    // The tolerance tightens as points are added, so the test also shows the curve converging on
    // the circle. For a circumference of about 31.4, 8 points may be off by 0.31 and 64 points by
    // only 0.016.
    for (const Case c : {Case{8, 0.01f}, Case{16, 0.002f}, Case{64, 0.0005f}}) {
        SCOPED_TRACE(c.points);
        const SplinePath path(CirclePoints(c.points, RADIUS), true);
        EXPECT_NEAR(path.Length(), circumference, circumference * c.relativeTolerance);
        // Stops at 49/50 because on a closed path relative position 1 is the start again.
        for (int i = 0; i < 50; ++i) {
            const glm::vec3 p = path.PointAt(static_cast<float>(i) / 50.0f);
            EXPECT_NEAR(glm::length(p), RADIUS, RADIUS * c.relativeTolerance * 2.0f);
            EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        }
    }
}

TEST(SplinePath, EqualDistanceStepsCoverEqualArcs)
{
    const SplinePath path(WindingPoints(7u, 12));
    constexpr float STEP = 0.25f;
    float walked = 0.0f;
    glm::vec3 previous = path.PointAtDistance(0.0f);
    // The step of 0.25 is exact in binary, so adding it up brings no drift. The loop ends at the
    // last whole step within the length, and the shorter remainder is added after it.
    for (float d = STEP; d <= path.Length(); d += STEP) {
        const glm::vec3 current = path.PointAtDistance(d);
        // A chord of a short arc is a hair shorter than the arc; far shorter or longer means a bad table.
        EXPECT_NEAR(glm::distance(previous, current), STEP, 2e-3f) << "at distance " << d;
        walked += glm::distance(previous, current);
        previous = current;
    }
    walked += glm::distance(previous, path.PointAtDistance(path.Length()));
    // Chords can only fall short of the arc, so the sum is compared with a tolerance of a
    // thousandth of the length and not exactly.
    EXPECT_NEAR(walked, path.Length(), path.Length() * 1e-3f);
}

TEST(SplinePath, PassesThroughEveryControlPoint)
{
    const std::vector<glm::vec3> points = WindingPoints(11u, 9);
    const SplinePath path(points);
    ExpectNear(path.PointAtDistance(0.0f), points.front(), 1e-4f);
    ExpectNear(path.PointAtDistance(path.Length()), points.back(), 1e-4f);
    for (const glm::vec3& p : points) {
        // The path is asked where each control point lies, since the test has no distance for it.
        // A wrong nearest distance and a wrong point lookup would both show up here.
        ExpectNear(path.PointAtDistance(path.NearestDistance(p)), p, 1e-3f);
    }
}

TEST(SplinePath, TangentIsContinuousAcrossControlPoints)
{
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"Winding", WindingPoints(3u, 10), false},
        {"UnevenZigZag", {{0, 0, 0}, {1, 0, 1}, {1.5f, 0, 9}, {12, 0, 10}, {12.2f, 0, 10.5f}}, false},
        {"ClosedSquare", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true},
    };
    constexpr float EPSILON = 1e-3f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplinePath path(c.points, c.closed);
        for (const glm::vec3& p : c.points) {
            const float d = path.NearestDistance(p);
            // On a closed path a control point at distance 0 gives a negative distance here, which
            // wraps to the end of the loop, so the seam is tested like any other joint.
            const glm::vec3 before = path.TangentAtDistance(d - EPSILON);
            const glm::vec3 after = path.TangentAtDistance(d + EPSILON);
            // At the ends of an open path one of the two samples falls outside and is clamped, so
            // there is no joint to compare. These points skip the unit-length check as well.
            if (!c.closed && (d < EPSILON || d > path.Length() - EPSILON)) {
                continue;
            }
            // A dot product above 0.9999 allows a turn of about 0.8 degrees across the 0.002 units
            // between the samples.
            EXPECT_GT(glm::dot(before, after), 0.9999f) << "at distance " << d;
            EXPECT_NEAR(glm::length(path.TangentAtDistance(d)), 1.0f, 1e-5f);
        }
    }
}

TEST(SplinePath, NearestPositionFindsOffsetPointsAlongTheCurve)
{
    const SplinePath path(WindingPoints(5u, 15));
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Leaves out both ends, so each query has curve on either side of its foot point.
    for (int i = 1; i < 40; ++i) {
        const float d = path.Length() * static_cast<float>(i) / 40.0f;
        const glm::vec3 tangent = path.TangentAtDistance(d);
        const glm::vec3 side = glm::normalize(glm::cross(tangent, up));
        // Half a metre off the curve, well inside any bend's radius, the foot of the normal is the nearest point.
        const glm::vec3 query = path.PointAtDistance(d) + side * 0.5f;
        EXPECT_NEAR(path.NearestDistance(query), d, 1e-2f) << "at distance " << d;
        EXPECT_NEAR(path.NearestRelativePosition(query), d / path.Length(), 1e-4f);
    }
}

TEST(SplinePath, NearestPositionPicksTheCloserArmOfAHairpin)
{
    // Two arms about 20 apart joined by a bend; a point 8 from the return arm and 12 from the outward arm
    // must land on the return arm even though the outward arm comes first along the path.
    const SplinePath path({{0, 0, 0}, {0, 0, 50}, {10, 0, 60}, {20, 0, 50}, {20, 0, 0}});
    const glm::vec3 query(12.0f, 0.0f, 25.0f);
    // The control points mirror each other about x = 10 with the bend's tip in the middle, so the
    // return arm is the second half of the path.
    EXPECT_GT(path.NearestRelativePosition(query), 0.5f);
    EXPECT_GT(path.PointAt(path.NearestRelativePosition(query)).x, 16.0f);
}

TEST(SplinePath, NearestPositionMatchesADenseBruteForceScan)
{
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"Hairpin", {{0, 0, 0}, {0, 0, 50}, {10, 0, 60}, {20, 0, 50}, {20, 0, 0}}, false},
        {"Winding", WindingPoints(21u, 10), false},
        {"Circle", CirclePoints(10, 8.0f), true},
    };
    std::mt19937 random(99u);
    std::uniform_real_distribution<float> coordinate(-30.0f, 90.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplinePath path(c.points, c.closed);
        std::vector<glm::vec3> dense;
        // Samples lie 0.005 apart, so the true nearest point is within about 0.0025 along the path
        // of some sample.
        for (float d = 0.0f; d <= path.Length(); d += 0.005f) {
            dense.push_back(path.PointAtDistance(d));
        }
        // A point that once drew the search to a stretch whose chord was nearest but whose curve was not.
        std::vector<glm::vec3> queries = {{17.665047f, -0.365748f, 12.589344f}};
        for (int i = 0; i < 60; ++i) {
            // One draw per statement: the order in which arguments are evaluated differs between compilers.
            const float x = coordinate(random) * 0.5f;
            const float y = coordinate(random) * 0.1f;
            const float z = coordinate(random);
            queries.emplace_back(x, y, z);
        }
        for (const glm::vec3& query : queries) {
            float best = INFINITY;
            for (const glm::vec3& p : dense) {
                best = std::min(best, glm::distance(query, p));
            }
            const float found = glm::distance(query, path.PointAtDistance(path.NearestDistance(query)));
            // The check is one-sided on purpose: the scan can miss the exact minimum between two
            // samples, so the search may well find a nearer point than the scan did. Only a
            // farther one is an error.
            EXPECT_LE(found, best + 1e-4f) << "query " << query.x << ", " << query.y << ", " << query.z;
        }
    }
}

TEST(SplinePath, NearestPositionBeyondTheEndsClampsToTheEnds)
{
    const SplinePath path({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
    // The first query lies behind the start and the second past the end, each also off to one side
    // or above. The answer must be the end itself, never a value outside 0 to 1.
    EXPECT_NEAR(path.NearestRelativePosition({0.0f, 3.0f, -7.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(path.NearestRelativePosition({10.0f, 0.0f, 30.0f}), 1.0f, 1e-6f);
}

TEST(SplinePath, OpenPathClampsDistancesAndRelativePositions)
{
    const SplinePath path({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
    const float length = path.Length();
    struct Case {
        float distance;
        float relative;
    };
    // Infinite distances clamp like any others beyond the ends, while NaN, which has no side, is
    // required to give 0.
    for (const Case c : {Case{-5.0f, 0.0f}, Case{0.0f, 0.0f}, Case{length, 1.0f}, Case{length + 50.0f, 1.0f},
             Case{-INFINITY, 0.0f}, Case{INFINITY, 1.0f}, Case{NAN, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(path.DistanceToRelative(c.distance), c.relative);
    }
    EXPECT_FLOAT_EQ(path.RelativeToDistance(-0.25f), 0.0f);
    EXPECT_FLOAT_EQ(path.RelativeToDistance(1.5f), length);
    ExpectNear(path.PointAtDistance(-3.0f), {0, 0, 0}, 1e-5f);
    ExpectNear(path.PointAtDistance(length + 3.0f), {5, 0, 20}, 1e-4f);
    ExpectNear(path.PointAt(2.0f), {5, 0, 20}, 1e-4f);
}

TEST(SplinePath, ClosedPathWrapsDistancesAndRelativePositions)
{
    const SplinePath path(CirclePoints(12, 10.0f), true);
    const float length = path.Length();
    // Whole laps are dropped: 1.25 laps leaves 0.25, and a quarter lap backwards from the start is
    // 0.75.
    EXPECT_NEAR(path.DistanceToRelative(length * 1.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(path.DistanceToRelative(-length * 0.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(path.RelativeToDistance(1.5f), length * 0.5f, 1e-3f);
    ExpectNear(path.PointAtDistance(length + 2.0f), path.PointAtDistance(2.0f), 1e-3f);
    ExpectNear(path.PointAt(1.0f), path.PointAt(0.0f), 1e-4f);
    ExpectNear(path.PointAt(0.0f), {10.0f, 0.0f, 0.0f}, 1e-4f);
}

TEST(SplinePath, ClosingAndReopeningRebuildsTheTable)
{
    SplinePath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    const float open = path.Length();
    path.SetClosed(true);
    // The closing stretch bridges a gap of 10, from (0, 0, 10) back to the origin, so it adds at
    // least 10 by itself. The bound of 9 leaves a unit for the other stretches to change shape.
    EXPECT_GT(path.Length(), open + 9.0f);
    path.SetClosed(false);
    // Reopening must give back the first length, so nothing of the closed shape may linger in the
    // path.
    EXPECT_FLOAT_EQ(path.Length(), open);

    // A closed path listed with its start repeated at the end is the same loop.
    const SplinePath repeated({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}}, true);
    const SplinePath plain({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    EXPECT_FLOAT_EQ(repeated.Length(), plain.Length());
}

TEST(SplinePath, ConversionsRoundTrip)
{
    std::mt19937 random(1234u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const bool closed : {false, true}) {
        const SplinePath path(WindingPoints(9u, 8), closed);
        for (int i = 0; i < 200; ++i) {
            // Stays below 1 because on a closed path 1 wraps to 0, and the round trip would then
            // come back a whole lap away.
            const float relative = unit(random) * 0.999f;
            EXPECT_NEAR(path.DistanceToRelative(path.RelativeToDistance(relative)), relative, 1e-5f);
            const float distance = relative * path.Length();
            EXPECT_NEAR(path.RelativeToDistance(path.DistanceToRelative(distance)), distance, 1e-3f);
            EXPECT_NEAR(path.NearestDistance(path.PointAtDistance(distance)), distance, 2e-3f);
        }
    }
}

TEST(SplinePath, DegeneratePathsAnswerWithoutFailing)
{
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        glm::vec3 point;
    };
    // None of these has two distinct points, so there is no length to divide by and no direction
    // to follow. The required answers are the single point, or the origin for an empty path, a
    // tangent along +z, and 0 for every distance and relative position.
    for (const Case& c : {Case{"Empty", {}, {0, 0, 0}}, Case{"Single", {{1, 2, 3}}, {1, 2, 3}},
             Case{"AllTheSame", {{4, 0, 4}, {4, 0, 4}, {4, 0, 4}}, {4, 0, 4}}}) {
        SCOPED_TRACE(c.name);
        for (const bool closed : {false, true}) {
            const SplinePath path(c.points, closed);
            EXPECT_FLOAT_EQ(path.Length(), 0.0f);
            ExpectNear(path.PointAtDistance(5.0f), c.point, 0.0f);
            ExpectNear(path.PointAt(0.5f), c.point, 0.0f);
            ExpectNear(path.TangentAt(0.5f), {0, 0, 1}, 0.0f);
            EXPECT_FLOAT_EQ(path.NearestRelativePosition({9, 9, 9}), 0.0f);
            EXPECT_FLOAT_EQ(path.RelativeToDistance(0.5f), 0.0f);
            EXPECT_FLOAT_EQ(path.DistanceToRelative(3.0f), 0.0f);
        }
    }
}

TEST(SplinePath, ClosedPathOfTwoPointsRunsThereAndBack)
{
    // Four units out and four back make a lap of 8, which puts the turn at distance 4.
    const SplinePath path({{0, 0, 0}, {0, 0, 4}}, true);
    EXPECT_NEAR(path.Length(), 8.0f, 1e-4f);
    ExpectNear(path.PointAtDistance(4.0f), {0, 0, 4}, 1e-4f);
    // The turn-around has no direction of its own; the tangent there is still a unit vector.
    for (float d : {0.0f, 2.0f, 4.0f, 6.0f}) {
        EXPECT_NEAR(glm::length(path.TangentAtDistance(d)), 1.0f, 1e-5f) << d;
    }
}

TEST(SplinePath, ControlPointsAreKeptAsGiven)
{
    SplinePath path;
    // The repeated start counts for nothing in the length, which is 1, yet the path must hand back
    // all three points unchanged.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    path.SetControlPoints(points);
    EXPECT_EQ(path.ControlPoints(), points);
    EXPECT_EQ(path.ControlPointCount(), 3u);
    EXPECT_NEAR(path.Length(), 1.0f, 1e-5f);
}

}
}
