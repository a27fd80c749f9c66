/*
 * Implements the easing curves as plain functions of one float and hands them out as callable
 * objects. The enum overload of GetEase picks a function pointer from a table by number, while the
 * overload for designer curves wraps a copy in a lambda. The in-out curves join two scaled halves
 * that meet at 0.5, and the bounce family is derived entirely from EaseOutBounce. No function
 * clamps its input or keeps state.
 */
#include "gameplay/Tween/QVEase.h"

#include <array>
#include <cmath>

namespace QVGameplay
{

namespace
{

// Single-precision constants as the curves were tuned with; the derived ones are written out
// rather than computed so that every build rounds them alike.
constexpr float PI = 3.1415927f;
// The other back constants follow from this one: BACK_C3 is it plus 1, BACK_C2 is it times 1.525,
// and the remaining two are BACK_C2 plus 1 and twice that sum. Changing one alone breaks the end
// values or the join at 0.5.
constexpr float BACK_C1 = 1.70158f;
constexpr float BACK_C2 = 2.5949094f;
constexpr float BACK_C2_PLUS_1 = 3.5949094f;
constexpr float BACK_TWICE_C2_PLUS_1 = 7.189819f;
constexpr float BACK_C3 = 2.70158f;
// A third of a full turn (2 pi / 3); ELASTIC_C5 is 2 pi / 4.5.
constexpr float ELASTIC_C4 = 2.0943952f;
constexpr float ELASTIC_C5 = 1.3962635f;
constexpr float BOUNCE_N1 = 7.5625f;

using Curve = float (*)(float);

// Indexed by the numeric value of `QVEase::Type`.
constexpr std::array<Curve, QVEase::TYPE_COUNT> CURVES = {
    &QVEase::Linear,         &QVEase::EaseInSine,    &QVEase::EaseOutSine,     &QVEase::EaseInOutSine,
    &QVEase::EaseInBack,     &QVEase::EaseOutBack,   &QVEase::EaseInOutBack,   &QVEase::EaseInQuad,
    &QVEase::EaseOutQuad,    &QVEase::EaseInOutQuad, &QVEase::EaseInCubic,     &QVEase::EaseOutCubic,
    &QVEase::EaseInOutCubic, &QVEase::EaseInQuart,   &QVEase::EaseOutQuart,    &QVEase::EaseInOutQuart,
    &QVEase::EaseInQuint,    &QVEase::EaseOutQuint,  &QVEase::EaseInOutQuint,  &QVEase::EaseInExpo,
    &QVEase::EaseOutExpo,    &QVEase::EaseInOutExpo, &QVEase::EaseInCirc,      &QVEase::EaseOutCirc,
    &QVEase::EaseInOutCirc,  &QVEase::EaseInElastic, &QVEase::EaseOutElastic,  &QVEase::EaseInOutElastic,
    &QVEase::EaseInBounce,   &QVEase::EaseOutBounce, &QVEase::EaseInOutBounce,
};

}

QVEase::EaseFunction QVEase::GetEase(Type type)
{
    const auto index = static_cast<std::int32_t>(type);
    // The test runs before the cast to size_t, so a negative number cast into the enum never
    // becomes a huge index.
    if (index < 1 || index >= TYPE_COUNT)
    {
        return &QVEase::Linear;
    }
    // The table order has to follow the enum numbers. An entry missing at the end would be a null
    // pointer, and the EaseFunction made from it would be empty and throw when called.
    return CURVES[static_cast<std::size_t>(index)];
}

QVEase::EaseFunction QVEase::GetEase(const std::optional<Platform::AnimationCurve>& curve)
{
    if (!curve)
    {
        return GetEase(Type::LINEAR);
    }
    // Capturing a copy lets the returned function outlive the optional it was made from.
    return [held = *curve](float x) { return held.Evaluate(x); };
}

float QVEase::Linear(float x)
{
    return x;
}

float QVEase::EaseInSine(float x)
{
    return 1.0f - std::cos(x * PI * 0.5f);
}

float QVEase::EaseOutSine(float x)
{
    return std::sin(x * PI * 0.5f);
}

float QVEase::EaseInOutSine(float x)
{
    return (std::cos(x * PI) - 1.0f) * -0.5f;
}

float QVEase::EaseInBack(float x)
{
    // Falls to about -0.1 near x = 0.42 before rising to 1.
    return BACK_C3 * x * x * x - BACK_C1 * x * x;
}

float QVEase::EaseOutBack(float x)
{
    const float a = x - 1.0f;
    // The base is zero or negative for x up to 1; pow accepts that only because the exponent is a
    // whole number.
    return 1.0f + BACK_C3 * std::pow(a, 3.0f) + BACK_C1 * a * a;
}

float QVEase::EaseInOutBack(float x)
{
    if (x < 0.5f)
    {
        const float twice = 2.0f * x;
        return twice * twice * (BACK_TWICE_C2_PLUS_1 * x - BACK_C2) * 0.5f;
    }
    const float a = 2.0f * x - 2.0f;
    // At x = 0.5, a is -1 and the result is (2 + 2.5949 - 3.5949) / 2 = 0.5, which is where the
    // first half ends.
    return (2.0f + a * a * (BACK_C2 + BACK_C2_PLUS_1 * a)) * 0.5f;
}

float QVEase::EaseInQuad(float x)
{
    return x * x;
}

float QVEase::EaseOutQuad(float x)
{
    const float a = 1.0f - x;
    return 1.0f - a * a;
}

float QVEase::EaseInOutQuad(float x)
{
    if (x < 0.5f)
    {
        return 2.0f * x * x;
    }
    const float a = 2.0f - 2.0f * x;
    return 1.0f - a * a * 0.5f;
}

float QVEase::EaseInCubic(float x)
{
    return x * x * x;
}

float QVEase::EaseOutCubic(float x)
{
    return 1.0f - std::pow(1.0f - x, 3.0f);
}

float QVEase::EaseInOutCubic(float x)
{
    // The leading factor is 2 to the power (degree - 1), here 4, so the first half reaches 0.5 at
    // the middle; quart uses 8 and quint 16 for the same reason.
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 3.0f) * 0.5f;
}

float QVEase::EaseInQuart(float x)
{
    return x * x * x * x;
}

float QVEase::EaseOutQuart(float x)
{
    return 1.0f - std::pow(1.0f - x, 4.0f);
}

float QVEase::EaseInOutQuart(float x)
{
    return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 4.0f) * 0.5f;
}

float QVEase::EaseInQuint(float x)
{
    return x * x * x * x * x;
}

float QVEase::EaseOutQuint(float x)
{
    return 1.0f - std::pow(1.0f - x, 5.0f);
}

float QVEase::EaseInOutQuint(float x)
{
    return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 5.0f) * 0.5f;
}

// The ends of the exponential and elastic curves are pinned: the formulas alone would miss 0 and 1
// by 2^-10.
float QVEase::EaseInExpo(float x)
{
    // Only 0 needs pinning, since the exponent is 0 at x = 1 and gives exactly 1. EaseOutExpo
    // mirrors this and pins only 1.
    return x == 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f);
}

float QVEase::EaseOutExpo(float x)
{
    return x == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x);
}

float QVEase::EaseInOutExpo(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return x < 0.5f ? std::exp2(20.0f * x - 10.0f) * 0.5f : (2.0f - std::exp2(10.0f - 20.0f * x)) * 0.5f;
}

float QVEase::EaseInCirc(float x)
{
    return 1.0f - std::sqrt(1.0f - x * x);
}

float QVEase::EaseOutCirc(float x)
{
    const float a = x - 1.0f;
    return std::sqrt(1.0f - a * a);
}

float QVEase::EaseInOutCirc(float x)
{
    if (x < 0.5f)
    {
        const float a = 2.0f * x;
        return (1.0f - std::sqrt(1.0f - a * a)) * 0.5f;
    }
    // Runs from 1 at the middle down to 0 at the end, so x = 0.75 gives a = 0.5 and a result of
    // about 0.933.
    const float a = 2.0f - 2.0f * x;
    return (std::sqrt(1.0f - a * a) + 1.0f) * 0.5f;
}

float QVEase::EaseInElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * ELASTIC_C4);
}

float QVEase::EaseOutElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return 1.0f + std::exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * ELASTIC_C4);
}

float QVEase::EaseInOutElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    // Both halves share this wave. At x = 0.5 the sine is -1, so each branch yields 0.5 and the
    // curve has no jump.
    const float wave = std::sin((20.0f * x - 11.125f) * ELASTIC_C5);
    return x < 0.5f ? std::exp2(20.0f * x - 10.0f) * wave * -0.5f : 1.0f + std::exp2(10.0f - 20.0f * x) * wave * 0.5f;
}

float QVEase::EaseInBounce(float x)
{
    return 1.0f - EaseOutBounce(1.0f - x);
}

float QVEase::EaseOutBounce(float x)
{
    if (x < 0.36363637f)
    {
        return BOUNCE_N1 * x * x;
    }
    if (x < 0.72727275f)
    {
        const float a = x - 0.54545456f;
        return 0.75f + BOUNCE_N1 * a * a;
    }
    // The third breakpoint is compared in double precision, as the curve was tuned.
    if (static_cast<double>(x) < 0.9090909090909091)
    {
        const float a = x - 0.8181818f;
        return 0.9375f + BOUNCE_N1 * a * a;
    }
    const float a = x - 0.95454544f;
    return 0.984375f + BOUNCE_N1 * a * a;
}

float QVEase::EaseInOutBounce(float x)
{
    return x < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * x)) * 0.5f : (EaseOutBounce(2.0f * x - 1.0f) + 1.0f) * 0.5f;
}

}
