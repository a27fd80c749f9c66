#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "vehicle/Course/ObstacleBase.h"

// A breakable fence: a kinematic body on its own layer until the truck (a rigid body tagged
// "Vehicle") hits it. The hit slows the truck to m_HitSpeedFactor of its speed before the hit, in
// the same direction, and turns each piece into a loose body of an equal share of the fence's mass,
// with the fence's drag, on layer 0. It breaks once. Main thread only.
class ObstacleFence : public ObstacleBase
{
public:
    float m_HitSpeedFactor = 0.3f;
    std::vector<Platform::Ref<Platform::Collider>> m_pieces;

    bool Detached() const { return m_detached; }
    // m_pieces = every collider of the fence object and its children, inactive ones too.
    void PopulatePieces();
    void DetachPieces();

    void OnStart() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    bool m_detached = false;
};
