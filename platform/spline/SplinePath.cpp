#include "platform/spline/SplinePath.h"

#include "platform/engine/SameBits.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

namespace Platform {
namespace {

// Table intervals are kept short so that a straight chord between neighbouring samples stays close to the
// curve: the nearest-point search bounds the curve by those chords before refining on the curve itself.
constexpr double SAMPLE_SPACING = 0.5;
constexpr std::size_t MIN_SUBDIVISIONS = 8;
constexpr std::size_t MAX_SUBDIVISIONS = 4096;
constexpr int NEWTON_STEPS = 4;
constexpr int GOLDEN_STEPS = 48;
constexpr double MIN_SPEED = 1e-12;
constexpr double INV_PHI = 0.6180339887498949;
// Intervals per leaf of the search tree: a few chord tests are cheaper than another level of boxes.
constexpr uint32_t LEAF_INTERVALS = 8;
// Deep enough for a balanced tree over 2^32 intervals.
constexpr std::size_t SEARCH_STACK_DEPTH = 64;
// Bounds are widened by this much (local units) before they rule anything out, so that rounding in a
// bound can never prune the stretch that holds the answer.
constexpr double PRUNE_SLACK = 1e-6;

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

inline double SquaredDistanceToSegment(const glm::dvec3& point, const glm::dvec3& from, const glm::dvec3& chord,
    double inverseChordSquared)
{
    const double t = std::clamp(glm::dot(point - from, chord) * inverseChordSquared, 0.0, 1.0);
    const glm::dvec3 offset = from + chord * t - point;
    return glm::dot(offset, offset);
}

inline double SquaredDistanceToBox(const glm::dvec3& point, const glm::dvec3& min, const glm::dvec3& max)
{
    const glm::dvec3 outside = glm::max(glm::max(min - point, point - max), glm::dvec3(0.0));
    return glm::dot(outside, outside);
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
    // Shared by every path, so that a path assigned over another never shows the other's revision.
    static std::atomic<std::uint64_t> s_revisions{0};
    m_revision = ++s_revisions;
    m_segments.clear();
    m_samples.clear();
    m_intervals.clear();
    m_searchNodes.clear();
    m_length = 0.0;
    const std::vector<glm::dvec3> points = MergedPoints(m_controlPoints, m_closed);
    m_singlePoint = points.empty() ? glm::dvec3(0.0) : points.front();
    if (points.size() < 2) {
        return;
    }
    BuildSegments(points);
    BuildTable();
    BuildSearch();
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

void SplinePath::BuildSearch()
{
    // Over [u0, u1] the segment is a cubic Bezier curve whose inner control points lie a third of the
    // span along the end tangents; the curve stays inside the hull of its four control points. The
    // distance to the chord is convex, so over that hull it is largest at a control point: the curve is
    // within the larger inner-point distance of its chord, and within the box of the four points. Each
    // quarter of an interval gets its own such bound, a sixteenth as wide, for the finer test.
    const std::size_t count = m_samples.size() - 1;
    m_intervals.reserve(count);
    std::vector<std::pair<glm::dvec3, glm::dvec3>> boxes;
    boxes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        SearchInterval interval;
        interval.segment = m_samples[i + 1].segment;
        interval.u0 = m_samples[i].segment == interval.segment ? m_samples[i].u : 0.0;
        interval.u1 = m_samples[i + 1].u;
        auto hull = [&](double ua, double ub) {
            const double third = (ub - ua) / 3.0;
            const CurveLocation start{interval.segment, ua};
            const CurveLocation end{interval.segment, ub};
            const glm::dvec3 b0 = Evaluate(start);
            const glm::dvec3 b3 = Evaluate(end);
            return std::array<glm::dvec3, 4>{b0, b0 + Derivative(start) * third, b3 - Derivative(end) * third, b3};
        };
        auto radiusOf = [](const std::array<glm::dvec3, 4>& b) {
            const glm::dvec3 chord = b[3] - b[0];
            const double chordSquared = glm::dot(chord, chord);
            const double inverse = chordSquared > 0.0 ? 1.0 / chordSquared : 0.0;
            return std::sqrt(std::max(SquaredDistanceToSegment(b[1], b[0], chord, inverse),
                SquaredDistanceToSegment(b[2], b[0], chord, inverse)));
        };
        const std::array<glm::dvec3, 4> whole = hull(interval.u0, interval.u1);
        interval.from = whole[0];
        interval.chord = whole[3] - whole[0];
        const double chordSquared = glm::dot(interval.chord, interval.chord);
        interval.inverseChordSquared = chordSquared > 0.0 ? 1.0 / chordSquared : 0.0;
        interval.radius = radiusOf(whole);

        glm::dvec3 low(std::numeric_limits<double>::infinity());
        glm::dvec3 high(-std::numeric_limits<double>::infinity());
        for (std::size_t k = 0; k < SUB_CHORDS; ++k) {
            const double span = interval.u1 - interval.u0;
            const double ua = interval.u0 + span * static_cast<double>(k) / static_cast<double>(SUB_CHORDS);
            const double ub = k + 1 == SUB_CHORDS
                ? interval.u1
                : interval.u0 + span * static_cast<double>(k + 1) / static_cast<double>(SUB_CHORDS);
            const std::array<glm::dvec3, 4> part = hull(ua, ub);
            interval.subPoints[k] = part[0];
            interval.subRadius[k] = radiusOf(part);
            for (const glm::dvec3& b : part) {
                low = glm::min(low, b);
                high = glm::max(high, b);
            }
        }
        interval.subPoints[SUB_CHORDS] = whole[3];
        m_intervals.push_back(interval);
        boxes.emplace_back(low, high);
    }
    m_searchNodes.reserve(2 * (count / LEAF_INTERVALS + 1));
    BuildSearchNode(boxes, 0, static_cast<uint32_t>(count));
}

uint32_t SplinePath::BuildSearchNode(
    const std::vector<std::pair<glm::dvec3, glm::dvec3>>& boxes, uint32_t begin, uint32_t end)
{
    // Neighbouring intervals are neighbours in space too, so halving the run along the path keeps the
    // boxes tight without sorting anything.
    const auto index = static_cast<uint32_t>(m_searchNodes.size());
    m_searchNodes.push_back(SearchNode{boxes[begin].first, boxes[begin].second, begin, end, 0});
    if (end - begin > LEAF_INTERVALS) {
        const uint32_t middle = begin + (end - begin) / 2;
        BuildSearchNode(boxes, begin, middle);
        const uint32_t second = BuildSearchNode(boxes, middle, end);
        SearchNode& node = m_searchNodes[index];
        node.second = second;
        node.min = glm::min(m_searchNodes[index + 1].min, m_searchNodes[second].min);
        node.max = glm::max(m_searchNodes[index + 1].max, m_searchNodes[second].max);
    } else {
        SearchNode& node = m_searchNodes[index];
        for (uint32_t i = begin + 1; i < end; ++i) {
            node.min = glm::min(node.min, boxes[i].first);
            node.max = glm::max(node.max, boxes[i].second);
        }
    }
    return index;
}

// Inline: the nearest-point search spends most of its time here.
inline glm::dvec3 SplinePath::Evaluate(const CurveLocation& at) const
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
    // A step depends on u alone, so once the steps settle on one value, or swing between two, the rest
    // of them are known and need not be taken: the answer is the one all NEWTON_STEPS give.
    // No previous step before the first: a NaN stand-in would match a step that turns u into NaN.
    double previous = 0.0;
    bool hasPrevious = false;
    for (int step = 0; step < NEWTON_STEPS; ++step) {
        const double speed = glm::length(Derivative(CurveLocation{end.segment, u}));
        if (speed < MIN_SPEED) {
            break;
        }
        const double error = SegmentArcLength(end.segment, ua, u) - target;
        const double next = std::clamp(u - error / speed, ua, ub);
        if (SameBits(next, u)) {
            break;
        }
        if (hasPrevious && SameBits(next, previous)) {
            // From here on u and next alternate; the last step lands on next when an odd number remain.
            const int remaining = NEWTON_STEPS - step;
            return CurveLocation{end.segment, remaining % 2 == 1 ? next : u};
        }
        previous = u;
        hasPrevious = true;
        u = next;
    }
    return CurveLocation{end.segment, u};
}

double SplinePath::DistanceOfLocation(std::size_t sampleIndex, const CurveLocation& at) const
{
    const Sample& start = m_samples[sampleIndex - 1];
    const double ua = start.segment == at.segment ? start.u : 0.0;
    return start.distance + SegmentArcLength(at.segment, ua, at.u);
}

SplinePath::NearestCandidate SplinePath::RefineInterval(const glm::dvec3& point, std::size_t interval) const
{
    // Golden-section search needs no second derivative and cannot diverge where the point sits near a
    // centre of curvature.
    const SearchInterval& span = m_intervals[interval];
    auto squaredAt = [&](double u) {
        const glm::dvec3 offset = Evaluate(CurveLocation{span.segment, u}) - point;
        return glm::dot(offset, offset);
    };
    double a = span.u0;
    double b = span.u1;
    double c = b - INV_PHI * (b - a);
    double d = a + INV_PHI * (b - a);
    double fc = squaredAt(c);
    double fd = squaredAt(d);
    for (int step = 0; step < GOLDEN_STEPS; ++step) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - INV_PHI * (b - a);
            fc = squaredAt(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + INV_PHI * (b - a);
            fd = squaredAt(d);
        }
    }
    const double u = 0.5 * (a + b);
    return NearestCandidate{squaredAt(u), interval, u};
}

double SplinePath::IntervalLowerBound(const glm::dvec3& point, std::size_t interval, double limit) const
{
    const SearchInterval& span = m_intervals[interval];
    const double reach = limit + span.radius;
    const double chordSquared = SquaredDistanceToSegment(point, span.from, span.chord, span.inverseChordSquared);
    if (chordSquared > reach * reach) {
        return std::sqrt(chordSquared) - span.radius;
    }
    double bound = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < SUB_CHORDS; ++k) {
        const glm::dvec3 chord = span.subPoints[k + 1] - span.subPoints[k];
        const double squared = glm::dot(chord, chord);
        const double distance = std::sqrt(
            SquaredDistanceToSegment(point, span.subPoints[k], chord, squared > 0.0 ? 1.0 / squared : 0.0));
        bound = std::min(bound, distance - span.subRadius[k]);
    }
    return bound;
}

SplinePath::NearestSearch SplinePath::SearchNearest(const glm::dvec3& point, double sampleReach, bool useSamples) const
{
    // The search keeps two bounds on the answer's distance: the nearest sample point seen, which costs
    // almost nothing, and the best refined interval. Boxes and intervals whose lower bound lies beyond
    // the smaller of the two are skipped; the intervals that remain in a leaf are refined nearest first,
    // so a neighbour that only touches the nearest point is usually ruled out by the refined answer.
    NearestSearch search;
    search.best.squared = std::numeric_limits<double>::infinity();
    search.sampleReach = useSamples ? sampleReach : std::numeric_limits<double>::infinity();
    double bestDistance = std::numeric_limits<double>::infinity();
    auto limit = [&] { return std::min(search.sampleReach, bestDistance) + PRUNE_SLACK; };

    struct Pending {
        uint32_t node;
        double boundSquared;
    };
    std::array<Pending, SEARCH_STACK_DEPTH> stack;
    std::size_t depth = 0;
    stack[depth++] = Pending{0, SquaredDistanceToBox(point, m_searchNodes[0].min, m_searchNodes[0].max)};
    while (depth > 0) {
        const Pending pending = stack[--depth];
        const double reach = limit();
        if (pending.boundSquared > reach * reach) {
            continue;
        }
        const SearchNode& node = m_searchNodes[pending.node];
        if (node.second != 0) {
            // The nearer child goes on top, so it is searched first and tightens the bounds for the other.
            const uint32_t first = pending.node + 1;
            Pending a{first, SquaredDistanceToBox(point, m_searchNodes[first].min, m_searchNodes[first].max)};
            Pending b{node.second,
                SquaredDistanceToBox(point, m_searchNodes[node.second].min, m_searchNodes[node.second].max)};
            if (a.boundSquared < b.boundSquared) {
                std::swap(a, b);
            }
            for (const Pending& child : {a, b}) {
                if (child.boundSquared <= reach * reach) {
                    stack[depth++] = child;
                }
            }
            continue;
        }
        if (useSamples) {
            const glm::dvec3 last = m_intervals[node.end - 1].subPoints[SUB_CHORDS] - point;
            double nearestSquared = glm::dot(last, last);
            for (uint32_t i = node.begin; i < node.end; ++i) {
                const glm::dvec3 offset = m_intervals[i].from - point;
                nearestSquared = std::min(nearestSquared, glm::dot(offset, offset));
            }
            search.sampleReach = std::min(search.sampleReach, std::sqrt(nearestSquared));
        }
        std::array<std::pair<double, uint32_t>, LEAF_INTERVALS> candidates;
        std::size_t candidateCount = 0;
        const double leafReach = limit();
        for (uint32_t i = node.begin; i < node.end; ++i) {
            const double bound = IntervalLowerBound(point, i, leafReach);
            if (bound <= leafReach) {
                candidates[candidateCount++] = {bound, i};
            }
        }
        std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(candidateCount));
        for (std::size_t c = 0; c < candidateCount; ++c) {
            if (candidates[c].first > limit()) {
                break;
            }
            const NearestCandidate found = RefineInterval(point, candidates[c].second);
            const NearestCandidate& best = search.best;
            if (found.squared < best.squared || (found.squared == best.squared && found.interval < best.interval)) {
                search.best = found;
                bestDistance = std::sqrt(found.squared);
            }
        }
    }
    return search;
}

double SplinePath::NearestDistanceInternal(const glm::dvec3& point, std::optional<double> hintDistance) const
{
    // Every interval is refined on its own, and the answer is the least (squared distance, interval)
    // pair among the intervals refined. An interval is skipped only when a bound proves that its curve
    // lies farther than that least pair, so it could never have been it: the answer is the same
    // whichever intervals were refined first. A hint gives a tight sample bound before the search.
    double sampleReach = std::numeric_limits<double>::infinity();
    if (hintDistance.has_value()) {
        const double hint = NormaliseDistance(*hintDistance);
        const auto upper = std::upper_bound(m_samples.begin() + 1, m_samples.end(), hint,
            [](double d, const Sample& sample) { return d < sample.distance; });
        const std::size_t sample =
            std::min<std::size_t>(static_cast<std::size_t>(upper - m_samples.begin()), m_samples.size() - 1);
        const SearchInterval& span = m_intervals[sample - 1];
        sampleReach = std::min(glm::distance(point, span.from), glm::distance(point, span.subPoints[SUB_CHORDS]));
    }
    NearestSearch search = SearchNearest(point, sampleReach, true);
    // Refining settles on an interval's least distance only where the distance along it has one dip.
    // Near a centre of curvature it may settle farther than a sample point that ruled other intervals
    // out; then those are searched too, bounded by refined answers alone.
    if (std::sqrt(search.best.squared) > search.sampleReach + 0.5 * PRUNE_SLACK) {
        search = SearchNearest(point, sampleReach, false);
    }
    const SearchInterval& span = m_intervals[search.best.interval];
    return NormaliseDistance(DistanceOfLocation(search.best.interval + 1, CurveLocation{span.segment, search.best.u}));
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
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint), std::nullopt) / m_length);
}

float SplinePath::NearestDistance(const glm::vec3& localPoint) const
{
    if (m_segments.empty()) {
        return 0.0f;
    }
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint), std::nullopt));
}

float SplinePath::NearestDistance(const glm::vec3& localPoint, float hintDistance) const
{
    if (m_segments.empty()) {
        return 0.0f;
    }
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint), hintDistance));
}

float SplinePath::NearestRelativePosition(const glm::vec3& localPoint, float hintRelative) const
{
    if (m_segments.empty()) {
        return 0.0f;
    }
    const double hint = RelativeToDistance(hintRelative);
    return static_cast<float>(NearestDistanceInternal(glm::dvec3(localPoint), hint) / m_length);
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
