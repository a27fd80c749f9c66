#pragma once

#include "platform/physics/Collider.h"

namespace Platform
{

class SphereCollider final : public Collider
{
public:
    // Radius, metres (times the largest axis of the object's scale).
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    ShapeDesc BuildShape() const override;

private:
    float m_radius{0.5f};
};

}
