#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "ScriptedInputProvider.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/spline/SplinePath.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/WheelController.h"
#include "support/TestApp.h"

namespace VehicleTest {

using namespace Platform;

inline constexpr float TRUCK_MASS = 1500.0f;
inline constexpr float TRUCK_START_HEIGHT = 1.0f;  // body origin above the ground: wheels just touching

// Mounts of the four wheels in the truck's frame: front left, front right, rear left, rear right.
inline const glm::vec3 WHEEL_MOUNTS[4] = {
    {-0.85f, -0.3f, 1.45f}, {0.85f, -0.3f, 1.45f}, {-0.85f, -0.3f, -1.45f}, {0.85f, -0.3f, -1.45f}};

inline WheelDefinition TruckWheel(bool front)
{
    WheelDefinition wheel;
    wheel.steerFactor = front ? 1.0f : 0.0f;
    wheel.handbrakeFactor = front ? 0.0f : 1.0f;
    return wheel;
}

inline VehicleDefinition TruckDefinition()
{
    VehicleDefinition definition;
    definition.centerOfMass = glm::vec3(0.0f, -0.35f, 0.0f);
    definition.dimensions = glm::vec3(2.0f, 1.6f, 4.6f);
    definition.powertrain.engineRunningAtStart = true;
    return definition;
}

// Heights of a gently rolling ground, 0..1 of the field's height range.
inline float RollingHeight(float x, float z)
{
    return 0.5f + 0.5f * std::sin(x / 40.0f) * std::cos(z / 55.0f);
}

struct Truck {
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    VehicleController* controller = nullptr;
    ScriptedInputProvider* input = nullptr;
    std::vector<WheelController*> wheels;
};

// A test application with a ground of heightfield tiles and a four-wheel truck on it.
class VehicleScene {
public:
    static constexpr float TILE_SIZE = 400.0f;
    static constexpr int32_t TILE_SAMPLES = 101;

    VehicleScene() : m_world(m_app->Service<PhysicsWorld>()) {}

    TestSupport::TestApp& App() { return m_app; }
    PhysicsWorld& World() { return m_world; }

    // A square tile of `size` metres with its corner at `corner`, on layer "terrain"; `rangeY` is
    // the height of the field's 0..1 range (0: flat).
    SceneObject* AddGround(glm::vec3 corner, float rangeY, float size = TILE_SIZE, int32_t samples = TILE_SAMPLES)
    {
        SceneObject* ground = SceneObject::Create("Ground");
        ground->SetLayer(PhysicsLayers::TERRAIN_LAYER);
        ground->GetTransform().SetPosition(corner);
        std::vector<float> heights;
        heights.reserve(static_cast<std::size_t>(samples * samples));
        const float spacing = size / static_cast<float>(samples - 1);
        for (int32_t z = 0; z < samples; ++z) {
            for (int32_t x = 0; x < samples; ++x) {
                heights.push_back(rangeY > 0.0f ? RollingHeight(corner.x + spacing * static_cast<float>(x),
                                                                corner.z + spacing * static_cast<float>(z))
                                                : 0.0f);
            }
        }
        ground->AddComponent<HeightfieldCollider>()->SetHeights(samples, samples, std::move(heights),
                                                                 glm::vec3(size, std::max(rangeY, 1.0f), size));
        return ground;
    }

    // A truck at `position` (its body origin), facing +z turned by `yawDegrees` about world up.
    Truck AddTruck(glm::vec3 position, VehicleDefinition definition = TruckDefinition(), VehicleHooks hooks = {},
                   float yawDegrees = 0.0f, std::string name = "Truck")
    {
        Truck truck;
        truck.object = SceneObject::Create(std::move(name));
        truck.object->GetTransform().SetPositionAndRotation(
            position, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        truck.body = truck.object->AddComponent<RigidBody>();
        truck.body->SetMass(TRUCK_MASS);
        BoxCollider* chassis = truck.object->AddComponent<BoxCollider>();
        chassis->SetSize(glm::vec3(1.9f, 1.2f, 4.4f));
        chassis->SetCenter(glm::vec3(0.0f, 0.2f, 0.0f));
        for (int32_t i = 0; i < 4; ++i) {
            SceneObject* wheelObject = SceneObject::Create("Wheel" + std::to_string(i), truck.object);
            wheelObject->GetTransform().SetLocalPosition(WHEEL_MOUNTS[i]);
            WheelController* wheel = wheelObject->AddComponent<WheelController>(TruckWheel(i < 2));
            wheel->SetVisual(SceneObject::Create("WheelVisual" + std::to_string(i), wheelObject));
            truck.wheels.push_back(wheel);
        }
        truck.input = truck.object->AddComponent<ScriptedInputProvider>();
        truck.controller = truck.object->AddComponent<VehicleController>(std::move(definition), std::move(hooks));
        truck.input->vehicle = Ref<VehicleController>(truck.controller);
        return truck;
    }

    void Step(int32_t frames) { m_app.Step(frames); }
    float Seconds(int32_t frames) const { return static_cast<float>(frames * TestSupport::TestApp::FRAME_SECONDS); }

private:
    TestSupport::TestApp m_app;
    PhysicsWorld& m_world;
};

// A curved path of about 350 m on the x-z plane, starting at the origin heading +z.
inline SplinePath CurvedPath()
{
    return SplinePath({{0.0f, 0.0f, 0.0f},
                       {0.0f, 0.0f, 40.0f},
                       {8.0f, 0.0f, 90.0f},
                       {26.0f, 0.0f, 140.0f},
                       {30.0f, 0.0f, 190.0f},
                       {16.0f, 0.0f, 240.0f},
                       {0.0f, 0.0f, 290.0f},
                       {-8.0f, 0.0f, 340.0f},
                       {-8.0f, 0.0f, 400.0f}});
}

// Horizontal distance from a point to the path.
inline float DistanceFromPath(const SplinePath& path, glm::vec3 point)
{
    const glm::vec3 flat(point.x, 0.0f, point.z);
    const glm::vec3 nearest = path.PointAtDistance(path.NearestDistance(flat));
    return glm::length(glm::vec3(nearest.x - flat.x, 0.0f, nearest.z - flat.z));
}

}
