#pragma once

#include <memory>

#include "platform/vehiclephysics/VehicleAerodynamics.h"
#include "platform/vehiclephysics/VehicleController.h"
#include "platform/vehiclephysics/VehicleFlipOver.h"
#include "platform/vehiclephysics/VehicleHooks.h"

// The game's fills of the vehicle package's four hook points on the truck:
// - created: the configured centre of mass takes its height from the tuning;
// - aerodynamics: drag from the vehicle's air-resistance value (which the truck writes each frame
//   from mud and water) in place of the air density, nothing below 1 m/s, and downforce;
// - flip-over: the centre of mass sinks with the tilt, and a slow, tilted truck is reported to the
//   run loop once per time-out;
// - friction: the friction table of `FrictionManager`, by the preset's name.
// Main thread; the aerodynamics and friction hooks run inside the physics step and only read game
// state.
class GameVehicleHooks
{
public:
    GameVehicleHooks() = delete;

    static constexpr float MIN_VEL_FOR_FLIP = 3.0f;    // m/s
    static constexpr float MIN_SPEED_FOR_AERO = 1.0f;  // m/s

    // What the flip-over hook keeps between frames, one per truck.
    struct FlipState
    {
        float m_flipTimer = 0.0f;  // seconds slow and past the flip angle
    };

    // Hooks for one truck; `flipState` (made when null) holds its flip timer.
    static Platform::VehicleHooks Make(std::shared_ptr<FlipState> flipState = nullptr);

    static void Created(Platform::VehicleController& vehicle);
    static void AerodynamicsStep(const Platform::VehicleAerodynamics::StepContext& context);
    static void FlipOverStep(const Platform::VehicleFlipOver::FrameContext& context, FlipState& state);
    static Platform::WheelFrictionData FrictionFetch(const std::shared_ptr<const Platform::FrictionPreset>& preset);

    // The configured centre of mass back on the rigid body (the flip adjustment dropped).
    static void ResetFlippedCentreOfMassValue(Platform::VehicleController& vehicle);
};
