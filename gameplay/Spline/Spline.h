#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace QVGameplay
{

// The library's own path: a piecewise cubic Bezier curve over control points in the component's
// local space. Points 0, 3, 6, ... are knots the curve passes through, the two between neighbouring
// knots their handles; a knot and its handles share one mode. Points and tangents are asked for by
// a parameter t from 0 to 1 over the whole spline, optionally re-timed so that equal steps of t
// cover about equal lengths (the shares of each curve are measured when the component is created
// and when the whole point list is replaced, not when single points move). Evaluation needs at
// least one curve (4 points); with fewer, points read as the first point (or the origin). Main
// thread only.
class Spline : public Platform::Component
{
public:
    enum class BezierControlPointMode : std::int32_t
    {
        Free = 0,
        Aligned = 1,   // the opposite handle keeps its length but lies on the line through the knot
        Mirrored = 2,  // the opposite handle is the exact mirror image
    };

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool Loop() const { return m_loop; }
    // True also joins the ends: the last knot becomes the first and takes its mode.
    void SetLoop(bool loop);
    const std::vector<glm::vec3>& Points() const { return m_points; }
    // Replaces the points (with one `Free` mode per knot when the modes do not fit) and measures
    // the curves again.
    void SetPoints(std::vector<glm::vec3> points);

    // Out-of-range indices read as the origin and are ignored by the setters.
    glm::vec3 GetControlPoint(int index) const;
    // Moves a point (a knot with its handles), in world space when the spline works in world space,
    // and keeps the opposite handle in its knot's mode.
    void SetControlPoint(int index, const glm::vec3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);

    // The point at t (clamped; t >= 1 is the last knot), in world space when the spline works in
    // world space.
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetPointInternal(float t, bool distributedEvaluation) const;
    // The tangent at the plain parameter t, as a world direction.
    glm::vec3 GetVelocity(float t) const;
    // Splits the curve that ends at knot 3 x `point` at its middle; 0 and knots past the end do
    // nothing.
    void AddPointAtIndex(int point);
    // Sum of straight steps over t from min(a, b) to max(a, b), clamped to 0..1, in local space.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const;
    // The sampled point (t = 0, step, 2 step, ... below 1) nearest to `worldPos`; `normalizedT` is its
    // t, or -1 (with the origin returned) when nothing was sampled.
    glm::vec3 FindClosestPoint(const glm::vec3& worldPos, float& normalizedT, float accuracy) const;
    // 0.2 for accuracies of 0, below or not a number; else 1 / accuracy within 0.001..0.2.
    static float AccuracyToStepSize(float accuracy);
    void CalculateDistribution();
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }

    void InitSpline();
    // Points (1,0,0) to (4,0,0) and two `Free` modes.
    void Reset();

    void SetDistributedEvaluation(bool distributed) { m_distributedEvaluation = distributed; }
    bool DistributedEvaluation() const { return m_distributedEvaluation; }
    void SetIsInWorldSpace(bool world) { m_isInWorldSpace = world; }
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    glm::vec4 GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

    void OnCreated() override;

private:
    void SetControlPointLocal(int index, glm::vec3 point);
    // The first point of the curve and the local parameter for the plain parameter c (0..1).
    void Split(float c, int& firstPoint, float& local) const;
    float Retime(float t) const;

    std::vector<glm::vec3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    glm::vec4 m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    std::vector<float> m_segmentDistribution;
};

}
