/*
 * Describes a sphere by its stored radius and announces radius changes.
 */
#include "platform/physics/SphereCollider.h"

namespace Platform
{

void SphereCollider::SetRadius(float radius)
{
    m_radius = radius;
    // After the store, since BuildShape reads m_radius.
    ShapeChanged();
}

ShapeDesc SphereCollider::BuildShape() const
{
    return SphereShapeDesc{m_radius};
}

}
