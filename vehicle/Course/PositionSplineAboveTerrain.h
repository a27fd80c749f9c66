#pragma once

#include "platform/engine/Component.h"

// Lifts the path points under it onto the terrain at its first frame: each direct child is moved
// to HEIGHT_ABOVE_TERRAIN over the terrain straight below it (found by a ray from CAST_HEIGHT above
// the child, no length limit, against the layer "terrain"). Children without terrain below stay.
class PositionSplineAboveTerrain : public Platform::Component
{
public:
    static constexpr float CAST_HEIGHT = 100.0f;
    static constexpr float HEIGHT_ABOVE_TERRAIN = 5.0f;

    void OnStart() override;
};
