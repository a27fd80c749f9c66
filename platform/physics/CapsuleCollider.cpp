/*
 * Holds a capsule's radius, height and axis; each setter stores its value before calling
 * ShapeChanged, since the rebuild reads them back through BuildShape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace Platform
{

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    m_direction = direction;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::BuildShape() const
{
    return CapsuleShapeDesc{m_radius, m_height, m_direction};
}

}
