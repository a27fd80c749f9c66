/*
 * Checks the easing curves as pure functions from progress to eased value, both through the
 * GetEase lookup and by direct calls. A table of reference values covers the enumeration at five
 * points; separate tests cover exact ends, overshoot, joins between segments, fallbacks and inputs
 * outside 0 to 1. The table rows must stay in enumeration order and match the number of types,
 * since the row index is compared with the enumerator's value.
 */
#include "gameplay/Tween/QVEase.h"

#include <array>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"

namespace
{

using QVGameplay::QVEase;
using Type = QVEase::Type;

// One expected curve. The values line up by index with XS, so the two arrays must keep the same
// order and length.
struct CurveRow
{
    Type type;
    std::array<float, 5> values;  // at 0, 0.25, 0.5, 0.75 and 1
};

// Worked out apart from the code, in double precision, from the closed forms of each curve
// (the back constants c1 = 1.70158, c2 = 1.525 c1, c3 = c1 + 1; the elastic periods 2 pi / 3 and
// 2 pi / 4.5; the bounce as four parabolas of factor 7.5625 over breakpoints at 1, 2 and 2.5
// elevenths of 4).
const CurveRow CURVES[] = {
    {Type::LINEAR, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Type::IN_SINE, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    {Type::OUT_SINE, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    {Type::IN_OUT_SINE, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    {Type::IN_BACK, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}},
    {Type::OUT_BACK, {0.0f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}},
    {Type::IN_OUT_BACK, {0.0f, -0.0996818437f, 0.5f, 1.09968184f, 1.0f}},
    {Type::IN_QUAD, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Type::OUT_QUAD, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Type::IN_OUT_QUAD, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Type::IN_CUBIC, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Type::OUT_CUBIC, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Type::IN_OUT_CUBIC, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Type::IN_QUART, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {Type::OUT_QUART, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {Type::IN_OUT_QUART, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Type::IN_QUINT, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {Type::OUT_QUINT, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {Type::IN_OUT_QUINT, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Type::IN_EXPO, {0.0f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    {Type::OUT_EXPO, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 1.0f}},
    {Type::IN_OUT_EXPO, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Type::IN_CIRC, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}},
    {Type::OUT_CIRC, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}},
    {Type::IN_OUT_CIRC, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}},
    {Type::IN_ELASTIC, {0.0f, -0.00552427173f, -0.015625f, 0.0883883476f, 1.0f}},
    {Type::OUT_ELASTIC, {0.0f, 0.911611652f, 1.015625f, 1.00552427f, 1.0f}},
    {Type::IN_OUT_ELASTIC, {0.0f, 0.0119694444f, 0.5f, 0.988030556f, 1.0f}},
    {Type::IN_BOUNCE, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Type::OUT_BOUNCE, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {Type::IN_OUT_BOUNCE, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

// Quarter steps are exact in binary, so the inputs themselves add no rounding error.
constexpr std::array<float, 5> XS = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
// Single-precision evaluation against double-precision references.
constexpr float TOLERANCE = 2e-6f;

TEST(QVEaseTest, EveryCurveMatchesItsReferenceValuesAtTheQuarterPoints)
{
    // A type added without a reference row fails here. Together with the order check below, it
    // means that the enumerators 0 to 30 are each covered once.
    ASSERT_EQ(std::size(CURVES), static_cast<std::size_t>(QVEase::TYPE_COUNT));
    for (std::size_t row = 0; row < std::size(CURVES); ++row)
    {
        const CurveRow& curve = CURVES[row];
        ASSERT_EQ(static_cast<std::size_t>(curve.type), row) << "rows follow the enumeration";
        const QVEase::EaseFunction ease = QVEase::GetEase(curve.type);
        for (std::size_t i = 0; i < XS.size(); ++i)
        {
            EXPECT_NEAR(ease(XS[i]), curve.values[i], TOLERANCE) << "type " << row << " at " << XS[i];
        }
    }
}

// The exponential formula 2^(10x - 10) gives about 0.00098 at 0 instead of 0, so the ends have to
// be set explicitly. The comparison is exact, because a tween relies on starting and landing on
// its given values.
TEST(QVEaseTest, PinnedEndsAreExactWhereTheFormulasAloneWouldMissThem)
{
    EXPECT_EQ(QVEase::EaseInExpo(0.0f), 0.0f);
    EXPECT_EQ(QVEase::EaseOutExpo(1.0f), 1.0f);
    EXPECT_EQ(QVEase::EaseInOutExpo(0.0f), 0.0f);
    EXPECT_EQ(QVEase::EaseInOutExpo(1.0f), 1.0f);
    for (const auto curve : {&QVEase::EaseInElastic, &QVEase::EaseOutElastic, &QVEase::EaseInOutElastic})
    {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
    }
}

// The low point follows from the cubic c3 x³ - c1 x²: its slope is zero at x = 2 c1 / (3 c3),
// about 0.42, where the value is about -0.1. The scan in thousandths finds it within the
// tolerances.
TEST(QVEaseTest, BackCurvesLeaveTheUnitRangeAndBounceSegmentsMeet)
{
    float lowestIn = 1.0f;
    float lowestAt = 0.0f;
    float highestOut = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float x = static_cast<float>(i) / 1000.0f;
        if (QVEase::EaseInBack(x) < lowestIn)
        {
            lowestIn = QVEase::EaseInBack(x);
            lowestAt = x;
        }
        highestOut = std::max(highestOut, QVEase::EaseOutBack(x));
    }
    EXPECT_NEAR(lowestIn, -0.1f, 0.002f);
    EXPECT_NEAR(lowestAt, 0.42f, 0.01f);
    EXPECT_GT(highestOut, 1.09f);
    // Bounce segments meet at their breakpoints, so the curve has no jump there.
    for (const float breakpoint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f})
    {
        // nextafter gives the float just below the breakpoint, so the two calls fall into
        // neighbouring segments. At 1 / 2.75 both sides come to 1, since 7.5625 × (1 / 2.75)² = 1.
        EXPECT_NEAR(QVEase::EaseOutBounce(std::nextafter(breakpoint, 0.0f)), QVEase::EaseOutBounce(breakpoint), 1e-5f);
    }
}

TEST(QVEaseTest, UnknownTypesAndAMissingCurveGiveLinear)
{
    for (const std::int32_t value : {-1, 31, 1000})
    {
        const QVEase::EaseFunction ease = QVEase::GetEase(static_cast<Type>(value));
        EXPECT_EQ(ease(0.3f), 0.3f) << value;
        EXPECT_EQ(ease(1.7f), 1.7f) << value;
    }
    EXPECT_EQ(QVEase::GetEase(std::optional<Platform::AnimationCurve>())(0.3f), 0.3f);
}

// The curve runs from value 2 at time 0 to value 4 at time 1, so 0.25 gives 2 + 0.25 × 2 = 2.5.
// The output is passed on as it is, not scaled to 0 to 1.
TEST(QVEaseTest, ADesignerCurveIsEvaluatedAtTheProgress)
{
    const QVEase::EaseFunction ease = QVEase::GetEase(
        std::optional<Platform::AnimationCurve>(Platform::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f)));
    EXPECT_FLOAT_EQ(ease(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(ease(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(ease(1.0f), 4.0f);
}

// The square root gets a negative argument: 1 - 1.5² and 1 - (-0.5 - 1)² are both -1.25. Progress
// past the end must therefore be clamped before it reaches these curves.
TEST(QVEaseTest, CircularCurvesYieldNotANumberOutsideTheirDomain)
{
    EXPECT_TRUE(std::isnan(QVEase::EaseInCirc(1.5f)));
    EXPECT_TRUE(std::isnan(QVEase::EaseOutCirc(-0.5f)));
}

}
