/*
 * Keeps a grid of heights as fractions and scales them to metres for the physics shape when that
 * is built.
 */
#include "platform/physics/HeightfieldCollider.h"

namespace Platform
{

void HeightfieldCollider::SetHeights(int32_t samplesX, int32_t samplesZ, std::vector<float> heights, glm::vec3 size)
{
    m_samplesX = samplesX;
    m_samplesZ = samplesZ;
    m_heights = std::move(heights);
    m_size = size;
    ShapeChanged();
}

ShapeDesc HeightfieldCollider::BuildShape() const
{
    HeightfieldShapeDesc field;
    field.samplesX = m_samplesX;
    field.samplesZ = m_samplesZ;
    field.size = glm::vec2(m_size.x, m_size.z);
    field.heights.reserve(m_heights.size());
    for (float h : m_heights)
    {
        // A height of 0.5 with a size.y of 40 becomes 20 metres.
        field.heights.push_back(h * m_size.y);
    }
    return field;
}

}
