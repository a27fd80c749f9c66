#pragma once

#include <cstddef>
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
// Queries are const and allocation free; the arc-length table is rebuilt by SetControlPoints and
// SetClosed. Not safe to modify while another thread queries.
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

    glm::vec3 PointAtDistance(float distance) const;
    // Unit tangent in the direction of travel.
    glm::vec3 TangentAtDistance(float distance) const;
    glm::vec3 PointAt(float relative) const;
    glm::vec3 TangentAt(float relative) const;

    // Relative position of the path point nearest to a local point. Scans the whole table, so a far
    // point that is nearly equidistant from two stretches of the path still gets the nearer one.
    float NearestRelativePosition(const glm::vec3& localPoint) const;
    // Distance along the path of the same nearest point.
    float NearestDistance(const glm::vec3& localPoint) const;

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

    void Rebuild();
    void BuildSegments(const std::vector<glm::dvec3>& points);
    void BuildTable();

    glm::dvec3 Evaluate(const CurveLocation& at) const;
    glm::dvec3 Derivative(const CurveLocation& at) const;
    glm::dvec3 SecondDerivative(const CurveLocation& at) const;
    double SegmentArcLength(std::size_t segment, double u0, double u1) const;

    double NormaliseDistance(double distance) const;
    CurveLocation LocateDistance(double distance) const;
    double DistanceOfLocation(std::size_t sampleIndex, const CurveLocation& at) const;
    double NearestDistanceInternal(const glm::dvec3& point) const;

    std::vector<glm::vec3> m_controlPoints;
    bool m_closed = false;
    glm::dvec3 m_singlePoint{0.0};
    std::vector<Segment> m_segments;
    std::vector<Sample> m_samples;
    double m_length = 0.0;
};

}
