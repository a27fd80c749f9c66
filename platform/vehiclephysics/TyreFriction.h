#pragma once

#include <glm/vec2.hpp>

#include "platform/vehiclephysics/FrictionPreset.h"

namespace Platform {

// The tyre force of one friction sub-step, in one direction (along or across the tyre).
//
// The curve gives the friction coefficient of a slip (|slip velocity| / reference speed). The
// force is taken implicitly, at the slip it leaves behind (linearised with the curve's slope), and
// never exceeds what would cancel the slip velocity within the sub-step, so a stiff tyre neither
// overshoots nor chatters at any step length.
class TyreFriction {
public:
    // Force in newtons that reduces `slipVelocity` (m/s; the result has its sign), for a tyre
    // pressed down with `normalLoad` (N). `compliance` is how much the slip velocity changes per
    // newton over the sub-step (m/s per N, >= 0; 0 leaves the force uncapped). No curve, no load
    // or no slip: 0.
    static float Force(const WheelFrictionData& friction, float slipVelocity, float referenceSpeed, float normalLoad,
                       float compliance);

    // Scales `force` down onto the circle of radius `limit` (N) when it lies outside.
    static glm::vec2 LimitToCircle(glm::vec2 force, float limit);
};

}
