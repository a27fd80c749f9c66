#pragma once

#include <memory>
#include <string>

#include "platform/vehiclephysics/FrictionPreset.h"

namespace Platform {

// What a kind of ground does to a tyre: its friction preset and its rolling resistance.
// Shared, immutable data assets, identified by name.
struct SurfacePreset {
    std::string name;
    std::shared_ptr<const FrictionPreset> frictionPreset;  // null: the vehicle's default preset
    float rollingResistance = 0.015f;                      // rolling-resistance coefficient, 0..0.5
};

}
