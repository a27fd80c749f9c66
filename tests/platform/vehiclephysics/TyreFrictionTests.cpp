/*
 * Checks the tyre force for one direction of slip and the friction circle that limits two
 * directions together. Force is fed small made-up cases: the slip velocity divided by the third
 * argument is the slip the curve sees, the result scales with the load, and the last argument, the
 * compliance, says how much slip velocity a unit of force takes away. The tests cover inputs that
 * give no force, the plain curve, and the damping that compliance brings in.
 */
#include "platform/vehiclephysics/TyreFriction.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace Platform {
namespace {

WheelFrictionData Grippy()
{
    return WheelFrictionData::FromPreset(FrictionPreset::Default());
}

// A curve without a peak or falling part, so that the damped force has a closed form to compare
// with.
WheelFrictionData Linear(float slope)
{
    return WheelFrictionData{[slope](float slip) { return slope * slip; }, 10.0f};
}

TEST(TyreFrictionTest, NothingToGripGivesNoForce)
{
    struct Case {
        const char* what;
        WheelFrictionData friction;
        float slipVelocity;
        float load;
    };
    const Case cases[] = {
        {"no curve", WheelFrictionData{}, 2.0f, 4000.0f},
        {"no load", Grippy(), 2.0f, 0.0f},
        {"negative load", Grippy(), 2.0f, -10.0f},
        {"no slip", Grippy(), 0.0f, 4000.0f},
        {"NaN slip", Grippy(), std::numeric_limits<float>::quiet_NaN(), 4000.0f},
        {"curve answering NaN", WheelFrictionData{[](float) { return std::nanf(""); }, 1.0f}, 1.0f, 4000.0f},
    };
    for (const Case& c : cases) {
        // NaN compares unequal to everything, so this exact comparison also proves that the NaN
        // rows do not leak a NaN force.
        EXPECT_EQ(TyreFriction::Force(c.friction, c.slipVelocity, 10.0f, c.load, 1.0e-4f), 0.0f) << c.what;
    }
}

TEST(TyreFrictionTest, WithoutComplianceTheForceIsTheCurvesTimesTheLoad)
{
    const WheelFrictionData friction = Grippy();
    for (float slipVelocity : {0.2f, 1.0f, 5.0f, -3.0f}) {
        // The curve is read at the size of the slip and the sign put back afterwards: a slip
        // velocity of -3 reads it at 0.3 and expects a negative force.
        const float expected = FrictionPreset::Default()->Evaluate(std::abs(slipVelocity) / 10.0f) * 4000.0f;
        EXPECT_NEAR(TyreFriction::Force(friction, slipVelocity, 10.0f, 4000.0f, 0.0f),
                    std::copysign(expected, slipVelocity), 0.5f);
    }
}

TEST(TyreFrictionTest, NeverPushesTheSlipPastZeroWithinASubStep)
{
    const WheelFrictionData friction = Grippy();
    for (float compliance : {1.0e-5f, 1.0e-4f, 1.0e-3f}) {
        for (float slipVelocity : {-2.0f, -0.05f, 0.001f, 0.3f, 4.0f}) {
            const float force = TyreFriction::Force(friction, slipVelocity, 1.0f, 8000.0f, compliance);
            EXPECT_GT(force * slipVelocity, 0.0f) << "the force has the slip's sign";
            // Force times compliance is the slip velocity removed in the sub-step. If it exceeded
            // the slip, the slip would change sign and the tyre could oscillate; the factor 1.0001
            // leaves room for rounding.
            EXPECT_LE(std::abs(force) * compliance, std::abs(slipVelocity) * 1.0001f)
                << "slip " << slipVelocity << " compliance " << compliance;
        }
    }
}

TEST(TyreFrictionTest, ALinearTyreGetsTheImplicitForce)
{
    // For a linear tyre F = k u the implicit step solves F = k (u - F c): F = k u / (1 + k c).
    const float k = 2.0e4f;
    const float compliance = 1.0e-4f;
    // The slope is 2.0e4 / 4000 = 5 per unit of slip. Undamped, the force would be 10000; with k c
    // = 2 it is divided by 3, giving about 3333.3.
    const float force = TyreFriction::Force(Linear(k / 4000.0f), 0.5f, 1.0f, 4000.0f, compliance);
    EXPECT_NEAR(force, k * 0.5f / (1.0f + k * compliance), 1.0f);
}

TEST(TyreFrictionTest, PastThePeakTheCurveForceIsNotDamped)
{
    const WheelFrictionData friction = Grippy();
    const float load = 4000.0f;
    const float expected = FrictionPreset::Default()->Evaluate(0.8f) * load;
    // The slip is 8 / 10 = 0.8. Compliance is not zero here, yet the plain curve value is
    // expected.
    EXPECT_NEAR(TyreFriction::Force(friction, 8.0f, 10.0f, load, 1.0e-5f), expected, 1.0f);
}

TEST(TyreFrictionTest, CircleKeepsForcesInsideAndScalesForcesOutside)
{
    struct Case {
        glm::vec2 force;
        float limit;
        glm::vec2 expected;
    };
    // The second row has length 5000 against a limit of 1000, so both components shrink to a fifth
    // and the direction stays. A limit of 0 must give a zero vector.
    const Case cases[] = {
        {{300.0f, 400.0f}, 1000.0f, {300.0f, 400.0f}},
        {{3000.0f, 4000.0f}, 1000.0f, {600.0f, 800.0f}},
        {{-2000.0f, 0.0f}, 500.0f, {-500.0f, 0.0f}},
        {{100.0f, 100.0f}, 0.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 limited = TyreFriction::LimitToCircle(c.force, c.limit);
        EXPECT_NEAR(limited.x, c.expected.x, 1.0e-3f);
        EXPECT_NEAR(limited.y, c.expected.y, 1.0e-3f);
    }
}

}
}
