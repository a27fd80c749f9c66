#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace Platform
{

// A terrain tile's ground: a regular grid of heights starting at the object's origin and spanning
// `size.x` by `size.z` metres along x and z.
class HeightfieldCollider final : public Collider
{
public:
    // `heights[z * samplesX + x]` in 0..1 of `size.y` metres; at least 2 x 2 samples, else the
    // collider has no shape.
    void SetHeights(int32_t samplesX, int32_t samplesZ, std::vector<float> heights, glm::vec3 size);
    int32_t SamplesX() const { return m_samplesX; }
    int32_t SamplesZ() const { return m_samplesZ; }
    const std::vector<float>& Heights() const { return m_heights; }
    glm::vec3 Size() const { return m_size; }

protected:
    ShapeDesc BuildShape() const override;

private:
    int32_t m_samplesX = 0;
    int32_t m_samplesZ = 0;
    std::vector<float> m_heights;
    glm::vec3 m_size{1.0f};
};

}
