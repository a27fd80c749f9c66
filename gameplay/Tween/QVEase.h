#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/AnimationCurve.h"

namespace QVGameplay
{

// The easing curves of every tween: each maps progress x (normally in [0, 1]) to an eased value, in
// single precision. Every curve except the back and elastic ones maps 0 to 0 and 1 to 1; the back
// curves dip below 0 or overshoot 1, the elastic ones oscillate around both ends. Outside [0, 1]
// the circular curves yield not-a-number. Pure functions: any thread.
class QVEase
{
public:
    using EaseFunction = std::function<float(float)>;

    enum class Type : std::int32_t
    {
        LINEAR = 0,
        IN_SINE = 1,
        OUT_SINE = 2,
        IN_OUT_SINE = 3,
        IN_BACK = 4,
        OUT_BACK = 5,
        IN_OUT_BACK = 6,
        IN_QUAD = 7,
        OUT_QUAD = 8,
        IN_OUT_QUAD = 9,
        IN_CUBIC = 10,
        OUT_CUBIC = 11,
        IN_OUT_CUBIC = 12,
        IN_QUART = 13,
        OUT_QUART = 14,
        IN_OUT_QUART = 15,
        IN_QUINT = 16,
        OUT_QUINT = 17,
        IN_OUT_QUINT = 18,
        IN_EXPO = 19,
        OUT_EXPO = 20,
        IN_OUT_EXPO = 21,
        IN_CIRC = 22,
        OUT_CIRC = 23,
        IN_OUT_CIRC = 24,
        IN_ELASTIC = 25,
        OUT_ELASTIC = 26,
        IN_OUT_ELASTIC = 27,
        IN_BOUNCE = 28,
        OUT_BOUNCE = 29,
        IN_OUT_BOUNCE = 30,
    };

    static constexpr std::int32_t TYPE_COUNT = 31;

    QVEase() = delete;

    // A new function object for the curve of `type`; any value outside 1 to 30 gives `Linear`.
    static EaseFunction GetEase(Type type);
    // A function that evaluates the designer curve (held by copy) at x; `Linear` without a curve.
    static EaseFunction GetEase(const std::optional<Platform::AnimationCurve>& curve);

    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);
};

}
