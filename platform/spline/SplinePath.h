#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

// A smooth path through control points, in the local space of whoever holds it.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every control point, its tangent is
// continuous at the points (C1 in the knot parameter), and unevenly spaced points give it neither cusps
// nor little loops, so a vehicle chasing a point along it is never thrown sideways.
// An open path's ends are continued by mirrored phantom points; a closed path joins its last point back to
// the first with the same smoothness (with only two distinct points it runs there and back).
//
// Distances are arc lengths in local units, measured from the first control point. A relative position
// is a fraction of the length: 0 at the start, 1 at the end, so relative 0.5 is the half-way point by
// distance. Open paths clamp distances to [0, Length()] and relative positions to [0, 1]; closed paths wrap
// both, so a distance of Length() + 1 is 1 unit past the start.
//
// Consecutive control points closer than MERGE_DISTANCE (a tenth of a millimetre) are merged. A path
// with no points answers the origin; one with a single distinct point answers that point; both have
// length 0 and the tangent +z.
//
// Queries are const, allocation free and keep no state, so several threads may query at once; the
// arc-length table and the nearest-point bounds are rebuilt by SetControlPoints and SetClosed. Not safe
// to modify while another thread queries.
class SplinePath {
public:
    static constexpr float MERGE_DISTANCE = 1e-4f;

    SplinePath() = default;
    explicit SplinePath(std::vector<glm::vec3> controlPoints, bool closed = false);

    void SetControlPoints(std::vector<glm::vec3> controlPoints);
    // The points as given, before merging.
    const std::vector<glm::vec3>& ControlPoints() const { return m_controlPoints; }
    std::size_t ControlPointCount() const { return m_controlPoints.size(); }

    void SetClosed(bool closed);
    bool IsClosed() const { return m_closed; }

    // Arc length in local units.
    float Length() const { return static_cast<float>(m_length); }
    // Changes whenever the curve may have: a value no other path's curve has had, so equal revisions
    // (a copy's included) mean equal answers to every query.
    std::uint64_t Revision() const { return m_revision; }

    glm::vec3 PointAtDistance(float distance) const;
    // Unit tangent in the direction of travel.
    glm::vec3 TangentAtDistance(float distance) const;
    glm::vec3 PointAt(float relative) const;
    glm::vec3 TangentAt(float relative) const;

    // Relative position of the path point nearest to a local point. The search is global: a far point
    // that is nearly equidistant from two stretches of the path still gets the nearer one, and where two
    // stretches are exactly as near, the one earlier along the path.
    float NearestRelativePosition(const glm::vec3& localPoint) const;
    // Distance along the path of the same nearest point.
    float NearestDistance(const glm::vec3& localPoint) const;
    // The same answers, found faster when the hint (a distance or relative position, normalised as any
    // other) lies near the answer, as the previous answer does for a point that moves along the path. A
    // poor hint only costs time: the answer never depends on it.
    float NearestDistance(const glm::vec3& localPoint, float hintDistance) const;
    float NearestRelativePosition(const glm::vec3& localPoint, float hintRelative) const;

    // Clamped (open) or wrapped (closed) conversions; a zero-length path converts everything to 0.
    float RelativeToDistance(float relative) const;
    float DistanceToRelative(float distance) const;

private:
    struct Segment {
        glm::dvec3 p0{0.0};
        glm::dvec3 p1{0.0};
        glm::dvec3 m0{0.0};
        glm::dvec3 m1{0.0};
    };

    struct Sample {
        double distance = 0.0;
        std::size_t segment = 0;
        double u = 0.0;
    };

    struct CurveLocation {
        std::size_t segment = 0;
        double u = 0.0;
    };

    // Quarters of an interval with their own chords, for a finer bound where the whole chord can't tell.
    static constexpr std::size_t SUB_CHORDS = 4;

    // The curve between two neighbouring samples, as the nearest-point search sees it: the stretch of
    // its segment from u0 to u1 lies within `radius` of the chord from `from` to `from + chord`, and
    // each quarter of it within `subRadius[k]` of the chord from `subPoints[k]` to `subPoints[k + 1]`.
    struct SearchInterval {
        glm::dvec3 from{0.0};
        glm::dvec3 chord{0.0};
        double inverseChordSquared = 0.0;
        double radius = 0.0;
        std::size_t segment = 0;
        double u0 = 0.0;
        double u1 = 0.0;
        std::array<glm::dvec3, SUB_CHORDS + 1> subPoints{};
        std::array<double, SUB_CHORDS> subRadius{};
    };

    // A box holding the curve of the intervals [begin, end); a leaf when `second` is 0, else its
    // children are the next node and node `second`.
    struct SearchNode {
        glm::dvec3 min{0.0};
        glm::dvec3 max{0.0};
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t second = 0;
    };

    struct NearestCandidate {
        double squared = 0.0;
        std::size_t interval = 0;
        double u = 0.0;
    };

    struct NearestSearch {
        NearestCandidate best;
        // Distance to the nearest sample point the search saw.
        double sampleReach = 0.0;
    };

    void Rebuild();
    void BuildSegments(const std::vector<glm::dvec3>& points);
    void BuildTable();
    void BuildSearch();
    uint32_t BuildSearchNode(const std::vector<std::pair<glm::dvec3, glm::dvec3>>& boxes, uint32_t begin, uint32_t end);

    glm::dvec3 Evaluate(const CurveLocation& at) const;
    glm::dvec3 Derivative(const CurveLocation& at) const;
    glm::dvec3 SecondDerivative(const CurveLocation& at) const;
    double SegmentArcLength(std::size_t segment, double u0, double u1) const;

    double NormaliseDistance(double distance) const;
    CurveLocation LocateDistance(double distance) const;
    double DistanceOfLocation(std::size_t sampleIndex, const CurveLocation& at) const;
    double NearestDistanceInternal(const glm::dvec3& point, std::optional<double> hintDistance) const;
    NearestCandidate RefineInterval(const glm::dvec3& point, std::size_t interval) const;
    // A lower bound on the distance from the point to the interval's curve; exact enough to compare
    // with `limit`, coarser when it is beyond it.
    double IntervalLowerBound(const glm::dvec3& point, std::size_t interval, double limit) const;
    NearestSearch SearchNearest(const glm::dvec3& point, double sampleReach, bool useSamples) const;

    std::vector<glm::vec3> m_controlPoints;
    bool m_closed = false;
    glm::dvec3 m_singlePoint{0.0};
    std::vector<Segment> m_segments;
    std::vector<Sample> m_samples;
    // Interval i runs from sample i to sample i + 1.
    std::vector<SearchInterval> m_intervals;
    std::vector<SearchNode> m_searchNodes;
    double m_length = 0.0;
    std::uint64_t m_revision = 0;
};

}
