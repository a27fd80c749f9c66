#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsSimulation.h"

namespace PhysicsTest
{

using namespace Platform;

inline constexpr float STEP = 0.02f;

// A flat or bumpy heightfield of `samples` x `samples` points over a square of `size` metres,
// its corner at `corner`.
inline HeightfieldShapeDesc Field(int32_t samples, float size, float baseHeight = 0.0f, float bump = 0.0f)
{
    HeightfieldShapeDesc field;
    field.samplesX = samples;
    field.samplesZ = samples;
    field.size = glm::vec2(size);
    for (int32_t z = 0; z < samples; ++z)
    {
        for (int32_t x = 0; x < samples; ++x)
        {
            field.heights.push_back(baseHeight + bump * static_cast<float>((x * 7 + z * 3) % 5) / 4.0f);
        }
    }
    return field;
}

// A square grid mesh in the x-z plane at height `height`, `cells` x `cells` cells over `size` metres
// starting at the origin, wound so that its faces look up.
inline TriangleMeshShapeDesc Grid(int32_t cells, float size, float height)
{
    TriangleMeshShapeDesc mesh;
    const int32_t nodes = cells + 1;
    for (int32_t r = 0; r < nodes; ++r)
    {
        for (int32_t c = 0; c < nodes; ++c)
        {
            mesh.vertices.emplace_back(size * static_cast<float>(c) / static_cast<float>(cells), height,
                                       size * static_cast<float>(r) / static_cast<float>(cells));
        }
    }
    for (int32_t r = 0; r < cells; ++r)
    {
        for (int32_t c = 0; c < cells; ++c)
        {
            const int32_t b = r * nodes + c;
            mesh.indices.insert(mesh.indices.end(), {b, b + nodes, b + 1, b + nodes, b + nodes + 1, b + 1});
        }
    }
    return mesh;
}

inline PhysicsColliderId AddStatic(PhysicsSimulation& sim, ShapeDesc shape, glm::vec3 position, int32_t layer = 0,
                                   bool isTrigger = false)
{
    PhysicsColliderDef def;
    def.shape = std::move(shape);
    def.objectPose.position = position;
    def.layer = layer;
    def.isTrigger = isTrigger;
    return sim.CreateCollider(def);
}

struct BodyAndCollider
{
    PhysicsBodyId body;
    PhysicsColliderId collider;
};

inline BodyAndCollider AddDynamic(PhysicsSimulation& sim, ShapeDesc shape, glm::vec3 position, float mass = 1.0f,
                                  int32_t layer = 0)
{
    PhysicsBodyDef bodyDef;
    bodyDef.pose.position = position;
    bodyDef.mass = mass;
    bodyDef.layer = layer;
    const PhysicsBodyId body = sim.CreateBody(bodyDef);
    PhysicsColliderDef colliderDef;
    colliderDef.shape = std::move(shape);
    colliderDef.layer = layer;
    return {body, sim.CreateCollider(colliderDef, body)};
}

inline void StepFor(PhysicsSimulation& sim, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        sim.Step(STEP);
    }
}

// The events of the last step that concern the pair (a, b), in either order.
inline std::vector<ContactEvent> EventsOf(const PhysicsSimulation& sim, PhysicsColliderId a, PhysicsColliderId b)
{
    std::vector<ContactEvent> found;
    for (const ContactEvent& event : sim.ContactEvents())
    {
        if ((event.first == a && event.second == b) || (event.first == b && event.second == a))
        {
            found.push_back(event);
        }
    }
    return found;
}

}
