/*
 * Stores, edits and evaluates a chain of cubic Bezier curves in which neighbouring curves share a
 * knot. Edits of single points pass through SetControlPointLocal, which moves a knot's handles
 * along with it, and end in EnforceMode, which corrects the opposite handle. Evaluation optionally
 * re-times t with the measured length shares, lets Split pick the curve and its local parameter,
 * and hands four points to the Bezier functions. The shares come from CalculateDistribution, which
 * has to run again after an edit before they reflect the new shape.
 */
#include "gameplay/Spline/Spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "gameplay/Spline/Bezier.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

namespace
{

// Gives a step of 0.01 of the measured range, so about 100 chords for each measurement, whether of
// one curve or of the whole spline.
constexpr float DISTRIBUTION_ACCURACY = 100.0f;

}

void Spline::OnCreated()
{
    // The points must exist before the measurement, which sizes its list by the number of curves.
    InitSpline();
    CalculateDistribution();
}

void Spline::InitSpline()
{
    // Points that were set earlier are kept; only an empty spline gets the default curve.
    if (m_points.empty())
    {
        Reset();
    }
}

void Spline::Reset()
{
    m_points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

void Spline::SetPoints(std::vector<glm::vec3> points)
{
    m_points = std::move(points);
    // One mode per knot: 7 points make 2 curves and 3 knots. Existing modes survive when their
    // number already fits.
    const std::size_t knots = static_cast<std::size_t>(std::max(CurveCount(), 0)) + 1;
    if (m_modes.size() != knots)
    {
        m_modes.assign(knots, BezierControlPointMode::Free);
    }
    CalculateDistribution();
}

void Spline::SetLoop(bool loop)
{
    // Set before the point is written, because SetControlPointLocal joins the ends only when
    // m_loop is true. Writing the first point onto itself gives a zero delta, so no handle is
    // shifted; the last knot is overwritten and the first knot's mode is then enforced.
    m_loop = loop;
    if (loop && !m_points.empty() && !m_modes.empty())
    {
        m_modes.back() = m_modes.front();
        // The stored local point, so a world-space spline does not convert it a second time.
        SetControlPointLocal(0, m_points.front());
    }
}

glm::vec3 Spline::GetControlPoint(int index) const
{
    if (index < 0 || index >= ControlPointCount())
    {
        return glm::vec3(0.0f);
    }
    return m_points[static_cast<std::size_t>(index)];
}

void Spline::SetControlPoint(int index, const glm::vec3& point)
{
    SetControlPointLocal(index, m_isInWorldSpace ? GetTransform().InverseTransformPoint(point) : point);
}

// Takes a point in local space. A knot carries its handles by the same offset, which keeps the
// shape around it; a handle moves alone.
void Spline::SetControlPointLocal(int index, glm::vec3 point)
{
    const int count = ControlPointCount();
    if (index < 0 || index >= count)
    {
        return;
    }
    if (index % 3 == 0)
    {
        // Taken before any write, since the old position is needed for the offset.
        const glm::vec3 delta = point - m_points[static_cast<std::size_t>(index)];
        auto move = [this, count, delta](int i) {
            if (i >= 0 && i < count)
            {
                m_points[static_cast<std::size_t>(i)] += delta;
            }
        };
        // In a loop the first and last knots are one place, so its two handles are point 1 and the
        // second-to-last point. Whichever end is moved, the other is set to the same position.
        if (m_loop && index == 0)
        {
            move(1);
            move(count - 2);
            m_points.back() = point;
        }
        else if (m_loop && index == count - 1)
        {
            m_points.front() = point;
            move(1);
            move(index - 1);
        }
        else
        {
            if (index > 0)
            {
                move(index - 1);
            }
            move(index + 1);
        }
    }
    m_points[static_cast<std::size_t>(index)] = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const
{
    // Groups a knot with the handle on either side: indices 0 and 1 give mode 0, and 2, 3 and 4
    // give mode 1. Index -1 would also give 0, hence the separate test for negatives.
    const int modeIndex = (index + 1) / 3;
    if (index < 0 || modeIndex >= static_cast<int>(m_modes.size()))
    {
        return BezierControlPointMode::Free;
    }
    return m_modes[static_cast<std::size_t>(modeIndex)];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    const int modeIndex = (index + 1) / 3;
    const int last = static_cast<int>(m_modes.size()) - 1;
    if (index < 0 || modeIndex > last)
    {
        return;
    }
    m_modes[static_cast<std::size_t>(modeIndex)] = mode;
    // The joined ends of a loop must keep the same mode, so a change at one is copied to the
    // other.
    if (m_loop && modeIndex == 0)
    {
        m_modes.back() = mode;
    }
    else if (m_loop && modeIndex == last)
    {
        m_modes.front() = mode;
    }
    EnforceMode(index);
}

// Keeps the handle on the edited side and recomputes the one across the knot. Free knots are left
// alone, as are the ends of an open spline, which have a handle on one side only.
void Spline::EnforceMode(int index)
{
    const int modeIndex = (index + 1) / 3;
    const int lastMode = static_cast<int>(m_modes.size()) - 1;
    const int count = ControlPointCount();
    if (index < 0 || modeIndex > lastMode || count < 4)
    {
        return;
    }
    const BezierControlPointMode mode = m_modes[static_cast<std::size_t>(modeIndex)];
    if (mode == BezierControlPointMode::Free || (!m_loop && (modeIndex == 0 || modeIndex == lastMode)))
    {
        return;
    }
    const int middle = 3 * modeIndex;
    if (middle >= count)
    {
        return;
    }
    // Wraps around the joint of a loop: before knot 0 comes the second-to-last point, and after
    // the last knot comes point 1.
    auto before = [count, middle] { return middle - 1 < 0 ? count - 2 : middle - 1; };
    auto after = [count, middle] { return middle + 1 >= count ? 1 : middle + 1; };
    // Editing point 4 gives knot 3, so point 4 stays fixed and point 2 is recomputed. Editing the
    // knot itself keeps the handle before it.
    const int fixedIndex = index <= middle ? before() : after();
    const int enforcedIndex = index <= middle ? after() : before();

    const glm::vec3 knot = m_points[static_cast<std::size_t>(middle)];
    glm::vec3& enforced = m_points[static_cast<std::size_t>(enforcedIndex)];
    // Points from the fixed handle through the knot. With the knot at 0, the fixed handle at x =
    // -2 and the other at distance 3, Mirrored puts the other at x = 2 and Aligned at x = 3.
    glm::vec3 tangent = knot - m_points[static_cast<std::size_t>(fixedIndex)];
    if (mode == BezierControlPointMode::Aligned)
    {
        const float length = glm::length(tangent);
        // A handle on its knot gives no line to align to; the opposite one then joins the knot.
        tangent = length > 0.0f ? tangent / length * glm::distance(knot, enforced) : glm::vec3(0.0f);
    }
    enforced = knot + tangent;
}

// Needs at least one curve, which the callers ensure by checking for 4 points. With 2 curves, c =
// 0.6 scales to 1.2, giving curve 1, first point 3 and local 0.2.
void Spline::Split(float c, int& firstPoint, float& local) const
{
    const int curves = CurveCount();
    // A parameter that is not a number reads as the start rather than an undefined curve index.
    const float clamped = c > 0.0f ? std::min(c, 1.0f) : 0.0f;
    const float scaled = clamped * static_cast<float>(curves);
    // At c = 1 the scaled value equals the curve count; the cap selects the last curve, and local
    // becomes 1.
    const int curve = std::min(static_cast<int>(scaled), curves - 1);
    local = scaled - static_cast<float>(curve);
    firstPoint = curve * 3;
}

// Turns a fraction of the length into the plain parameter, linearly within each curve. With shares
// 0.25 and 0.75, t = 0.5 lies a third into the second curve, so the result is 0.5 * 1/3 + 0.5,
// about 0.667.
float Spline::Retime(float t) const
{
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    const int curves = CurveCount();
    // Shares that do not match the current number of curves cannot be used, so t is returned
    // without re-timing.
    if (static_cast<int>(m_segmentDistribution.size()) != curves || curves < 1)
    {
        return t;
    }
    const float share = 1.0f / static_cast<float>(curves);
    float end = m_segmentDistribution[0];
    if (t <= end)
    {
        return end > 0.0f ? share * (t / end) : 0.0f;
    }
    float c = 1.0f;
    // Bounded by the last curve: rounding may leave the summed shares just below t.
    for (int i = 1; i < curves; ++i)
    {
        const float part = m_segmentDistribution[static_cast<std::size_t>(i)];
        c = part > 0.0f ? share * ((t - end) / part) + share * static_cast<float>(i)
                        : share * static_cast<float>(i + 1);
        end += part;
        if (end >= t)
        {
            break;
        }
    }
    return c;
}

glm::vec3 Spline::GetPointInternal(float t, bool distributedEvaluation) const
{
    const int count = ControlPointCount();
    if (count < 4)
    {
        return m_points.empty() ? glm::vec3(0.0f) : m_points.front();
    }
    int first = 0;
    float local = 0.0f;
    // From t = 1 on, the end of the last curve, without re-timing.
    Split(t >= 1.0f ? 1.0f : (distributedEvaluation ? Retime(t) : t), first, local);
    const auto* p = &m_points[static_cast<std::size_t>(first)];
    return Bezier::GetPoint(p[0], p[1], p[2], p[3], local);
}

glm::vec3 Spline::GetPoint(float t) const
{
    const glm::vec3 point = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? GetTransform().TransformPoint(point) : point;
}

// The derivative is per unit of the curve's local parameter and is not multiplied by the number of
// curves.
glm::vec3 Spline::GetVelocity(float t) const
{
    if (ControlPointCount() < 4)
    {
        return glm::vec3(0.0f);
    }
    int first = 0;
    float local = 0.0f;
    Split(t, first, local);
    const auto* p = &m_points[static_cast<std::size_t>(first)];
    return GetTransform().TransformDirection(Bezier::GetFirstDerivative(p[0], p[1], p[2], p[3], local));
}

void Spline::AddPointAtIndex(int point)
{
    const int count = ControlPointCount();
    const int knot = 3 * point;
    if (point <= 0 || knot >= count)
    {
        return;
    }
    // The new knot is midway on the straight line between the two knots. For the default points,
    // AddPointAtIndex(1) puts it at x = 2.5 with handles at 1.5 and 3.5, inserted at index 2 so
    // that both old handles stay beside their own knots.
    const glm::vec3 mid =
        (m_points[static_cast<std::size_t>(knot - 3)] + m_points[static_cast<std::size_t>(knot)]) * 0.5f;
    const glm::vec3 unit(1.0f, 0.0f, 0.0f);
    m_points.insert(m_points.begin() + (knot - 1), {mid - unit, mid, mid + unit});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop)
    {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

// Accuracy has an effect between 5 and 1000: 2 gives 0.2, 100 gives 0.01 and 5000 gives 0.001.
float Spline::AccuracyToStepSize(float accuracy)
{
    if (!(accuracy > 0.0f))
    {
        return 0.2f;
    }
    return std::clamp(1.0f / accuracy, 0.001f, 0.2f);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const
{
    const float from = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float to = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    // The step is a fraction of the range, so a short range gets as many chords as a long one. An
    // empty range gives 0 here and must not reach the loop, which would never advance.
    const float dt = (to - from) * AccuracyToStepSize(accuracy);
    if (!(dt > 0.0f))
    {
        return 0.0f;
    }
    float length = 0.0f;
    // Plain evaluation, because CalculateDistribution calls this while the shares are still being
    // filled in.
    glm::vec3 previous = GetPointInternal(from, false);
    for (float t = from + dt; t < to; t += dt)
    {
        const glm::vec3 point = GetPointInternal(t, false);
        length += glm::distance(previous, point);
        previous = point;
    }
    // The last chord runs to the exact end, whatever remainder the steps leave.
    return length + glm::distance(previous, GetPointInternal(to, false));
}

glm::vec3 Spline::FindClosestPoint(const glm::vec3& worldPos, float& normalizedT, float accuracy) const
{
    glm::vec3 best(0.0f);
    normalizedT = -1.0f;
    float bestDistance = INFINITY;
    const float step = AccuracyToStepSize(accuracy);
    // The transform's matrix once, rather than once per sample.
    const glm::mat4 toWorld = m_isInWorldSpace ? GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
    for (float t = 0.0f; t < 1.0f; t += step)
    {
        const glm::vec3 point = glm::vec3(toWorld * glm::vec4(GetPointInternal(t, m_distributedEvaluation), 1.0f));
        const glm::vec3 offset = point - worldPos;
        // The squared distance orders the samples the same way without a square root; on a tie the
        // smaller t wins.
        const float distance = glm::dot(offset, offset);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = point;
            normalizedT = t;
        }
    }
    return best;
}

void Spline::CalculateDistribution()
{
    const int curves = CurveCount();
    m_segmentDistribution.assign(static_cast<std::size_t>(std::max(curves, 0)), 0.0f);
    if (curves < 1)
    {
        return;
    }
    // Total and parts are sampled separately, so the shares need not add up to exactly 1. Curves
    // of length 1 and 3 get about 0.25 and 0.75.
    const float total = GetLengthApproximately(0.0f, 1.0f, DISTRIBUTION_ACCURACY);
    const float share = 1.0f / static_cast<float>(curves);
    for (int i = 0; i < curves; ++i)
    {
        // A spline of no length has no lengths to share out; its curves then share t equally.
        m_segmentDistribution[static_cast<std::size_t>(i)] =
            total > 0.0f ? GetLengthApproximately(share * static_cast<float>(i), share * static_cast<float>(i + 1),
                                                  DISTRIBUTION_ACCURACY) /
                               total
                         : share;
    }
}

}
