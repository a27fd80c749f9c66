#pragma once

#include <functional>
#include <memory>

#include "platform/vehiclephysics/FrictionPreset.h"
#include "platform/vehiclephysics/VehicleAerodynamics.h"
#include "platform/vehiclephysics/VehicleFlipOver.h"

namespace Platform {

class VehicleController;
class WheelController;

// The points of a vehicle's work that its owner may fill in. Each is optional; an empty hook
// leaves the package's own behaviour. Hooks get the vehicle and the module they concern and must
// not keep references to either beyond the call.
struct VehicleHooks {
    // Once, at the end of the vehicle's creation (wheels attached, modules set up), before the
    // configured centre of mass is applied to the rigid body: may change that centre of mass, the
    // dimensions, the air resistance, the damage settings and the modules' definitions. Main
    // thread, outside the physics step.
    std::function<void(VehicleController&)> created;

    // Replaces the aerodynamics step, once per physics step while the module is active. Runs
    // inside the physics step: it may read the vehicle and its wheels, record the module's drag
    // forces and add forces through the context, nothing else.
    std::function<void(const VehicleAerodynamics::StepContext&)> aerodynamicsStep;

    // Replaces the flip-over module's frame step, once per frame while the module is active, after
    // the module's tilt has been updated. Main thread, in the vehicle's frame hook.
    std::function<void(const VehicleFlipOver::FrameContext&)> flipOverStep;

    // Fetches the friction a wheel uses for a friction preset. Called when the wheel's active
    // friction preset changes (and for its first one); the wheel keeps the answer until the next
    // change, and makes no tyre forces while the answer has no curve. Runs inside the physics
    // step, so it must only look data up. Without the hook the preset's own curve is used.
    std::function<WheelFrictionData(const WheelController&, const std::shared_ptr<const FrictionPreset>&)>
        frictionFetch;
};

}
