#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderTypes.h"

namespace Platform
{
class SceneObject;
class WheelController;
}

class MudIndenter;
class QuaggerVehicle;

// The truck's wheel and body effects as data (assets/Vehicle/TruckEffects.json) and their place on
// the truck: on each wheel a water and a mud spray and a tyre-lump manager, on the body the dirt
// sections, the upgrade burst and the relay of water triggers to the wheels. Main thread only,
// except FromJson (any thread).
class TruckEffects
{
public:
    static constexpr const char* ASSET_PATH = "Vehicle/TruckEffects";
    static constexpr const char* WATER_SPRAY_NAME = "WaterSpray";
    static constexpr const char* MUD_SPRAY_NAME = "MudSpray";
    static constexpr const char* BODY_DIRT_NAME = "BodyDirt";
    static constexpr const char* UPGRADE_BURST_NAME = "UpgradeBurst";
    static constexpr int32_t MAX_DIRT_SECTIONS = 32;

    // One kind of spray; speeds in m/s of tyre surface, curves over the speed fraction (see MudParticles).
    struct Spray
    {
        float minSpeed = 1.5f;
        float maxSpeed = 12.0f;
        float speedSpread = 0.2f;
        float lifeSpread = 0.25f;
        Platform::AnimationCurve speed = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 5.0f);
        Platform::AnimationCurve life = Platform::AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 0.9f);
        Platform::AnimationCurve tilt = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 25.0f);
        Platform::AnimationCurve angle = Platform::AnimationCurve::Linear(0.0f, 8.0f, 1.0f, 20.0f);
        Platform::AnimationCurve emissionRate = Platform::AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 100.0f);
        std::vector<Platform::Colour> startColours{Platform::Colours::WHITE};
        std::vector<Platform::Colour> endColours{Platform::Colours::WHITE};
        // The emitter under the wheel: metres and degrees in the spray object's frame, for rolling
        // forwards (backwards mirrors them).
        glm::vec3 emitterPosition{0.0f, -0.3f, -0.45f};
        glm::vec3 emitterEuler{-160.0f, 0.0f, 0.0f};
        float startSize = 0.2f;  // m
        int32_t maxParticles = 200;
    };

    struct Data
    {
        Spray water;
        Spray mud;
        float tyreWidth = 0.35f;  // m, the width over which lumps stick
        int32_t bodyDirtSections = 6;
        glm::vec3 upgradeBurstPosition{0.0f, 1.2f, 0.0f};  // m, truck frame
    };

    struct Wheel
    {
        Platform::SceneObject* object = nullptr;  // follows the suspension, does not spin
        Platform::SceneObject* visual = nullptr;  // spins with the tyre
        Platform::WheelController* controller = nullptr;
        MudIndenter* indenter = nullptr;
    };

    TruckEffects() = delete;

    // The data of a JSON object; nullopt when the text is not one. Members of the wrong kind keep
    // their defaults; the dirt sections are bounded to 0..MAX_DIRT_SECTIONS.
    static std::optional<Data> FromJson(std::string_view text);
    // The asset's data, the defaults when it is absent or unreadable.
    static Data Load();
    // Puts the effects on a truck whose wheels are built; registers the effect templates.
    static void Attach(Platform::SceneObject& truck, QuaggerVehicle& vehicle, const std::vector<Wheel>& wheels,
                       const Data& data);
};
