#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace Platform
{

// Base of the 2D colliders, which live in the XY plane of their object's transform (position,
// rotation about z and scale) and only report triggers: once per fixed step the 2D service finds
// the overlapping pairs in which at least one collider is a trigger, and calls `OnTriggerEnter2D`
// on the components of both objects when a pair starts to overlap and `OnTriggerExit2D` when it
// stops (also when one of them is disabled; a destroyed collider gets no call and is never named).
// Calls are made after all pairs are found, never during the search. Main thread only.
class Collider2D : public Component
{
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger) { m_isTrigger = trigger; }
    // Centre offset in the object's local units.
    glm::vec2 Offset() const { return m_offset; }
    void SetOffset(glm::vec2 offset) { m_offset = offset; }

    // The collider's centre in world XY.
    glm::vec2 WorldCentre() const;
    // Whether the two shapes overlap now (touching edges do not).
    bool Overlaps(const Collider2D& other) const;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    enum class Shape
    {
        Box,
        Circle
    };
    explicit Collider2D(Shape shape) : m_shape(shape) {}

private:
    friend class Physics2D;

    Shape m_shape;
    bool m_isTrigger = false;
    glm::vec2 m_offset{0.0f};
};

// A rectangle of `Size` local units, turned with the object about z.
class BoxCollider2D final : public Collider2D
{
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    glm::vec2 Size() const { return m_size; }
    void SetSize(glm::vec2 size) { m_size = size; }
    // World half-extents along the box's own axes, and its x axis in world XY (unit length).
    glm::vec2 WorldHalfExtents() const;
    glm::vec2 WorldAxis() const;

private:
    glm::vec2 m_size{1.0f};
};

// A circle of `Radius` local units, scaled by the larger of the object's x and y scales.
class CircleCollider2D final : public Collider2D
{
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float WorldRadius() const;

private:
    float m_radius = 0.5f;
};

}
