#pragma once

#include <optional>
#include <string>

#include "backend/Dynamic.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"

namespace QVCore::Utils
{

// Readers of designer curves and colour gradients from JSON data assets. Missing members (and
// members that are null) take their defaults; a member of the wrong kind, an unknown name or a
// shape the type cannot hold refuses the whole value (nullopt). Nothing throws. Any thread for the
// Read functions; the Load functions read through the current application's resources (main
// thread) and give nullopt without one.
//
// Curve:
//   {
//     "keys": [
//       {"time": 0, "value": 0, "inTangent": 0, "outTangent": 1,
//        "inWeight": 0.5, "outWeight": 0.5, "weightedMode": "Both"},
//       [0.5, 1],                        time, value[, inTangent, outTangent]
//       ...
//     ],
//     "preWrapMode": "Clamp",            "Clamp" (also "Once", "ClampForever", "Default"), "Loop",
//     "postWrapMode": "Loop"             "PingPong", or the engine's numbers 0, 1, 8 / 2 / 4
//   }
// A bare list is the "keys" list of a curve that clamps. Keys may come in any order; two at one
// time refuse the curve. time and value default to 0. A tangent is a number, or "Infinity" /
// "-Infinity" for a step; a key with neither tangent gets smooth tangents (the curve's
// SmoothTangents with weight 0, once all keys are in), one with only one takes it on both sides.
// Weights default to 1/3; "weightedMode" ("None", "In", "Out", "Both" or 0 to 3) defaults to the
// sides whose weight is given.
//
// Gradient:
//   {
//     "mode": "Blend",                   or "Fixed"
//     "colorKeys": [{"time": 0, "color": [1, 0.5, 0]}, {"time": 1, "color": "#FF8000"}],
//     "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]
//   }
// "colourKeys" and "colour" are read as well. A colour is a list of 3 or 4 numbers from 0 to 1
// (the fourth is not used) or "#RRGGBB" / "#RRGGBBAA". time defaults to 0, colour to white, alpha
// to 1. A missing key list keeps the default gradient's keys of that kind (opaque white); more
// than Platform::Gradient::MAX_KEYS keys of a kind refuse the gradient.
class CurveAssets
{
public:
    CurveAssets() = delete;

    static std::optional<Platform::AnimationCurve> ReadAnimationCurve(const Dynamic& data);
    static std::optional<Platform::Gradient> ReadGradient(const Dynamic& data);

    // A JSON text asset by resource path, read as above; nullopt when absent, not JSON or refused.
    static std::optional<Platform::AnimationCurve> LoadAnimationCurve(const std::string& resourcePath);
    static std::optional<Platform::Gradient> LoadGradient(const std::string& resourcePath);
};

}
