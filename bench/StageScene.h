#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleInputProvider.h"
#include "platform/vehiclephysics/WheelController.h"

// The stage that the physics and vehicle benchmarks drive over: ten gently rolling heightfield
// tiles in a row along +z and a four-wheel truck at full throttle on the centre line.
namespace BenchStage {

using namespace Platform;

constexpr double FRAME_SECONDS = 0.02;
constexpr int32_t TILE_COUNT = 10;
constexpr float TILE_SIZE = 100.0f;
constexpr int32_t TILE_SAMPLES = 65;
// Where a truck is put back to the start (Rewind), metres along +z.
constexpr float STAGE_END = TILE_SIZE * TILE_COUNT - 60.0f;

// Data and cache under the temporary directory, in a folder of the benchmark's own.
inline ApplicationConfig BenchConfig(const std::string& name)
{
    ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.randomSeed = 1;
    return config;
}

// The ground's height at a world point, metres.
inline float GroundHeight(float x, float z)
{
    return 0.5f + 0.5f * std::sin(x / 40.0f) * std::cos(z / 55.0f);
}

// Full throttle, steering back onto the stage's centre line (x = 0) a little way ahead.
class StraightDriver final : public VehicleInputProvider {
public:
    Ref<VehicleController> vehicle;

    float Throttle() override { return 1.0f; }
    float Steering() override
    {
        const VehicleController* controller = vehicle.Get();
        if (controller == nullptr) {
            return 0.0f;
        }
        const glm::vec3 position = controller->Position();
        const glm::vec3 forward = controller->Forward();
        const glm::vec3 toTarget = glm::normalize(glm::vec3(-position.x, 0.0f, 15.0f));
        const glm::vec3 flat = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
        return std::clamp(3.0f * std::asin(std::clamp(glm::cross(flat, toTarget).y, -1.0f, 1.0f)), -1.0f, 1.0f);
    }
};

inline void BuildTiles()
{
    for (int32_t tile = 0; tile < TILE_COUNT; ++tile) {
        SceneObject* ground = SceneObject::Create("Tile" + std::to_string(tile));
        ground->SetLayer(PhysicsLayers::TERRAIN_LAYER);
        const glm::vec3 corner(-TILE_SIZE * 0.5f, 0.0f, TILE_SIZE * static_cast<float>(tile) - 20.0f);
        ground->GetTransform().SetPosition(corner);
        std::vector<float> heights;
        const float spacing = TILE_SIZE / static_cast<float>(TILE_SAMPLES - 1);
        for (int32_t z = 0; z < TILE_SAMPLES; ++z) {
            for (int32_t x = 0; x < TILE_SAMPLES; ++x) {
                heights.push_back(GroundHeight(corner.x + spacing * static_cast<float>(x),
                                               corner.z + spacing * static_cast<float>(z)));
            }
        }
        ground->AddComponent<HeightfieldCollider>()->SetHeights(TILE_SAMPLES, TILE_SAMPLES, std::move(heights),
                                                                glm::vec3(TILE_SIZE, 1.0f, TILE_SIZE));
    }
}

// The truck at the start of the stage, driven by a StraightDriver.
inline VehicleController* BuildTruck()
{
    static const glm::vec3 MOUNTS[4] = {{-0.85f, -0.3f, 1.45f},
                                        {0.85f, -0.3f, 1.45f},
                                        {-0.85f, -0.3f, -1.45f},
                                        {0.85f, -0.3f, -1.45f}};
    SceneObject* truck = SceneObject::Create("Truck");
    truck->GetTransform().SetPosition(glm::vec3(0.0f, 1.5f, 0.0f));
    truck->AddComponent<RigidBody>()->SetMass(1500.0f);
    BoxCollider* chassis = truck->AddComponent<BoxCollider>();
    chassis->SetSize(glm::vec3(1.9f, 1.2f, 4.4f));
    chassis->SetCenter(glm::vec3(0.0f, 0.2f, 0.0f));
    for (int32_t i = 0; i < 4; ++i) {
        SceneObject* wheelObject = SceneObject::Create("Wheel" + std::to_string(i), truck);
        wheelObject->GetTransform().SetLocalPosition(MOUNTS[i]);
        WheelDefinition wheel;
        wheel.steerFactor = i < 2 ? 1.0f : 0.0f;
        wheel.handbrakeFactor = i < 2 ? 0.0f : 1.0f;
        wheelObject->AddComponent<WheelController>(wheel)->SetVisual(SceneObject::Create("Visual", wheelObject));
    }
    StraightDriver* driver = truck->AddComponent<StraightDriver>();
    VehicleDefinition definition;
    definition.centerOfMass = glm::vec3(0.0f, -0.35f, 0.0f);
    definition.powertrain.engineRunningAtStart = true;
    VehicleController* controller = truck->AddComponent<VehicleController>(definition);
    driver->vehicle = Ref<VehicleController>(controller);
    return controller;
}

// Puts a truck that has passed STAGE_END back near the start, keeping its motion.
inline void Rewind(VehicleController& controller)
{
    RigidBody* body = controller.Body();
    glm::vec3 position = body->Position();
    position.z -= STAGE_END - 40.0f;
    body->SetPosition(position);
}

}
