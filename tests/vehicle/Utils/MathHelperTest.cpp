/*
 * Compares the results of the MathHelper functions with hand-worked answers. Functions that depend
 * only on their arguments are run from tables, one of scalars and one of vectors, whose rows hold
 * a name, a deferred computation and the expected value. Functions that use scene objects, the
 * frame time or the random generator get tests of their own, which first create a TestApp. Units
 * differ between helpers: the plain angle functions work in degrees, the circle functions in
 * radians.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine/ColorUtility.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"
#include "vehicle/Utils/MathHelper.h"

namespace
{

// An absolute tolerance, used for degrees, radians and lengths alike; near 350 degrees
// neighbouring floats are about 0.00003 apart, so it still leaves room for rounding.
constexpr float TOLERANCE = 1e-4f;

// The computation is stored as a function so that it runs inside the loop, where a failure is
// reported with the row's name.
struct ScalarCase
{
    const char* name;
    std::function<float()> compute;
    float expected;
};

// Reads the z Euler angle in degrees, so that rotations can share the scalar table.
float RotationZ(const glm::quat& rotation)
{
    return Platform::Rotation::ToEuler(rotation).z;
}

// Every scalar answer of the helpers in one table; each row names the fault it would show.
TEST(MathHelperTest, ScalarCases)
{
    const float pi = 3.14159265f;
    // Mapping 15 from 0..10 gives 1.5 times the target range, 150, unless clamped. With the range
    // reversed to 100..0 the raw value is -50, so the clamp must order its limits first and give
    // 0. ClampAngle answers within 0..360: 300 is -60, which is clamped to -10 and returned as
    // 350. For KeyInterpolate equal keys would mean dividing by zero; instead, values below the
    // key give the first result and values at or above it the second.
    const std::vector<ScalarCase> cases = {
        {"map unclamped extrapolates", [] { return MathHelper::MapFloatUnclamped(15, 0, 10, 0, 100); }, 150},
        {"map clamped to upper", [] { return MathHelper::MapFloatClamped(15, 0, 10, 0, 100); }, 100},
        {"map clamped to reversed range", [] { return MathHelper::MapFloatClamped(15, 0, 10, 100, 0); }, 0},
        {"remap", [] { return MathHelper::Remap(5, 0, 10, 20, 40); }, 30},
        {"angle between up",
         [] {
             // The offset is (0, 2), straight up, which is 90 degrees from the x axis.
             return MathHelper::AngleBetween({1, 1}, {1, 3});
         },
         90},
        {"angle between below is negative",
         [] {
             // The result is signed: the offset (-1, -1) gives -135 and not 225.
             return MathHelper::AngleBetween({0, 0}, {-1, -1});
         },
         -135},
        {"angle between equal points",
         [] {
             // A zero offset has no direction; the answer is defined as 0.
             return MathHelper::AngleBetween({2, 2}, {2, 2});
         },
         0},
        {"angle 3d drops z from the angle but signs by z",
         [] {
             // The offset in x and y is (0, 1), which alone gives 90. The second point's z of 1 is
             // below the first's 5, which turns the sign negative.
             return MathHelper::AngleBetween3D({0, 0, 5}, {0, 1, 1});
         },
         -90},
        {"angle on circle",
         [] {
             // The first point is the centre. The offset (0, 1) is a quarter turn, given here in
             // radians.
             return MathHelper::AngleOnCircle({1, 1}, {1, 2});
         },
         pi / 2},
        {"angle on circle 3d reads x-z",
         [] {
             // Heights 9 and -4 play no part; the offset in x and z is (0, 1).
             return MathHelper::AngleOnCircle3D({0, 9, 0}, {0, -4, 1});
         },
         pi / 2},
        {"normalise negative", [] { return MathHelper::NormalizeAngle(-30); }, 330},
        {"normalise whole turns", [] { return MathHelper::NormalizeAngle(720); }, 0},
        {"normalise large", [] { return MathHelper::NormalizeAngle(-750); }, 330},
        {"clamp angle inside shifted window", [] { return MathHelper::ClampAngle(350, -10, 10); }, 350},
        {"clamp angle to max", [] { return MathHelper::ClampAngle(20, -10, 10); }, 10},
        {"clamp angle to shifted min", [] { return MathHelper::ClampAngle(300, -10, 10); }, 350},
        {"round 40 by 90",
         [] {
             // 40 / 90 is 0.44 of a step, which rounds down to none.
             return RotationZ(MathHelper::RoundRotation2D(Platform::Rotation::FromEuler({0, 0, 40}), 90));
         },
         0},
        {"round 50 by 90",
         [] {
             // 50 / 90 is 0.56 of a step, which rounds up to one.
             return RotationZ(MathHelper::RoundRotation2D(Platform::Rotation::FromEuler({0, 0, 50}), 90));
         },
         90},
        {"round tie goes up",
         [] {
             // Exactly half a step, which must go up; rounding halves to even would give 0.
             return RotationZ(MathHelper::RoundRotation2D(Platform::Rotation::FromEuler({0, 0, 45}), 90));
         },
         90},
        {"round drops x and y",
         [] {
             // 100 / 90 is 1.11 steps, so z becomes 90; the turns of 30 and 20 about x and y must
             // not disturb it.
             return RotationZ(MathHelper::RoundRotation2D(Platform::Rotation::FromEuler({30, 20, 100}), 90));
         },
         90},
        {"key below min", [] { return MathHelper::KeyInterpolate(-5, 0, 10, 2, 4); }, 2},
        {"key above max", [] { return MathHelper::KeyInterpolate(50, 0, 10, 2, 4); }, 4},
        {"key midway", [] { return MathHelper::KeyInterpolate(5, 0, 10, 2, 4); }, 3},
        {"equal keys below", [] { return MathHelper::KeyInterpolate(0.99f, 1, 1, 2, 4); }, 2},
        {"equal keys at the key", [] { return MathHelper::KeyInterpolate(1, 1, 1, 2, 4); }, 4},
        {"equal keys above", [] { return MathHelper::KeyInterpolate(3, 1, 1, 2, 4); }, 4},
        {"limit magnitude long",
         [] {
             // (3, 4, 0) has length 5, twice the limit, so it is scaled by one half.
             return glm::length(MathHelper::LimitMagnitude({3, 4, 0}, 2.5f));
         },
         2.5f},
        {"limit magnitude short kept",
         [] {
             // Length 0.5 is under the limit, so the vector comes back as it is and is not
             // stretched to 2.5.
             return MathHelper::LimitMagnitude({0.3f, 0.4f, 0}, 2.5f).x;
         },
         0.3f},
    };
    for (const ScalarCase& row : cases)
    {
        EXPECT_NEAR(row.compute(), row.expected, TOLERANCE) << row.name;
    }
}

TEST(MathHelperTest, LongPowerWrapsInSixtyFourBits)
{
    EXPECT_EQ(MathHelper::LongPower(3, 4), 81);
    EXPECT_EQ(MathHelper::LongPower(7, 0), 1);
    // 2 to the 63rd is one more than the largest signed value and wraps to the smallest.
    EXPECT_EQ(MathHelper::LongPower(2, 63), std::numeric_limits<std::int64_t>::min());
    // One more doubling pushes the last set bit out of the 64, leaving 0.
    EXPECT_EQ(MathHelper::LongPower(2, 64), 0);
    EXPECT_EQ(MathHelper::LongPower(-3, 3), -27);
    // 10 to the 19th fits in 64 unsigned bits but not in signed ones; the cast gives the wrapped
    // value, -8446744073709551616.
    EXPECT_EQ(MathHelper::LongPower(10, 19), static_cast<std::int64_t>(10000000000000000000ull));
}

struct VectorCase
{
    const char* name;
    std::function<glm::vec3()> compute;
    glm::vec3 expected;
};

TEST(MathHelperTest, VectorCases)
{
    const float pi = 3.14159265f;
    const std::vector<VectorCase> cases = {
        {"abs", [] { return MathHelper::Abs(glm::vec3(-1, 2, -3)); }, {1, 2, 3}},
        {"direction",
         [] {
             // The points are 4 apart along z; the result is scaled to length 1.
             return MathHelper::DirectionTo({1, 1, 1}, {1, 1, 5});
         },
         {0, 0, 1}},
        {"direction of equal points",
         [] {
             // Equal points give the zero vector, where normalising a zero offset would give NaN.
             return MathHelper::DirectionTo({2, 3, 4}, {2, 3, 4});
         },
         {0, 0, 0}},
        {"perpendicular left",
         [] {
             // Left turns (x, y) into (y, -x), and z is replaced by 0.
             return MathHelper::PerpendicularVector2D({1, 2, 9}, true);
         },
         {2, -1, 0}},
        {"perpendicular right",
         [] {
             // The exact opposite of the row above: (x, y) becomes (-y, x).
             return MathHelper::PerpendicularVector2D({1, 2, 9}, false);
         },
         {-2, 1, 0}},
        {"rotate direction 90",
         [] {
             // The angle is in degrees and positive is counter-clockwise about z, taking +x to +y.
             return MathHelper::RotateDirectionByAngle({1, 0, 0}, 90);
         },
         {0, 1, 0}},
        {"point on circle",
         [pi] {
             // No radius is passed, so it is 1: a quarter turn puts the point 1 above the centre
             // (1, 1). The centre's z of 7 is not kept.
             return MathHelper::PointOnCircle({1, 1, 7}, pi / 2);
         },
         {1, 2, 0}},
        {"point on circle 3d",
         [pi] {
             // Half a turn in the x-z plane: x = 1 - 1 = 0 and z stays 1. The height 7 becomes 0.
             return MathHelper::PointOnCircle3D({1, 7, 1}, pi);
         },
         {0, 0, 1}},
        {"move by angle 3d",
         [pi] {
             // The two angles add up to pi / 2, which ends on the z axis at radius 1.
             return MathHelper::MoveInCircleByAngle3D({0, 5, 0}, pi / 4, pi / 4);
         },
         {0, 0, 1}},
        {"rotate by angle drops length and height",
         [pi] {
             // (4, 0) in x and z points along angle 0; a quarter turn gives the unit vector along
             // z, without the length 4 or the height 9.
             return MathHelper::RotateByAngle({4, 9, 0}, pi / 2);
         },
         {0, 0, 1}},
        {"look at 2d turns up towards from",
         [] {
             // Applies the rotation to the up vector, since comparing a direction avoids depending
             // on the sign of the quaternion.
             return MathHelper::LookAt2D({0, 0, 0}, {1, 0, 0}) * glm::vec3(0, 1, 0);
         },
         {-1, 0, 0}},
        {"closest point first on ties",
         [] {
             // The second and third points are both 1 away; the earlier one is kept, so a later
             // point must be strictly closer to replace it.
             return MathHelper::GetClosest({0, 0, 0}, {{3, 0, 0}, {0, 1, 0}, {1, 0, 0}});
         },
         {0, 1, 0}},
    };
    for (const VectorCase& row : cases)
    {
        const glm::vec3 got = row.compute();
        EXPECT_NEAR(glm::distance(got, row.expected), 0.0f, TOLERANCE)
            << row.name << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
    }
    // An empty list gives negative infinity in all three components, so a caller has to test for
    // it before using the result as a position.
    const glm::vec3 none = MathHelper::GetClosest({0, 0, 0}, std::vector<glm::vec3>{});
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && none.y == none.x && none.z == none.x);
}

TEST(MathHelperTest, ClosestTransformWithinDistance)
{
    TestSupport::TestApp app;
    auto* near = Platform::SceneObject::Create("near");
    auto* tie = Platform::SceneObject::Create("tie");
    auto* far = Platform::SceneObject::Create("far");
    near->GetTransform().SetPosition({2, 0, 0});
    tie->GetTransform().SetPosition({0, 2, 0});
    far->GetTransform().SetPosition({5, 0, 0});
    // The farthest object comes first, so the search has to go on past it, and the null entry must
    // be skipped. near stands before tie at the same distance of 2 and therefore wins.
    const std::vector<Platform::Transform*> objects = {&far->GetTransform(), nullptr, &near->GetTransform(),
                                                       &tie->GetTransform()};
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, objects, 10), &near->GetTransform());
    // At exactly maxDistance an object does not qualify.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, objects, 2), nullptr);
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, objects, 2.01f), &near->GetTransform());
}

TEST(MathHelperTest, MoveInCircleReadsFrameTime)
{
    TestSupport::TestApp app;
    // Runs one frame of 0.25 s, because MoveInCircle takes the time from the app and not as an
    // argument.
    app.Step(1, 0.25);
    // A quarter second at 2 rad/s from angle 0: 0.5 rad along, the other way when clockwise.
    const glm::vec3 counter = MathHelper::MoveInCircle({1, 0, 3}, 2, 0, 2, false);
    const glm::vec3 clockwise = MathHelper::MoveInCircle({1, 0, 3}, 2, 0, 2, true);
    EXPECT_NEAR(counter.x, 1 + 2 * std::cos(0.5f), TOLERANCE);
    EXPECT_NEAR(counter.y, 2 * std::sin(0.5f), TOLERANCE);
    EXPECT_NEAR(clockwise.y, -2 * std::sin(0.5f), TOLERANCE);
    // The centre's z of 3 is not carried over.
    EXPECT_EQ(counter.z, 0.0f);
}

TEST(MathHelperTest, ColoursRoundTripAndCompareStrictly)
{
    EXPECT_EQ(MathHelper::HexToColor("FF0000"), glm::vec4(1, 0, 0, 1));
    // The output has eight digits with alpha last, even though six were enough as input.
    EXPECT_EQ(MathHelper::ColorToHex({1, 0, 0, 1}), "FF0000FF");
    // In the four-digit form each digit is doubled: the alpha digit 8 becomes 88 in hexadecimal,
    // which is 136.
    EXPECT_EQ(MathHelper::HexToColor("0F08"), glm::vec4(0, 1, 0, 136.0f / 255.0f));
    EXPECT_EQ(MathHelper::ColorToHex(MathHelper::HexToColor("12AB34CD")), "12AB34CD");
    // Malformed text gives fully transparent black instead of an error: wrong letters, a leading
    // hash, a colour name or five digits.
    for (const char* bad : {"", "GG0000", "#FF0000", "red", "FF000"})
    {
        EXPECT_EQ(MathHelper::HexToColor(bad), glm::vec4(0)) << bad;
    }
    EXPECT_TRUE(MathHelper::AreColoursEqual({0.5f, 0.5f, 0.5f, 1}, {0.52f, 0.49f, 0.5f, 1}, 0.03f));
    // Alpha counts too, and its difference of 0.25 equals the tolerance. That is not close enough,
    // and both numbers are exact in binary, so rounding plays no part.
    EXPECT_FALSE(MathHelper::AreColoursEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.75f}, 0.25f));
    EXPECT_FALSE(MathHelper::AreColoursEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.7f, 1}, 0.1f));
}

TEST(MathHelperTest, RandomColourStaysInItsRangesAndIsSeeded)
{
    std::vector<glm::vec4> first;
    for (int run = 0; run < 2; ++run)
    {
        // A new app for each run starts the random generator afresh, which is what makes both runs
        // draw the same colours.
        TestSupport::TestApp app;
        for (int i = 0; i < 50; ++i)
        {
            const glm::vec4 colour = MathHelper::MakeRandomColour();
            const float max = std::max({colour.r, colour.g, colour.b});
            const float min = std::min({colour.r, colour.g, colour.b});
            EXPECT_GE(max, 0.8f - TOLERANCE);
            EXPECT_LE(max, 1.0f + TOLERANCE);
            // The largest channel is the brightness, 0.8 to 1; the spread divided by it is the
            // saturation, 0.5 to 0.8.
            EXPECT_GE((max - min) / max, 0.5f - TOLERANCE);
            EXPECT_LE((max - min) / max, 0.8f + TOLERANCE);
            EXPECT_EQ(colour.a, 1.0f);
            if (run == 0)
            {
                first.push_back(colour);
            }
            else
            {
                // Exact comparison is right here: the same seed and the same order of draws must
                // repeat the floats bit for bit.
                EXPECT_EQ(colour, first[static_cast<size_t>(i)]);
            }
        }
    }
}

}
