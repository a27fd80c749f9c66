/*
 * Checks the friction curve and the per-wheel data built from it. A parameterised suite compares
 * Evaluate with values worked out by hand, at both signs of the slip. The remaining cases cover
 * Peak, the shared default preset, and how WheelFrictionData::FromPreset wraps a preset as a
 * callable curve with its peak, including ownership and the null preset.
 */
#include "platform/vehiclephysics/FrictionPreset.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace Platform {
namespace {

struct CurveCase {
    glm::vec4 coefficients;
    float slip;
    float expected;
};

class FrictionCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FrictionCurveTest, EvaluatesTheFourCoefficientCurve)
{
    const CurveCase& c = GetParam();
    const FrictionPreset preset{"Case", c.coefficients};
    EXPECT_NEAR(preset.Evaluate(c.slip), c.expected, 1.0e-3f);
    EXPECT_NEAR(preset.Evaluate(-c.slip), -c.expected, 1.0e-3f) << "the curve is odd in the slip";
}

// In the E = 0 row, B s = 4 * 0.25 = 1, so the arctangent is 45 degrees, C = 1.5 stretches it to
// 67.5 degrees and the sine is 0.92388.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrictionCurveTest,
    ::testing::Values(CurveCase{{10.0f, 1.9f, 1.0f, 0.97f}, 0.0f, 0.0f},
                      // sin(1.9 atan(1 - 0.97 (1 - atan 1)))
                      CurveCase{{10.0f, 1.9f, 1.0f, 0.97f}, 0.1f, 0.956f},
                      // D scales the whole curve.
                      CurveCase{{10.0f, 1.9f, 0.5f, 0.97f}, 0.1f, 0.478f},
                      // E = 0: sin(C atan(B s)).
                      CurveCase{{4.0f, 1.5f, 1.0f, 0.0f}, 0.25f, 0.9238795f},
                      // C = 1: a curve that never falls past its peak and tends to D.
                      CurveCase{{10.0f, 1.0f, 0.8f, 0.0f}, 100.0f, 0.8f * std::sin(std::atan(1000.0f))}));

TEST(FrictionPresetTest, PeakIsTheThirdCoefficient)
{
    const FrictionPreset preset{"Mud", {6.0f, 1.4f, 0.45f, 0.2f}};
    EXPECT_FLOAT_EQ(preset.Peak(), 0.45f);
}

TEST(FrictionPresetTest, DefaultIsOneSharedGrippyPreset)
{
    const std::shared_ptr<const FrictionPreset> first = FrictionPreset::Default();
    ASSERT_NE(first, nullptr);
    // Compares pointers, not coefficients: a second call must hand back the same object.
    EXPECT_EQ(first, FrictionPreset::Default());
    EXPECT_FLOAT_EQ(first->Peak(), 1.0f);
}

TEST(WheelFrictionDataTest, FromPresetUsesItsCurveAndPeak)
{
    auto preset = std::make_shared<const FrictionPreset>(FrictionPreset{"Gravel", {8.0f, 1.7f, 0.7f, 0.5f}});
    const WheelFrictionData data = WheelFrictionData::FromPreset(preset);
    ASSERT_TRUE(data.HasCurve());
    EXPECT_FLOAT_EQ(data.peakCoefficient, 0.7f);
    for (float slip : {0.0f, 0.05f, 0.2f, 1.0f}) {
        EXPECT_FLOAT_EQ(data.curve(slip), preset->Evaluate(slip));
    }
}

TEST(WheelFrictionDataTest, FromPresetKeepsThePresetAlive)
{
    auto preset = std::make_shared<const FrictionPreset>(FrictionPreset{"Ice", {4.0f, 2.0f, 0.1f, 1.0f}});
    const float expected = preset->Evaluate(0.3f);
    const WheelFrictionData data = WheelFrictionData::FromPreset(preset);
    // Drops the test's own reference, so the curve can only work if the data holds one itself. The
    // expected value is taken beforehand because preset is null from here on.
    preset.reset();
    EXPECT_FLOAT_EQ(data.curve(0.3f), expected);
}

TEST(WheelFrictionDataTest, NoPresetGivesNoCurve)
{
    const WheelFrictionData data = WheelFrictionData::FromPreset(nullptr);
    EXPECT_FALSE(data.HasCurve());
    EXPECT_FLOAT_EQ(data.peakCoefficient, 0.0f);
}

}
}
