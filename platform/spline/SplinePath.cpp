#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Platform {
namespace {

// Table intervals are kept short so that a straight chord between neighbouring samples stays close to the
// curve: the nearest-point scan runs on those chords before refining on the curve itself.
constexpr double SAMPLE_SPACING = 0.5;
constexpr std::size_t MIN_SUBDIVISIONS = 8;
constexpr std::size_t MAX_SUBDIVISIONS = 4096;
constexpr int NEWTON_STEPS = 4;
constexpr int GOLDEN_STEPS = 48;
constexpr double MIN_SPEED = 1e-12;

// Five-point Gauss-Legendre nodes and weights on [-1, 1]: exact for polynomials up to degree 9, so the
// speed of a cubic over a short interval integrates to well below a micrometre of error.
constexpr std::array<double, 5> GAUSS_NODES = {
    0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr std::array<double, 5> GAUSS_WEIGHTS = {
    0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};

std::vector<glm::dvec3> MergedPoints(const std::vector<glm::vec3>& input, bool closed)
{
    std::vector<glm::dvec3> points;
    points.reserve(input.size());
    for (const glm::vec3& p : input) {
        const glm::dvec3 point(p);
        if (points.empty() || glm::distance(points.back(), point) > SplinePath::MERGE_DISTANCE) {
            points.push_back(point);
        }
    }
    // A closed path given with its start repeated at the end would otherwise get a zero-length segment.
    if (closed && points.size() > 1 && glm::distance(points.front(), points.back()) <= SplinePath::MERGE_DISTANCE) {
        points.pop_back();
    }
    return points;
}

double Wrap(double value, double period)
{
    double wrapped = value - period * std::floor(value / period);
    if (wrapped >= period || wrapped < 0.0) {
        wrapped = 0.0;
    }
    return wrapped;
}

}

SplinePath::SplinePath(std::vector<glm::vec3> controlPoints, bool closed)
    : m_controlPoints(std::move(controlPoints)), m_closed(closed)
{
    Rebuild();
}

void SplinePath::SetControlPoints(std::vector<glm::vec3> controlPoints)
{
    m_controlPoints = std::move(controlPoints);
    Rebuild();
}

void SplinePath::SetClosed(bool closed)
{
    if (m_closed != closed) {
        m_closed = closed;
        Rebuild();
    }
}

void SplinePath::Rebuild()
{
    m_segments.clear();
    m_samples.clear();
    m_length = 0.0;
    const std::vector<glm::dvec3> points = MergedPoints(m_controlPoints, m_closed);
    m_singlePoint = points.empty() ? glm::dvec3(0.0) : points.front();
    if (points.size() < 2) {
        return;
    }
    BuildSegments(points);
    BuildTable();
}

void SplinePath::BuildSegments(const std::vector<glm::dvec3>& points)
{
    const std::size_t count = points.size();
    const std::size_t segmentCount = m_closed ? count : count - 1;
    auto pointAt = [&](std::ptrdiff_t index) -> glm::dvec3 {
        const auto n = static_cast<std::ptrdiff_t>(count);
        if (m_closed) {
            return points[static_cast<std::size_t>(((index % n) + n) % n)];
        }
        // Mirrored phantoms make an open end start straight towards its neighbour, without a kink.
        if (index < 0) {
            return 2.0 * points[0] - points[1];
        }
        if (index >= n) {
            return 2.0 * points[count - 1] - points[count - 2];
        }
        return points[static_cast<std::size_t>(index)];
    };

    m_segments.reserve(segmentCount);
    for (std::size_t i = 0; i < segmentCount; ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        const glm::dvec3 q0 = pointAt(index - 1);
        const glm::dvec3 q1 = pointAt(index);
        const glm::dvec3 q2 = pointAt(index + 1);
        const glm::dvec3 q3 = pointAt(index + 2);
        // Centripetal knot spacing: the square root of the chord length.
        const double d0 = std::sqrt(glm::distance(q0, q1));
        const double d1 = std::sqrt(glm::distance(q1, q2));
        const double d2 = std::sqrt(glm::distance(q2, q3));
        const glm::dvec3 t1 = (q1 - q0) / d0 - (q2 - q0) / (d0 + d1) + (q2 - q1) / d1;
        const glm::dvec3 t2 = (q2 - q1) / d1 - (q3 - q1) / (d1 + d2) + (q3 - q2) / d2;
        m_segments.push_back(Segment{q1, q2, t1 * d1, t2 * d1});
    }
}

void SplinePath::BuildTable()
{
    m_samples.push_back(Sample{0.0, 0, 0.0});
    double distance = 0.0;
    for (std::size_t s = 0; s < m_segments.size(); ++s) {
        const double estimate = SegmentArcLength(s, 0.0, 1.0);
        const auto wanted = static_cast<std::size_t>(std::ceil(estimate / SAMPLE_SPACING));
        const std::size_t subdivisions = std::clamp(wanted, MIN_SUBDIVISIONS, MAX_SUBDIVISIONS);
        for (std::size_t k = 1; k <= subdivisions; ++k) {
            const double u0 = static_cast<double>(k - 1) / static_cast<double>(subdivisions);
            const double u1 = static_cast<double>(k) / static_cast<double>(subdivisions);
            distance += SegmentArcLength(s, u0, u1);
            m_samples.push_back(Sample{distance, s, u1});
        }
    }
    m_length = distance;
}

glm::dvec3 SplinePath::Evaluate(const CurveLocation& at) const
{
    const Segment& s = m_segments[at.segment];
    const double u = at.u;
    const double u2 = u * u;
    const double u3 = u2 * u;
    return (2.0 * u3 - 3.0 * u2 + 1.0) * s.p0 + (u3 - 2.0 * u2 + u) * s.m0 + (-2.0 * u3 + 3.0 * u2) * s.p1 +
        (u3 - u2) * s.m1;
}

glm::dvec3 SplinePath::Derivative(const CurveLocation& at) const
{
    const Segment& s = m_segments[at.segment];
    const double u = at.u;
    const double u2 = u * u;
    return (6.0 * u2 - 6.0 * u) * s.p0 + (3.0 * u2 - 4.0 * u + 1.0) * s.m0 + (-6.0 * u2 + 6.0 * u) * s.p1 +
        (3.0 * u2 - 2.0 * u) * s.m1;
}

glm::dvec3 SplinePath::SecondDerivative(const CurveLocation& at) const
{
    const Segment& s = m_segments[at.segment];
    const double u = at.u;
    return (12.0 * u - 6.0) * s.p0 + (6.0 * u - 4.0) * s.m0 + (-12.0 * u + 6.0) * s.p1 + (6.0 * u - 2.0) * s.m1;
}

double SplinePath::SegmentArcLength(std::size_t segment, double u0, double u1) const
{
    const double half = 0.5 * (u1 - u0);
    const double mid = 0.5 * (u1 + u0);
    double sum = 0.0;
    for (std::size_t i = 0; i < GAUSS_NODES.size(); ++i) {
        sum += GAUSS_WEIGHTS[i] * glm::length(Derivative(CurveLocation{segment, mid + half * GAUSS_NODES[i]}));
    }
    return sum * half;
}

double SplinePath::NormaliseDistance(double distance) const
{
    if (m_length <= 0.0 || std::isnan(distance)) {
        return 0.0;
    }
    if (m_closed) {
        return std::isfinite(distance) ? Wrap(distance, m_length) : 0.0;
    }
    return std::clamp(distance, 0.0, m_length);
}

SplinePath::CurveLocation SplinePath::LocateDistance(double distance) const
{
    const auto upper = std::upper_bound(m_samples.begin() + 1, m_samples.end(), distance,
        [](double d, const Sample& sample) { return d < sample.distance; });
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(upper - m_samples.begin()), m_samples.size() - 1);
    const Sample& end = m_samples[index];
    const Sample& start = m_samples[index - 1];
    const double ua = start.segment == end.segment ? start.u : 0.0;
    const double ub = end.u;
    const double span = end.distance - start.distance;
    const double target = distance - start.distance;
    if (span <= 0.0) {
        return CurveLocation{end.segment, ua};
    }
    double u = ua + (ub - ua) * std::clamp(target / span, 0.0, 1.0);
    // Newton on arc length: the speed is the derivative of arc length, so a few steps from the linear guess
    // inside one short interval converge far below float precision.
    for (int step = 0; step < NEWTON_STEPS; ++step) {
        const double speed = glm::length(Derivative(CurveLocation{end.segment, u}));
        if (speed < MIN_SPEED) {
            break;
        }
        const double error = SegmentArcLength(end.segment, ua, u) - target;
        u = std::clamp(u - error / speed, ua, ub);
    }
    return CurveLocation{end.segment, u};
}

double SplinePath::DistanceOfLocation(std::size_t sampleIndex, const CurveLocation& at) const
{
    const Sample& start = m_samples[sampleIndex - 1];
    const double ua = start.segment == at.segment ? start.u : 0.0;
    return start.distance + SegmentArcLength(at.segment, ua, at.u);
}

double SplinePath::NearestDistanceInternal(const glm::dvec3& point) const
{
    // Distance from the point to the chord of each sample interval; the curve never strays from a
    // chord by more than that chord's length, so any interval whose chord lies within the longest
    // chord of the best one may hold the true nearest point and is refined below.
    auto chordDistance = [&](const glm::dvec3& from, const glm::dvec3& to) {
        const glm::dvec3 chord = to - from;
        const double chordSquared = glm::dot(chord, chord);
        const double t =
            chordSquared > 0.0 ? std::clamp(glm::dot(point - from, chord) / chordSquared, 0.0, 1.0) : 0.0;
        return glm::length(from + chord * t - point);
    };
    double bestChord = std::numeric_limits<double>::infinity();
    double longestChord = 0.0;
    glm::dvec3 previous = Evaluate(CurveLocation{m_samples[0].segment, m_samples[0].u});
    for (std::size_t i = 1; i < m_samples.size(); ++i) {
        const glm::dvec3 current = Evaluate(CurveLocation{m_samples[i].segment, m_samples[i].u});
        bestChord = std::min(bestChord, chordDistance(previous, current));
        longestChord = std::max(longestChord, glm::length(current - previous));
        previous = current;
    }
    const double candidateLimit = bestChord + longestChord;

    // Golden-section search needs no second derivative and cannot diverge where the point sits near a
    // centre of curvature.
    double bestDistance = 0.0;
    double bestSquared = std::numeric_limits<double>::infinity();
    auto squaredAt = [&](std::size_t segment, double u) {
        const glm::dvec3 offset = Evaluate(CurveLocation{segment, u}) - point;
        return glm::dot(offset, offset);
    };
    constexpr double INV_PHI = 0.6180339887498949;
    previous = Evaluate(CurveLocation{m_samples[0].segment, m_samples[0].u});
    for (std::size_t i = 1; i < m_samples.size(); ++i) {
        const glm::dvec3 current = Evaluate(CurveLocation{m_samples[i].segment, m_samples[i].u});
        const bool candidate = chordDistance(previous, current) <= candidateLimit;
        previous = current;
        if (!candidate) {
            continue;
        }
        const std::size_t segment = m_samples[i].segment;
        double a = m_samples[i - 1].segment == segment ? m_samples[i - 1].u : 0.0;
        double b = m_samples[i].u;
        double c = b - INV_PHI * (b - a);
        double d = a + INV_PHI * (b - a);
        double fc = squaredAt(segment, c);
        double fd = squaredAt(segment, d);
        for (int step = 0; step < GOLDEN_STEPS; ++step) {
            if (fc < fd) {
                b = d;
                d = c;
                fd = fc;
                c = b - INV_PHI * (b - a);
                fc = squaredAt(segment, c);
            } else {
                a = c;
                c = d;
                fc = fd;
                d = a + INV_PHI * (b - a);
                fd = squaredAt(segment, d);
            }
        }
        const double u = 0.5 * (a + b);
        const double squared = squaredAt(segment, u);
        if (squared < bestSquared) {
            bestSquared = squared;
            bestDistance = DistanceOfLocation(i, CurveLocation{segment, u});
        }
    }
    return NormaliseDistance(bestDistance);
}

glm::vec3 SplinePath::PointAtDistance(float distance) const
{
    if (m_segments.empty()) {
        return glm::vec3(m_singlePoint);
    }
    return glm::vec3(Evaluate(LocateDistance(NormaliseDistance(distance))));
}

glm::vec3 SplinePath::TangentAtDistance(float distance) const
{
    if (m_segments.empty()) {
        return glm::vec3(0.0f, 0.0f, 1.0f);
    }
    const CurveLocation at = LocateDistance(NormaliseDistance(distance));
    glm::dvec3 direction = Derivative(at);
    if (glm::length(direction) < MIN_SPEED) {
        const Segment& segment = m_segments[at.segment];
        direction = segment.p1 - segment.p0;
    }
    return glm::vec3(glm::normalize(direction));
}

glm::vec3 SplinePath::PointAt(float relative) const
{
    return PointAtDistance(RelativeToDistance(relative));
}

glm::vec3 SplinePath::TangentAt(float relative) const
{
    return TangentAtDistance(RelativeToDistance(relative));
}

float SplinePath::NearestRelativePosition(const glm::vec3& localPoint) const
{
    if (m_segments.empty()) {
        return 0.0f;
    }
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint)) / m_length);
}

float SplinePath::NearestDistance(const glm::vec3& localPoint) const
{
    if (m_segments.empty()) {
        return 0.0f;
    }
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint)));
}

float SplinePath::RelativeToDistance(float relative) const
{
    if (m_length <= 0.0 || std::isnan(relative)) {
        return 0.0f;
    }
    const double r = m_closed ? (std::isfinite(relative) ? Wrap(relative, 1.0) : 0.0)
                              : std::clamp(static_cast<double>(relative), 0.0, 1.0);
    return static_cast<float>(r * m_length);
}

float SplinePath::DistanceToRelative(float distance) const
{
    if (m_length <= 0.0) {
        return 0.0f;
    }
    return static_cast<float>(NormaliseDistance(distance) / m_length);
}

}
