/*
 * Computes the world-space shapes of 2D boxes and circles and tests pairs of them for overlap.
 * Overlaps picks the test from the two shape tags, and the tests read centres, extents, axes and
 * radii afresh from the transforms, so nothing is cached between calls. Enabling adds a collider
 * to the application's 2D service, and disabling removes it.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"

namespace Platform
{

namespace
{

// A quarter turn anticlockwise: (1, 0) becomes (0, 1). Length is kept, so a unit axis stays a unit
// axis.
glm::vec2 Perpendicular(glm::vec2 axis)
{
    return {-axis.y, axis.x};
}

// Half the box's extent along a world axis.
float Projection(const BoxCollider2D& box, glm::vec2 axis)
{
    const glm::vec2 half = box.WorldHalfExtents();
    const glm::vec2 u = box.WorldAxis();
    // Each half-extent counts by how far its own axis leans along the given one. With half (2, 1)
    // and the box turned 90 degrees, the extent along world x is 2 * 0 + 1 * 1 = 1.
    return half.x * std::fabs(glm::dot(u, axis)) + half.y * std::fabs(glm::dot(Perpendicular(u), axis));
}

// Separating axis test: two rectangles are apart exactly when their projections are apart on one
// of their four edge directions.
bool BoxBox(const BoxCollider2D& a, const BoxCollider2D& b)
{
    const glm::vec2 between = b.WorldCentre() - a.WorldCentre();
    const glm::vec2 axes[] = {a.WorldAxis(), Perpendicular(a.WorldAxis()), b.WorldAxis(), Perpendicular(b.WorldAxis())};
    for (const glm::vec2& axis : axes)
    {
        // Equality counts as apart, so unit boxes side by side with centres 1 apart (0.5 + 0.5) do
        // not overlap.
        if (std::fabs(glm::dot(between, axis)) >= Projection(a, axis) + Projection(b, axis))
        {
            return false;
        }
    }
    return true;
}

bool BoxCircle(const BoxCollider2D& box, const CircleCollider2D& circle)
{
    const glm::vec2 u = box.WorldAxis();
    const glm::vec2 v = Perpendicular(u);
    const glm::vec2 half = box.WorldHalfExtents();
    const glm::vec2 between = circle.WorldCentre() - box.WorldCentre();
    const glm::vec2 local(glm::dot(between, u), glm::dot(between, v));
    // Clamping in the box's frame finds the box point nearest the circle's centre. With half (2,
    // 1), a centre at (3, 0) gives (2, 0) and a gap of 1, so only a radius above 1 overlaps. A
    // centre inside the box has no gap.
    const glm::vec2 closest = glm::clamp(local, -half, half);
    const glm::vec2 gap = local - closest;
    const float radius = circle.WorldRadius();
    return glm::dot(gap, gap) < radius * radius;
}

bool CircleCircle(const CircleCollider2D& a, const CircleCollider2D& b)
{
    const glm::vec2 between = b.WorldCentre() - a.WorldCentre();
    const float reach = a.WorldRadius() + b.WorldRadius();
    // Comparing squares spares the square root.
    return glm::dot(between, between) < reach * reach;
}

}

glm::vec2 Collider2D::WorldCentre() const
{
    const glm::vec3 centre = GetTransform().TransformPoint(glm::vec3(m_offset, 0.0f));
    return {centre.x, centre.y};
}

bool Collider2D::Overlaps(const Collider2D& other) const
{
    if (m_shape == Shape::Box && other.m_shape == Shape::Box)
    {
        return BoxBox(static_cast<const BoxCollider2D&>(*this), static_cast<const BoxCollider2D&>(other));
    }
    if (m_shape == Shape::Circle && other.m_shape == Shape::Circle)
    {
        return CircleCircle(static_cast<const CircleCollider2D&>(*this), static_cast<const CircleCollider2D&>(other));
    }
    if (m_shape == Shape::Box)
    {
        return BoxCircle(static_cast<const BoxCollider2D&>(*this), static_cast<const CircleCollider2D&>(other));
    }
    // Only a circle against a box is left here, so the two swap places to suit BoxCircle.
    return BoxCircle(static_cast<const BoxCollider2D&>(other), static_cast<const CircleCollider2D&>(*this));
}

void Collider2D::OnEnabled()
{
    if (Application* app = Application::Current())
    {
        app->Service<Physics2D>().Add(*this);
    }
}

void Collider2D::OnDisabled()
{
    if (Application* app = Application::Current())
    {
        if (Physics2D* physics = app->FindService<Physics2D>())
        {
            physics->Remove(*this);
        }
    }
}

glm::vec2 BoxCollider2D::WorldHalfExtents() const
{
    const glm::vec3 scale = GetTransform().LossyScale();
    // The absolute value keeps extents non-negative under mirrored scales, as the clamp in
    // BoxCircle needs: size (2, 1) at scale (-3, 2) gives (3, 1).
    return glm::abs(m_size * glm::vec2(scale.x, scale.y)) * 0.5f;
}

glm::vec2 BoxCollider2D::WorldAxis() const
{
    const glm::vec3 axis = GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec2 flat(axis.x, axis.y);
    const float length = glm::length(flat);
    // A box turned to face along x or y has no extent in the plane; it keeps the plane's x axis.
    return length > 1e-6f ? flat / length : glm::vec2(1.0f, 0.0f);
}

float CircleCollider2D::WorldRadius() const
{
    const glm::vec3 scale = GetTransform().LossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5; the sign of a scale does not matter.
    return std::fabs(m_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}
