#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Platform
{

// Marks a water trigger: the world height of its object is the water level. Put it on the object
// of the trigger collider (or on the body that owns it); whoever enters the trigger reads the level.
class WaterSurface final : public Component
{
public:
    // Metres, world.
    float WaterLevel() const { return Owner().GetTransform().Position().y; }
};

}
