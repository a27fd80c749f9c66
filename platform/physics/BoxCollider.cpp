/*
 * Stores the box's edge lengths and has the shape rebuilt when they change.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform
{

void BoxCollider::SetSize(glm::vec3 size)
{
    m_size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::BuildShape() const
{
    return BoxShapeDesc{m_size};
}

}
