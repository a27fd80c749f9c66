#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{

class CapsuleCollider final : public Collider
{
public:
    // Metres, before the object's scale.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // End to end, caps included; a height below twice the radius makes a sphere.
    float Height() const { return m_height; }
    void SetHeight(float height);
    // Axis of the capsule in the object's frame: 0 x, 1 y, 2 z.
    int32_t Direction() const { return m_direction; }
    void SetDirection(int32_t direction);

protected:
    ShapeDesc BuildShape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int32_t m_direction = 1;
};

}
