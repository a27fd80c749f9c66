/*
 * Compares numeric and colour helpers with tables of expected results, and the damping and random
 * ones with a formula or a statistic over many calls. The long forms take the time step or the
 * random generator as arguments and run without an application. The short forms read them from the
 * current application, so their tests keep a TestApp alive. SmoothDamp keeps its state in the
 * velocity passed by reference, so one motion needs the same variable in each step.
 */
#include "platform/engine/MathHelpers.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine/ColorUtility.h"
#include "platform/engine/Time.h"
#include "platform/render/Bounds.h"
#include "support/TestApp.h"

namespace Platform {
namespace {

void ExpectColour(const glm::vec4& actual, const glm::vec4& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(SmoothDamp, FollowsACriticallyDampedSpringWithoutPassingTheTarget)
{
    struct Case {
        float start;
        float target;
        float smoothTime;
        float delta;
    };
    for (const Case c : {Case{0.0f, 10.0f, 0.5f, 1.0f / 60.0f}, Case{10.0f, -4.0f, 0.3f, 0.02f},
             Case{-3.0f, 3.0f, 2.0f, 0.1f}}) {
        SCOPED_TRACE(c.smoothTime);
        float value = c.start;
        float velocity = 0.0f;
        const double omega = 2.0 / c.smoothTime;
        for (int step = 1; step <= 400; ++step) {
            const float previous = value;
            value = MathHelpers::SmoothDamp(value, c.target, velocity, c.smoothTime,
                std::numeric_limits<float>::infinity(), c.delta);
            // From rest, a critically damped spring closes (1 + wt) e^-wt of the gap and never overshoots.
            const double t = step * static_cast<double>(c.delta);
            // In the first case omega is 2 / 0.5 = 4. After one step of 1/60 omega * t is 0.067,
            // 99.8% of the gap is left and the value should be about 0.021. The allowed error is
            // 1% of the whole gap, here 0.1.
            const double expected = c.target + (c.start - c.target) * (1.0 + omega * t) * std::exp(-omega * t);
            ASSERT_NEAR(value, expected, 0.01 * std::abs(c.start - c.target)) << "step " << step;
            ASSERT_LE(std::abs(value - c.target), std::abs(previous - c.target)) << "step " << step;
            // The product turns negative only when the value has crossed to the other side of the
            // target, so one check serves motion both up and down.
            ASSERT_GE((value - c.target) * (c.start - c.target), 0.0f) << "step " << step;
        }
        // By now omega * t is above 26 in all three cases, so in theory practically nothing of the
        // gap is left.
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

TEST(SmoothDamp, KeepsBelowTheSpeedCapAndStopsAtTheTarget)
{
    float value = 0.0f;
    float velocity = 0.0f;
    constexpr float MAX_SPEED = 2.0f;
    constexpr float DELTA = 0.02f;
    float speed = 0.0f;
    // 200 steps of 0.02 at a speed of 2 cover at most 8 of the 100 units, so the value stays far
    // from the target and the last speed is the cruising speed.
    for (int step = 0; step < 200; ++step) {
        const float previous = value;
        value = MathHelpers::SmoothDamp(value, 100.0f, velocity, 0.5f, MAX_SPEED, DELTA);
        speed = (value - previous) / DELTA;
        EXPECT_LE(speed, MAX_SPEED * 1.001f) << "step " << step;
    }
    // Far from the target it cruises just under the cap (the step's decay is a little short of e^-x).
    EXPECT_NEAR(speed, MAX_SPEED, 0.05f);

    // One long step would carry the spring past the target; it stops there instead, at rest.
    velocity = 50.0f;
    EXPECT_FLOAT_EQ(MathHelpers::SmoothDamp(9.9f, 10.0f, velocity, 0.1f, INFINITY, 5.0f), 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);

    // No time, no movement.
    velocity = 3.0f;
    EXPECT_FLOAT_EQ(MathHelpers::SmoothDamp(1.0f, 10.0f, velocity, 0.1f, INFINITY, 0.0f), 1.0f);
    // With a delta of zero, a velocity worked out as distance over time would be 0 / 0, so the
    // velocity is checked as well as the position.
    EXPECT_FLOAT_EQ(velocity, 3.0f);
}

TEST(SmoothDamp, APointMovesAlongTheLineAndItsSpeedIsCapped)
{
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const glm::vec3 target(11.0f, -2.0f, 3.0f);
    const glm::vec3 direction = glm::normalize(target - start);
    glm::vec3 point = start;
    glm::vec3 velocity(0.0f);
    float along = 0.0f;
    float alongVelocity = 0.0f;
    // The scalar run goes from 0 to this length and serves as the reference. It matches the point
    // only if the cap of 6 applies to the length of the velocity and not to each axis.
    const float gap = glm::distance(start, target);
    for (int step = 0; step < 300; ++step) {
        const glm::vec3 previous = point;
        point = MathHelpers::SmoothDamp(point, target, velocity, 0.4f, 6.0f, 0.02f);
        along = MathHelpers::SmoothDamp(along, gap, alongVelocity, 0.4f, 6.0f, 0.02f);
        // The same motion as the scalar form, along the line to the target.
        const glm::vec3 expected = start + direction * along;
        ASSERT_NEAR(glm::distance(point, expected), 0.0f, 1e-3f) << "step " << step;
        ASSERT_LE(glm::distance(point, previous), 6.0f * 0.02f * 1.001f) << "step " << step;
    }
    EXPECT_NEAR(glm::distance(point, target), 0.0f, 1e-3f);
}

TEST(SmoothDamp, TheShortFormsUseTheFrameDelta)
{
    TestSupport::TestApp app;
    // This step sets the frame delta that the short forms read.
    app.Step(1, 0.05);
    float velocity = 0.0f;
    float expectedVelocity = 0.0f;
    const float expected = MathHelpers::SmoothDamp(0.0f, 5.0f, expectedVelocity, 0.3f, INFINITY, Time::DeltaTime());
    // With a delta of zero both forms would return 0 and agree without having shown anything.
    EXPECT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(MathHelpers::SmoothDamp(0.0f, 5.0f, velocity, 0.3f), expected);
    EXPECT_FLOAT_EQ(velocity, expectedVelocity);
    glm::vec3 pointVelocity(0.0f);
    EXPECT_FLOAT_EQ(MathHelpers::SmoothDamp(glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), pointVelocity, 0.3f).x,
        expected);
}

TEST(Approximately, UsesARelativeToleranceAndATinyAbsoluteOne)
{
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The smallest positive float sets the scale near zero: 7 of them still count as equal to 0,
    // while 1e-40, about 71000 of them, does not. For larger values the tolerance grows with the
    // size, so a gap of 0.5 passes at 1e6 while 0.00001 fails at 1.
    const float denormal = std::numeric_limits<float>::denorm_min();
    for (const Case c : {Case{1.0f, 1.0f, true}, Case{1.0f, 1.0f + 5e-7f, true}, Case{1.0f, 1.00001f, false},
             Case{1e6f, 1e6f + 0.5f, true}, Case{1e6f, 1e6f + 2.0f, false}, Case{-2.0f, -2.0f - 1e-6f, true},
             Case{0.0f, 0.0f, true}, Case{0.0f, 7.0f * denormal, true}, Case{0.0f, 1e-40f, false},
             Case{0.1f + 0.2f, 0.3f, true}, Case{1.0f, -1.0f, false},
             Case{std::numeric_limits<float>::quiet_NaN(), 1.0f, false}}) {
        EXPECT_EQ(MathHelpers::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Asked both ways round, because the result must not depend on which value comes first.
        EXPECT_EQ(MathHelpers::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(InsideUnitSphere, FillsTheBallEvenlyFromTheSeededSource)
{
    // A fixed seed gives the same points on every run of a build, so the statistical limits below
    // do not fail by chance now and then.
    std::mt19937_64 random(77u);
    constexpr int COUNT = 20000;
    int innerHalf = 0;
    int upperHalf = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < COUNT; ++i) {
        const glm::vec3 p = MathHelpers::InsideUnitSphere(random);
        ASSERT_LE(glm::length(p), 1.0f);
        innerHalf += glm::length(p) < 0.5f ? 1 : 0;
        upperHalf += p.y > 0.0f ? 1 : 0;
        sum += p;
    }
    // Uniform by volume: an eighth within half the radius (not a half, as a uniform radius would give).
    EXPECT_NEAR(static_cast<double>(innerHalf) / COUNT, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(upperHalf) / COUNT, 0.5, 0.02);
    EXPECT_NEAR(glm::length(sum / static_cast<float>(COUNT)), 0.0f, 0.02f);
}

TEST(InsideUnitSphere, AppliesTheApplicationsSeedSoRunsRepeat)
{
    std::vector<glm::vec3> first;
    for (int run = 0; run < 2; ++run) {
        // Each run builds its own application with the same seed, so the second has to repeat the
        // points of the first.
        TestSupport::TestApp app(Platform::ApplicationConfig{.randomSeed = 99});
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 p = MathHelpers::InsideUnitSphere();
            if (run == 0) {
                first.push_back(p);
            } else {
                EXPECT_EQ(p, first[static_cast<std::size_t>(i)]) << i;
            }
        }
    }
    // Two points in a row differ, so the repeat above is not met by a constant.
    EXPECT_NE(first[0], first[1]);
    // No application is alive any more. The short forms then return fixed values, the origin and
    // opaque black, instead of drawing.
    EXPECT_EQ(MathHelpers::InsideUnitSphere(), glm::vec3(0.0f));
    EXPECT_EQ(MathHelpers::ColorHSV(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(ColorHSV, StaysInsideTheRangesItIsGiven)
{
    // The game's random colours: hue 0 to 0.8, saturation 0.5 to 0.8, value 0.8 to 1, opaque.
    std::mt19937_64 random(5u);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec4 c = MathHelpers::ColorHSV(random, 0.0f, 0.8f, 0.5f, 0.8f, 0.8f, 1.0f, 1.0f, 1.0f);
        // The largest channel is the HSV value, and 1 - low / high is the saturation, so both can
        // be read back: (1, 0.5, 0.5) has value 1 and saturation 0.5. The check that high is at
        // least 0.8 comes before the division.
        const float high = std::max({c.r, c.g, c.b});
        const float low = std::min({c.r, c.g, c.b});
        ASSERT_GE(high, 0.8f - 1e-6f);
        ASSERT_LE(high, 1.0f);
        ASSERT_GE(1.0f - low / high, 0.5f - 1e-5f);
        ASSERT_LE(1.0f - low / high, 0.8f + 1e-5f);
        ASSERT_EQ(c.a, 1.0f);
        // Hues past 0.8 (magenta back to red: blue high, green lowest) never come up.
        ASSERT_FALSE(c.b > c.g + 1e-6f && c.r > c.g + 1e-6f && c.r >= c.b - 1e-6f) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(ColorHSV, DrawsHueSaturationValueThenAlpha)
{
    std::mt19937_64 random(11u);
    std::mt19937_64 copy = random;
    const glm::vec4 c = MathHelpers::ColorHSV(random, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f);
    ExpectColour(glm::vec4(c.r, c.g, c.b, 1.0f), glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Hue, saturation and value have ranges of a single point here, yet each still takes one draw.
    // Skipping three on the copy leaves the fourth for alpha, which equals the raw number because
    // its range is 0 to 1.
    for (int i = 0; i < 3; ++i) {
        unit(copy);
    }
    EXPECT_FLOAT_EQ(c.a, static_cast<float>(unit(copy)));
    // Equal generator states show that exactly four draws were taken.
    EXPECT_EQ(random, copy);
}

TEST(ColorUtility, HSVToRGBGoesRoundTheWheel)
{
    struct Case {
        float h;
        float s;
        float v;
        glm::vec4 rgb;
    };
    // A hue of 0.75 is 4.5 sixths of the wheel, halfway from blue to magenta, so red is 0.5. Hues
    // wrap, which makes -0.25 the same as 0.75 and 1 the same as 0. A value of -1 counts as 0 and
    // gives black.
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f, {1, 0, 0, 1}}, Case{1.0f / 6.0f, 1.0f, 1.0f, {1, 1, 0, 1}},
             Case{1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}}, Case{0.5f, 0.5f, 1.0f, {0.5f, 1, 1, 1}},
             Case{2.0f / 3.0f, 1.0f, 0.5f, {0, 0, 0.5f, 1}}, Case{0.75f, 1.0f, 1.0f, {0.5f, 0, 1, 1}},
             Case{1.0f, 1.0f, 1.0f, {1, 0, 0, 1}}, Case{-0.25f, 1.0f, 1.0f, {0.5f, 0, 1, 1}},
             Case{0.3f, 0.0f, 0.7f, {0.7f, 0.7f, 0.7f, 1}}, Case{0.3f, 2.0f, -1.0f, {0, 0, 0, 1}},
             Case{std::nextafter(1.0f, 0.0f), 1.0f, 1.0f, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(c.h);
        ExpectColour(ColorUtility::HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f);
    }
}

TEST(ColorUtility, ParsesHtmlColourText)
{
    struct Case {
        const char* text;
        glm::vec4 colour;
    };
    // In the short notation each digit is doubled, so #F80 reads as #FF8800: its green is 0x88 =
    // 136, not 0x80 = 128.
    const float x80 = 128.0f / 255.0f;
    const float x88 = 136.0f / 255.0f;
    for (const Case& c : {Case{"#FF8000", {1, x80, 0, 1}}, Case{"#ff8000", {1, x80, 0, 1}},
             Case{"#FF800080", {1, x80, 0, x80}}, Case{"#F80", {1, x88, 0, 1}}, Case{"#f808", {1, x88, 0, x88}},
             Case{"#00000000", {0, 0, 0, 0}}, Case{"red", {1, 0, 0, 1}}, Case{"RED", {1, 0, 0, 1}},
             Case{"DarkBlue", {0, 0, 160.0f / 255.0f, 1}}, Case{"grey", {x80, x80, x80, 1}}}) {
        SCOPED_TRACE(c.text);
        glm::vec4 colour(0.3f);
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, colour));
        ExpectColour(colour, c.colour);
    }
}

TEST(ColorUtility, RefusesAnythingElseAndClearsTheColour)
{
    // Only 3, 4, 6 or 8 digits are accepted, so 2, 5, 7 and 9 are refused here. Spaces are not
    // trimmed, a name must match as a whole, and gray is unknown although grey is a name.
    for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "FF0000", " red",
             "red ", "gray", "#FF0000 ", "##FF0000", "reddish"}) {
        SCOPED_TRACE(text);
        // Starts away from zero, so the check below can tell a cleared colour from an untouched
        // one.
        glm::vec4 colour(0.3f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, colour));
        EXPECT_EQ(colour, glm::vec4(0.0f));
    }
}

TEST(ColorUtility, NamedColoursHaveTheirHtmlValues)
{
    struct Case {
        const char* name;
        const char* hex;
    };
    // Some names share a value, such as cyan and aqua, so the hex text is compared and not turned
    // back into a name.
    for (const Case& c : {Case{"red", "FF0000"}, Case{"cyan", "00FFFF"}, Case{"blue", "0000FF"},
             Case{"darkblue", "0000A0"}, Case{"lightblue", "ADD8E6"}, Case{"purple", "800080"},
             Case{"yellow", "FFFF00"}, Case{"lime", "00FF00"}, Case{"fuchsia", "FF00FF"}, Case{"white", "FFFFFF"},
             Case{"silver", "C0C0C0"}, Case{"grey", "808080"}, Case{"black", "000000"}, Case{"orange", "FFA500"},
             Case{"brown", "A52A2A"}, Case{"maroon", "800000"}, Case{"green", "008000"}, Case{"olive", "808000"},
             Case{"navy", "000080"}, Case{"teal", "008080"}, Case{"aqua", "00FFFF"}, Case{"magenta", "FF00FF"}}) {
        glm::vec4 colour;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.name, colour)) << c.name;
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(colour), c.hex) << c.name;
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(colour), std::string(c.hex) + "FF") << c.name;
    }
}

TEST(ColorUtility, WritesUpperCaseHexOfClampedRoundedChannels)
{
    struct Case {
        glm::vec4 colour;
        const char* rgba;
    };
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5, so 128 or 80 in hex, and 0.25 gives
    // 63.75, so 64 or 40. Values outside 0 to 1 are clamped, and NaN is written as 00.
    for (const Case& c : {Case{{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000FF"}, Case{{0.25f, 0.75f, 0.1f, 0.0f}, "40BF1A00"},
             Case{{2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f}, "FF000080"},
             Case{{171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f}, "ABCDEFFF"}}) {
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.colour), c.rgba);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.colour), std::string(c.rgba).substr(0, 6));
    }
    // Every 8-bit level survives writing and reading back.
    for (int level = 0; level < 256; ++level) {
        const float v = static_cast<float>(level) / 255.0f;
        glm::vec4 back;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA({v, v, v, v}), back));
        // The comparison is exact, so the reader has to arrive at the very float that level / 255
        // gives.
        ASSERT_EQ(back, glm::vec4(v)) << level;
    }
}

TEST(Bounds, EncapsulatingABoxGrowsJustEnoughToHoldBoth)
{
    struct Case {
        const char* name;
        Bounds start;
        Bounds other;
        glm::vec3 min;
        glm::vec3 max;
    };
    // A default Bounds is a point at the origin, not an empty box. Growing it by a box from 2 to 3
    // therefore gives 0 to 3, so a union that should leave out the origin has to start from its
    // first box.
    for (const Case& c : {
             Case{"Disjoint", Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}), Bounds::FromMinMax({3, -2, 0}, {4, -1, 5}),
                 {0, -2, 0}, {4, 1, 5}},
             Case{"Inside", Bounds::FromMinMax({-5, -5, -5}, {5, 5, 5}), Bounds::FromMinMax({1, 1, 1}, {2, 2, 2}),
                 {-5, -5, -5}, {5, 5, 5}},
             Case{"Around", Bounds::FromMinMax({1, 1, 1}, {2, 2, 2}), Bounds::FromMinMax({-5, -5, -5}, {5, 5, 5}),
                 {-5, -5, -5}, {5, 5, 5}},
             Case{"Overlapping", Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}), Bounds::FromMinMax({1, -1, 1}, {3, 1, 1.5f}),
                 {0, -1, 0}, {3, 2, 2}},
             Case{"FromDefault", Bounds{}, Bounds::FromMinMax({2, 2, 2}, {3, 3, 3}), {0, 0, 0}, {3, 3, 3}},
         }) {
        SCOPED_TRACE(c.name);
        Bounds grown = c.start;
        grown.Encapsulate(c.other);
        EXPECT_EQ(grown.Min(), c.min);
        EXPECT_EQ(grown.Max(), c.max);
        // The corners of the added box may lie on the surface of the grown one, as in the disjoint
        // case, so Contains has to include the boundary.
        EXPECT_TRUE(grown.Contains(c.other.Min()) && grown.Contains(c.other.Max()));
    }
}

}
}
