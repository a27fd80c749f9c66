/*
 * Runs the cheap tests first: a live object other than the target, then centre distance, then
 * collider kind, and only then the physics penetration test. The first overlap found ends the
 * search.
 */
#include "vehicle/Utils/CollisionHelper.h"

#include <string>

#include <glm/geometric.hpp>

#include "core/Debugging/PlatformLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
    Platform::SceneObject& target, const std::vector<Platform::Ref<Platform::SceneObject>>& objectsToCheck,
    float distance)
{
    const Platform::Collider* targetCollider = target.GetComponent<Platform::Collider>();
    if (targetCollider == nullptr)
    {
        return true;
    }
    // Without a physics world the penetration test is skipped, so the loop finds no overlap and
    // the result is false.
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    const Platform::Transform& targetTransform = target.GetTransform();
    const glm::vec3 targetPosition = targetTransform.Position();
    const glm::quat targetRotation = targetTransform.Rotation();
    // Squared so that no root is needed per object. With a distance of 5, an offset of (3, 3, 0)
    // gives 18 < 25 and is tested further; (3, 4, 0) gives 25 and is passed over. The distance
    // must therefore cover the reach of both shapes, or an overlap of large objects goes unseen.
    const float distanceSquared = distance * distance;
    for (const Platform::Ref<Platform::SceneObject>& entry : objectsToCheck)
    {
        Platform::SceneObject* other = entry.Get();
        if (other == nullptr || other == &target)
        {
            continue;
        }
        const Platform::Transform& otherTransform = other->GetTransform();
        const glm::vec3 offset = otherTransform.Position() - targetPosition;
        if (!(glm::dot(offset, offset) < distanceSquared))
        {
            continue;
        }
        const Platform::Collider* otherCollider = other->GetComponent<Platform::Collider>();
        if (otherCollider == nullptr)
        {
            continue;
        }
        // Null for the other collider kinds, which go straight to the penetration test.
        const auto* mesh = dynamic_cast<const Platform::MeshCollider*>(otherCollider);
        if (mesh != nullptr && !mesh->IsConvex())
        {
            QVCore::Debugging::PlatformLog("Overlapping will happen. " + other->Name() +
                                           " needs a convex mesh collider");
            continue;
        }
        if (world != nullptr &&
            world->ComputePenetration(*targetCollider, targetPosition, targetRotation, *otherCollider,
                                      otherTransform.Position(), otherTransform.Rotation()))
        {
            return true;
        }
    }
    return false;
}
