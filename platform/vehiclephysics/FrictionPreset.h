#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Platform {

// A tyre friction preset: the four coefficients of the usual tyre curve
//   f(s) = D sin(C atan(B s - E (B s - atan(B s))))
// with B the stiffness, C the shape, D the peak and E the curvature. `s` is a slip (a slip ratio
// along the tyre, the tangent of the slip angle across it), unitless; f is the friction force
// divided by the normal load. Identified by its name. Presets are shared, immutable data assets.
struct FrictionPreset {
    std::string name;
    glm::vec4 coefficients{10.0f, 1.9f, 1.0f, 0.97f};  // (B, C, D, E); B > 0, C in 1..2, D >= 0, E <= 1

    // f(slip) in single precision, radians; odd in `slip`.
    float Evaluate(float slip) const;
    float Peak() const { return coefficients.z; }

    // The preset that the package uses where nothing names one: a dry, grippy tyre.
    static std::shared_ptr<const FrictionPreset> Default();
};

// The friction a wheel uses until its friction preset changes: a curve of slip (>= 0) to the
// friction coefficient, and the peak coefficient that caps the combined force (the radius of the
// friction circle, times the normal load). Without a curve the wheel makes no tyre forces.
struct WheelFrictionData {
    std::function<float(float slip)> curve;
    float peakCoefficient = 0.0f;

    bool HasCurve() const { return static_cast<bool>(curve); }

    // The preset's own curve and its D.
    static WheelFrictionData FromPreset(const std::shared_ptr<const FrictionPreset>& preset);
};

}
