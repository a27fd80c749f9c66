/*
 * Keeps a polyline's points and works out its width at a fraction, its total length and its
 * enclosing box. Only SetPositionCount changes how many points there are, so it must run before
 * SetPosition or SetPositions can store anything; those two write into existing slots. Length and
 * WorldBounds walk the points at each call, so no cached result needs refreshing after an edit.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Transform.h"

namespace Platform {

LineRenderer::LineRenderer() : m_widthCurve(AnimationCurve::Constant(0.0f, 1.0f, 1.0f)) {}

void LineRenderer::SetPositionCount(int count)
{
    m_positions.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_positions.size()) {
        m_positions[static_cast<std::size_t>(index)] = position;
    }
}

glm::vec3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_positions.size()) {
        return glm::vec3(0.0f);
    }
    return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& positions)
{
    const std::size_t count = std::min(positions.size(), m_positions.size());
    std::copy_n(positions.begin(), count, m_positions.begin());
}

float LineRenderer::WidthAt(float fraction) const
{
    return m_widthCurve.Evaluate(std::clamp(fraction, 0.0f, 1.0f)) * m_widthMultiplier;
}

float LineRenderer::Length() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < m_positions.size(); ++i) {
        length += glm::distance(m_positions[i - 1], m_positions[i]);
    }
    // The closing segment needs three points, since with two it would count the same stretch
    // twice. Points (0,0,0), (3,0,0), (3,4,0) measure 7 open and 12 looped.
    if (m_loop && m_positions.size() > 2) {
        length += glm::distance(m_positions.back(), m_positions.front());
    }
    return length;
}

Bounds LineRenderer::WorldBounds() const
{
    if (m_positions.empty()) {
        return Renderer::WorldBounds();
    }
    const Transform& transform = GetTransform();
    auto world = [&](const glm::vec3& point) { return m_useWorldSpace ? point : transform.TransformPoint(point); };
    // The box starts with no size at the first point, so the origin does not stretch it.
    Bounds bounds{world(m_positions.front()), glm::vec3(0.0f)};
    for (const glm::vec3& point : m_positions) {
        bounds.Encapsulate(world(point));
    }
    return bounds;
}

}
