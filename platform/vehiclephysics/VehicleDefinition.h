#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/vehiclephysics/FrictionPreset.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"
#include "platform/vehiclephysics/VehicleAerodynamics.h"
#include "platform/vehiclephysics/VehicleFlipOver.h"
#include "platform/vehiclephysics/VehiclePowertrain.h"

namespace Platform {

// How a vehicle is built. The wheels are defined on their own components (WheelController).
struct VehicleDefinition {
    glm::vec3 centerOfMass{0.0f, 0.0f, 0.0f};  // m, vehicle frame: the configured centre of mass
    glm::vec3 dimensions{2.0f, 1.6f, 4.6f};    // m: width (x), height (y), length (z)
    float maxSteerAngle = 35.0f;               // degrees at a standstill, 0..80
    float highSpeedSteerAngle = 12.0f;         // degrees at and above highSpeedSteerSpeed
    float highSpeedSteerSpeed = 25.0f;         // m/s, > 0
    float steerSpeed = 150.0f;                 // degrees per second the wheels turn, > 0
    int32_t frictionSubSteps = 8;              // friction sub-steps per physics step, 1..64
    bool damageEnabled = false;
    PowertrainDefinition powertrain;
    AerodynamicsDefinition aerodynamics;
    FlipOverDefinition flipOver;
    std::shared_ptr<const GroundDetectionPreset> groundDetectionPreset;
    std::shared_ptr<const FrictionPreset> defaultFrictionPreset;  // where no surface names one; null: built-in
};

}
