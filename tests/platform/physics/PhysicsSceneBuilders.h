/*
 * Builds ready-made scene objects with collider and body components for tests that work through
 * the engine's components instead of the bare simulation. The ground, terrain and body builders
 * all start from a named, positioned object and add their components to it. The terrain builder
 * also reads the current physics world, which must exist before it is called.
 */
#pragma once

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace PhysicsTest
{

using namespace Platform;

inline SceneObject* MakeObject(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    return object;
}

// A flat static box whose top is at y 0.
inline SceneObject* MakeGround(const std::string& name = "Ground", float size = 40.0f)
{
    SceneObject* ground = MakeObject(name, glm::vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(size, 1.0f, size));
    return ground;
}

// A flat terrain tile of 8 x 8 metres at height `height`, on layer "terrain".
inline SceneObject* MakeTerrain(float height = 0.0f)
{
    // The tile extends from its corner towards positive x and z, so moving it by half its size
    // centres it on the origin.
    SceneObject* tile = MakeObject("Terrain", glm::vec3(-4.0f, 0.0f, -4.0f));
    tile->SetLayer(PhysicsWorld::Current()->Layers().NameToLayer("terrain"));
    // Heights are fractions of the vertical size. All 25 samples are 0.5 and the size is twice
    // `height`, so a height of 3 gives 0.5 * 6 = 3.
    tile->AddComponent<HeightfieldCollider>()->SetHeights(5, 5, std::vector<float>(25, 0.5f), glm::vec3(8.0f, height * 2.0f, 8.0f));
    return tile;
}

// The collider keeps its default dimensions, and it is added before the rigid body. Name another
// collider type to get a different shape.
template <class ColliderT = BoxCollider>
inline SceneObject* MakeBody(const std::string& name, glm::vec3 position, float mass = 1.0f)
{
    SceneObject* object = MakeObject(name, position);
    object->AddComponent<ColliderT>();
    object->AddComponent<RigidBody>()->SetMass(mass);
    return object;
}

}
