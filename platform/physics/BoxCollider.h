#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{

class BoxCollider final : public Collider
{
public:
    // Edge lengths, metres (before the object's scale).
    glm::vec3 Size() const { return m_size; }
    void SetSize(glm::vec3 size);

protected:
    ShapeDesc BuildShape() const override;

private:
    glm::vec3 m_size{glm::vec3(1.0f)};
};

}
