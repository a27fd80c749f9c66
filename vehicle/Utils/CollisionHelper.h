#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

// Whether a freshly spawned object would overlap others, for spawners that retry elsewhere.
// Main thread only.
class CollisionHelper
{
public:
    CollisionHelper() = delete;

    // True when `target` has no collider (it cannot be placed safely), or when one of the objects
    // closer than `distance` (centre to centre, strictly) has a collider that the physics'
    // penetration test finds overlapping the target's at both objects' current poses. Destroyed
    // entries and the target itself are skipped; an object whose collider is a non-convex mesh is
    // skipped with a line in the platform log, since two such shapes cannot be tested.
    static bool
    DoesIntersectWithOtherSpawnedObjects(Platform::SceneObject& target,
                                         const std::vector<Platform::Ref<Platform::SceneObject>>& objectsToCheck,
                                         float distance);
};
