#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/render/Renderer.h"

namespace Platform {

// Draws a polyline through a list of points with a width that varies along its length: the width
// curve is read at the fraction of the line's length (0 at the first point, 1 at the last) and
// scaled by the width multiplier. Points are world positions by default, or positions in the
// object's space with `SetUseWorldSpace(false)`. A line of fewer than two points draws nothing. The
// material is slot 0 of the renderer. Main thread only.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (read as the origin).
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    // Replaces the first min(count, points) positions, as the engine's bulk setter does.
    void SetPositions(const std::vector<glm::vec3>& positions);
    const std::vector<glm::vec3>& GetPositions() const { return m_positions; }

    const AnimationCurve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { m_widthMultiplier = multiplier; }
    // The width at a fraction of the line's length, 0..1 (clamped).
    float WidthAt(float fraction) const;

    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    // The polyline's length in the space of its points.
    float Length() const;

    bool HasGeometry() const override { return m_positions.size() >= 2; }
    Bounds WorldBounds() const override;

private:
    std::vector<glm::vec3> m_positions;
    AnimationCurve m_widthCurve;
    float m_widthMultiplier = 1.0f;
    bool m_useWorldSpace = true;
    bool m_loop = false;
};

}
