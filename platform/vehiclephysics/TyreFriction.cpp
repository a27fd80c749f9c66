/*
 * Computes a tyre force along one axis from two nearby samples of the friction curve, and shortens
 * a combined force vector to a given length. Force and slope come from the same cleaned-up
 * coefficient, so a curve that returns NaN, infinity or a negative value counts as no friction
 * there.
 */
#include "platform/vehiclephysics/TyreFriction.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Slip step of the curve's slope, unitless: small against the curves' peaks (about 0.1).
constexpr float SLOPE_STEP = 1.0e-3f;

float Coefficient(const WheelFrictionData& friction, float slip)
{
    const float value = friction.curve(slip);
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

}

float TyreFriction::Force(const WheelFrictionData& friction, float slipVelocity, float referenceSpeed,
                          float normalLoad, float compliance)
{
    if (!friction.HasCurve() || !(normalLoad > 0.0f) || slipVelocity == 0.0f || !std::isfinite(slipVelocity)) {
        return 0.0f;
    }
    // The floor keeps the slip finite when the vehicle stands still.
    const float reference = std::max(referenceSpeed, 1.0e-3f);
    const float speed = std::abs(slipVelocity);
    const float slip = speed / reference;
    const float force = Coefficient(friction, slip) * normalLoad;
    const float ahead = Coefficient(friction, slip + SLOPE_STEP) * normalLoad;
    // Past the peak the slope is negative; the force is then simply the curve's.
    const float stiffness = std::max((ahead - force) / (SLOPE_STEP * reference), 0.0f);
    // With a force of 1000 N, a stiffness of 2000 N per m/s and a compliance of 0.0005, this gives
    // 1000 / 2 = 500 N. At a slip speed of 0.1 m/s the cap below then lowers it to 0.1 / 0.0005 =
    // 200 N.
    float magnitude = force / (1.0f + stiffness * std::max(compliance, 0.0f));
    if (compliance > 0.0f) {
        magnitude = std::min(magnitude, speed / compliance);
    }
    return std::copysign(magnitude, slipVelocity);
}

glm::vec2 TyreFriction::LimitToCircle(glm::vec2 force, float limit)
{
    const float length = std::sqrt(force.x * force.x + force.y * force.y);
    // Written as a negation so that a NaN limit also gives no force.
    if (!(limit > 0.0f)) {
        return glm::vec2(0.0f);
    }
    if (length <= limit) {
        return force;
    }
    return force * (limit / length);
}

}
