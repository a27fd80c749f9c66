#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// The search the path used before it had bounds: chords between samples every half unit over the whole
// path, every interval whose chord lies within the best chord distance plus the longest chord refined
// by golden-section search, the nearest refined point winning (the earlier on a tie). It works on the
// public distance parameter, so it agrees with the path to within rounding, not bit for bit.
class ExhaustiveNearest {
public:
    explicit ExhaustiveNearest(const SplinePath& path) : m_path(path)
    {
        constexpr double SPACING = 0.5;
        const double length = path.Length();
        const auto count = static_cast<int>(std::ceil(length / SPACING));
        for (int i = 0; i <= count; ++i) {
            const double d = std::min(length, SPACING * i);
            m_distances.push_back(d);
            m_points.push_back(glm::dvec3(path.PointAtDistance(static_cast<float>(d))));
        }
    }

    struct Answer {
        double distance = 0.0;
        double gap = 0.0;
        // The nearest refined point more than 5 cm along the path from the answer, as a gap to it.
        double rivalGap = std::numeric_limits<double>::infinity();
    };

    Answer Find(const glm::vec3& query) const
    {
        const glm::dvec3 point(query);
        auto chordDistance = [&](std::size_t i) {
            const glm::dvec3 chord = m_points[i] - m_points[i - 1];
            const double squared = glm::dot(chord, chord);
            const double t = squared > 0.0 ? std::clamp(glm::dot(point - m_points[i - 1], chord) / squared, 0.0, 1.0)
                                           : 0.0;
            return glm::length(m_points[i - 1] + chord * t - point);
        };
        double bestChord = std::numeric_limits<double>::infinity();
        double longestChord = 0.0;
        for (std::size_t i = 1; i < m_points.size(); ++i) {
            bestChord = std::min(bestChord, chordDistance(i));
            longestChord = std::max(longestChord, glm::distance(m_points[i], m_points[i - 1]));
        }
        auto gapAt = [&](double d) { return glm::distance(point, glm::dvec3(m_path.PointAtDistance(static_cast<float>(d)))); };
        constexpr double INV_PHI = 0.6180339887498949;
        std::vector<std::pair<double, double>> refined;
        for (std::size_t i = 1; i < m_points.size(); ++i) {
            if (chordDistance(i) > bestChord + longestChord) {
                continue;
            }
            double a = m_distances[i - 1];
            double b = m_distances[i];
            double c = b - INV_PHI * (b - a);
            double d = a + INV_PHI * (b - a);
            double fc = gapAt(c);
            double fd = gapAt(d);
            for (int step = 0; step < 40; ++step) {
                if (fc < fd) {
                    b = d;
                    d = c;
                    fd = fc;
                    c = b - INV_PHI * (b - a);
                    fc = gapAt(c);
                } else {
                    a = c;
                    c = d;
                    fc = fd;
                    d = a + INV_PHI * (b - a);
                    fd = gapAt(d);
                }
            }
            const double u = 0.5 * (a + b);
            refined.emplace_back(gapAt(u), u);
        }
        Answer answer{0.0, std::numeric_limits<double>::infinity()};
        for (const auto& [gap, distance] : refined) {
            if (gap < answer.gap) {
                answer.gap = gap;
                answer.distance = distance;
            }
        }
        const double length = m_path.Length();
        for (const auto& [gap, distance] : refined) {
            double apart = std::abs(distance - answer.distance);
            if (m_path.IsClosed()) {
                apart = std::min(apart, length - apart);
            }
            if (apart > 0.05) {
                answer.rivalGap = std::min(answer.rivalGap, gap);
            }
        }
        return answer;
    }

private:
    const SplinePath& m_path;
    std::vector<double> m_distances;
    std::vector<glm::dvec3> m_points;
};

// About a kilometre of stage: points 6 to 14 apart, the heading wandering with a sharp turn now and
// then, the height rolling.
std::vector<glm::vec3> StagePoints(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(6.0f, 14.0f);
    std::uniform_real_distribution<float> turn(-0.35f, 0.35f);
    std::uniform_real_distribution<float> climb(-0.6f, 0.6f);
    std::vector<glm::vec3> points;
    glm::vec3 at(0.0f);
    float heading = 0.0f;
    float walked = 0.0f;
    while (walked < 1000.0f) {
        points.push_back(at);
        heading += turn(random);
        if (points.size() % 23 == 0) {
            heading += 1.2f;
        }
        const float length = step(random);
        const float rise = climb(random);
        at += glm::vec3(std::sin(heading) * length, rise, std::cos(heading) * length);
        walked += length;
    }
    return points;
}

std::vector<glm::vec3> CirclePoints(int count, float radius)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return points;
}

struct PathCase {
    std::string name;
    std::vector<glm::vec3> points;
    bool closed;
};

std::vector<PathCase> PathCases()
{
    return {
        {"Stage", StagePoints(42u), false},
        {"OtherStage", StagePoints(5u), false},
        {"Hairpin", {{0, 0, 0}, {0, 0, 50}, {10, 0, 60}, {20, 0, 50}, {20, 0, 0}}, false},
        {"TightSwitchbacks", {{0, 0, 0}, {0, 0, 6}, {3, 0, 7}, {3, 0, 0}, {6, 0, -1}, {6, 0, 7}, {9, 0, 8}}, false},
        {"Circle", CirclePoints(10, 8.0f), true},
        {"ClosedSquare", {{0, 0, 0}, {30, 0, 0}, {30, 2, 30}, {0, 0, 30}}, true},
        {"ThereAndBack", {{0, 0, 0}, {0, 0, 4}}, true},
    };
}

// Points scattered over the path's area and beyond it, points just off the path, and points near the
// centres of its bends, where the nearest point is least well defined.
std::vector<glm::vec3> Queries(const SplinePath& path, unsigned seed)
{
    glm::vec3 low(std::numeric_limits<float>::infinity());
    glm::vec3 high(-std::numeric_limits<float>::infinity());
    for (float d = 0.0f; d <= path.Length(); d += 1.0f) {
        low = glm::min(low, path.PointAtDistance(d));
        high = glm::max(high, path.PointAtDistance(d));
    }
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<glm::vec3> queries;
    const glm::vec3 margin(20.0f, 4.0f, 20.0f);
    for (int i = 0; i < 80; ++i) {
        const float x = unit(random);
        const float y = unit(random);
        const float z = unit(random);
        queries.push_back(low - margin + (high - low + 2.0f * margin) * glm::vec3(x, y, z));
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 80; ++i) {
        const float d = unit(random) * path.Length();
        const float side = (unit(random) - 0.5f) * 8.0f;
        const float lift = unit(random) * 2.0f;
        const glm::vec3 tangent = path.TangentAtDistance(d);
        glm::vec3 across = glm::cross(tangent, up);
        across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
        queries.push_back(path.PointAtDistance(d) + across * side + up * lift);
    }
    // Far outside, where a bend bulges towards the point further than its chords do.
    const glm::vec3 middle = 0.5f * (low + high);
    const float ring = 2.0f * glm::length(high - low) + 10.0f;
    for (int i = 0; i < 24; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + unit(random)) / 24.0f;
        queries.push_back(middle + glm::vec3(std::cos(angle) * ring, 0.0f, std::sin(angle) * ring));
    }
    for (int i = 0; i < 20; ++i) {
        // The centre of curvature from three close points of the path.
        const float d = unit(random) * path.Length();
        const glm::dvec3 a(path.PointAtDistance(d - 0.5f));
        const glm::dvec3 b(path.PointAtDistance(d));
        const glm::dvec3 c(path.PointAtDistance(d + 0.5f));
        const glm::dvec3 ab = a - b;
        const glm::dvec3 cb = c - b;
        const glm::dvec3 normal = glm::cross(ab, cb);
        const double normalSquared = glm::dot(normal, normal);
        if (normalSquared < 1e-12) {
            continue;
        }
        const glm::dvec3 centre = b +
            (glm::cross(normal, ab) * glm::dot(cb, cb) + glm::cross(cb, normal) * glm::dot(ab, ab)) /
                (2.0 * normalSquared);
        queries.push_back(glm::vec3(centre) + glm::vec3(0.01f * unit(random), 0.0f, 0.01f * unit(random)));
    }
    return queries;
}

TEST(SplineNearestSearch, MatchesTheExhaustiveSearchOnRandomQueries)
{
    unsigned seed = 300u;
    for (const PathCase& c : PathCases()) {
        SCOPED_TRACE(c.name);
        const SplinePath path(c.points, c.closed);
        const ExhaustiveNearest reference(path);
        for (const glm::vec3& query : Queries(path, seed++)) {
            const ExhaustiveNearest::Answer expected = reference.Find(query);
            const float found = path.NearestDistance(query);
            const double gap = glm::distance(glm::dvec3(query), glm::dvec3(path.PointAtDistance(found)));
            const std::string where = "query " + std::to_string(query.x) + ", " + std::to_string(query.y) + ", " +
                std::to_string(query.z) + " expected " + std::to_string(expected.distance) + " found " +
                std::to_string(found);
            // No nearer and no farther than the exhaustive search, to within the rounding of the answer.
            EXPECT_NEAR(gap, expected.gap, 1e-4) << where;
            // The same place along the path where that place is well defined: no other stretch is as
            // near, and the distance rises clearly on both sides of it (far from the path it hardly
            // does, and rounding alone moves the answer by centimetres).
            auto gapAt = [&](double d) {
                return glm::distance(glm::dvec3(query), glm::dvec3(path.PointAtDistance(static_cast<float>(d))));
            };
            const double rise = std::min(gapAt(expected.distance - 0.1), gapAt(expected.distance + 0.1)) - expected.gap;
            if (expected.rivalGap - expected.gap > 1e-3 && rise > 1e-3) {
                double apart = std::abs(found - expected.distance);
                if (path.IsClosed()) {
                    apart = std::min(apart, path.Length() - apart);
                }
                EXPECT_LT(apart, 2e-2) << where;
            }
            EXPECT_FLOAT_EQ(path.NearestRelativePosition(query), found / path.Length()) << where;
        }
    }
}

TEST(SplineNearestSearch, AHintNeverChangesTheAnswer)
{
    unsigned seed = 700u;
    for (const PathCase& c : PathCases()) {
        SCOPED_TRACE(c.name);
        const SplinePath path(c.points, c.closed);
        const float length = path.Length();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> anywhere(-0.5f * length, 1.5f * length);
        for (const glm::vec3& query : Queries(path, seed++)) {
            const float plain = path.NearestDistance(query);
            const float plainRelative = path.NearestRelativePosition(query);
            const std::vector<float> hints = {plain, 0.0f, length, plain + 0.3f, plain - 7.0f, anywhere(random),
                length + 100.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
            for (const float hint : hints) {
                // Exactly equal: the hint only changes the order in which stretches are looked at.
                EXPECT_EQ(path.NearestDistance(query, hint), plain) << "hint " << hint;
                EXPECT_EQ(path.NearestRelativePosition(query, hint / length), plainRelative) << "hint " << hint;
            }
        }
    }
}

TEST(SplineNearestSearch, APointMovingAlongTheStageFollowsIt)
{
    // The truck's case: each answer is the hint for the next query, half a metre further on.
    const SplinePath path(StagePoints(42u));
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    float previous = 0.0f;
    for (float d = 0.0f; d < path.Length(); d += 0.5f) {
        const glm::vec3 across = glm::normalize(glm::cross(path.TangentAtDistance(d), up));
        const glm::vec3 query = path.PointAtDistance(d) + across * (1.5f * std::sin(d * 0.1f)) + up * 0.8f;
        const float found = path.NearestDistance(query, previous);
        ASSERT_EQ(found, path.NearestDistance(query)) << "at distance " << d;
        EXPECT_NEAR(found, d, 0.3f) << "at distance " << d;
        previous = found;
    }
}

TEST(SplineNearestSearch, NonFiniteQueriesAnswerWithoutFailing)
{
    const SplinePath path(StagePoints(42u));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const glm::vec3& query : {glm::vec3(nan, 0.0f, 0.0f), glm::vec3(inf, 0.0f, 0.0f), glm::vec3(0.0f, -inf, inf)}) {
        for (const float hint : {0.0f, 400.0f}) {
            const float found = path.NearestDistance(query, hint);
            EXPECT_GE(found, 0.0f);
            EXPECT_LE(found, path.Length());
        }
    }
}

TEST(SplineNearestSearch, DegeneratePathsIgnoreTheHint)
{
    for (const std::vector<glm::vec3>& points : {std::vector<glm::vec3>{}, std::vector<glm::vec3>{{1, 2, 3}}}) {
        const SplinePath path(points);
        EXPECT_FLOAT_EQ(path.NearestDistance({5, 5, 5}, 3.0f), 0.0f);
        EXPECT_FLOAT_EQ(path.NearestRelativePosition({5, 5, 5}, 0.5f), 0.0f);
    }
}

}
}
