#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/vehiclephysics/VehicleDefinition.h"
#include "platform/vehiclephysics/WheelController.h"

namespace Platform
{
class SceneObject;
}

// The player's truck as a template by resource path, built from its data asset
// (assets/Vehicle/Truck.json): the chassis tagged "Vehicle" with its rigid body and box, the
// package's vehicle controller with the game's hooks, the input provider, `QuaggerVehicle` and
// `UserVehicleController`; four wheel children, each with its wheel controller, visual and mud
// indenter; the chase-point marker; and the wheel and body effects (TruckEffects). Main thread only.
class TruckTemplate
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Vehicles/Truck";
    static constexpr const char* ASSET_PATH = "Vehicle/Truck";
    static constexpr const char* CHASE_POINT_NAME = "ChasePoint";

    struct WheelEntry
    {
        std::string name;
        glm::vec3 mount{0.0f};  // m, truck frame: the wheel centre with the suspension compressed
        Platform::WheelDefinition definition;
    };

    // What the file gives; every field a file leaves out keeps the package's default.
    struct Data
    {
        float mass = 1500.0f;                        // kg
        glm::vec3 chassisSize{1.9f, 1.0f, 4.4f};     // m
        glm::vec3 chassisCenter{0.0f, 1.15f, 0.0f};  // m, truck frame (origin near the ground)
        Platform::VehicleDefinition vehicle;
        std::vector<WheelEntry> wheels;
        Platform::AnimationCurve resistanceCurve;
        float maxMudResistanceDepth = 1.0f;
    };

    // The data of a JSON object; nullopt when the text is not one. Numbers that are not finite and
    // vectors that are not three numbers keep their defaults; more than 8 wheels are ignored.
    static std::optional<Data> FromJson(std::string_view text);

    // Registers the template with the current application (reading the asset once, when built).
    static void Register();
    // Registers the template, builds one truck at the root of the active scene (kept across scene
    // loads, since stage scenes come and go beneath it) and hands it to the run loop; it moves to
    // the current stage's start at the next restart. Null without a run loop.
    static Platform::SceneObject* SpawnForRunLoop();
    // Builds the truck under `root` from `data`.
    static void Build(Platform::SceneObject& root, const Data& data);
};
