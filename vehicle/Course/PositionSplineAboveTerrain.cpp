/*
 * Runs once at start: it turns the terrain layer into a ray mask, casts down over each direct
 * child and moves those whose ray hits; without a physics world or that layer nothing moves.
 */
#include "vehicle/Course/PositionSplineAboveTerrain.h"

#include "game/Flow/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

void PositionSplineAboveTerrain::OnStart()
{
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    if (world == nullptr)
    {
        return;
    }
    const std::int32_t layer = world->Layers().NameToLayer(Layers::TERRAIN);
    if (layer < 0)
    {
        return;
    }
    // A layer index becomes a one-bit mask, so index 3 gives 8. Negative indices have returned
    // above, as they can't be shifted by.
    const std::uint32_t mask = 1u << static_cast<std::uint32_t>(layer);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const Platform::Transform& own = Owner().GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i)
    {
        Platform::Transform& child = *own.Child(i);
        const auto hit =
            world->Raycast(child.Position() + up * CAST_HEIGHT, -up, std::numeric_limits<float>::infinity(), mask);
        if (hit)
        {
            child.SetPosition(hit->point + up * HEIGHT_ABOVE_TERRAIN);
        }
    }
}
