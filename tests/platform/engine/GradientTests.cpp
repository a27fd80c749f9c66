/*
 * Builds gradients from colour and alpha keys, evaluates them at chosen times and compares the
 * result channel by channel through ExpectColour. SetKeys takes both kinds of key together, and
 * its return value tells whether all of them were taken. The stored keys are read back as well, so
 * that their order and times are checked apart from the blending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Gradient.h"

using namespace Platform;

namespace {

constexpr float TOLERANCE = 1e-5f;
const glm::vec4 RED(1, 0, 0, 1);
const glm::vec4 GREEN(0, 1, 0, 1);
const glm::vec4 BLUE(0, 0, 1, 1);

void ExpectColour(const glm::vec4& actual, const glm::vec4& expected, float time)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], TOLERANCE) << "channel " << i << " at " << time;
    }
}

struct Sample {
    float time;
    glm::vec4 expected;
};

TEST(GradientTest, NewGradientIsOpaqueWhite)
{
    const Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 3.0f}) {
        ExpectColour(gradient.Evaluate(t), glm::vec4(1.0f), t);
    }
    EXPECT_EQ(gradient.ColourKeys().size(), 2u);
    EXPECT_EQ(gradient.AlphaKeys().size(), 2u);
}

TEST(GradientTest, ModesBlendOrHoldBetweenKeys)
{
    // Colour keys at 0.25 and 0.75, alpha falling from 1 at 0 to 0 at 1; the alpha of a colour key
    // is not used.
    const GradientColourKey colours[] = {{glm::vec4(1, 0, 0, 0.1f), 0.25f}, {GREEN, 0.75f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        GradientMode mode;
        std::vector<Sample> samples;
    };
    // In Blend mode 0.625 is three quarters of the way from 0.25 to 0.75, which gives (0.25, 0.75,
    // 0), while alpha is 1 - 0.625 = 0.375. Times outside the keys hold the end values, and NaN
    // evaluates like time 0. Fixed mode takes the first key at or after the time: 0.25 is still
    // red and 0.26 is green, and alpha is 0 for any sampled time after 0.
    const Case cases[] = {
        {GradientMode::Blend,
         {{0.0f, RED},
          {0.25f, glm::vec4(1, 0, 0, 0.75f)},
          {0.5f, glm::vec4(0.5f, 0.5f, 0, 0.5f)},
          {0.625f, glm::vec4(0.25f, 0.75f, 0, 0.375f)},
          {1.0f, glm::vec4(0, 1, 0, 0)},
          {-4.0f, RED},
          {4.0f, glm::vec4(0, 1, 0, 0)},
          {std::nanf(""), RED}}},
        {GradientMode::Fixed,
         {{0.1f, glm::vec4(1, 0, 0, 0)},
          {0.25f, glm::vec4(1, 0, 0, 0)},
          {0.26f, glm::vec4(0, 1, 0, 0)},
          {0.75f, glm::vec4(0, 1, 0, 0)},
          {0.9f, glm::vec4(0, 1, 0, 0)},
          {0.0f, RED}}},
    };
    for (const Case& c : cases) {
        Gradient gradient;
        gradient.SetMode(c.mode);
        ASSERT_TRUE(gradient.SetKeys(colours, alphas));
        for (const Sample& sample : c.samples) {
            ExpectColour(gradient.Evaluate(sample.time), sample.expected, sample.time);
        }
    }
}

TEST(GradientTest, SetKeysSortsClampsAndLimits)
{
    Gradient gradient;
    const GradientColourKey unsorted[] = {{BLUE, 1.5f}, {RED, -1.0f}, {GREEN, 0.5f}};
    ASSERT_TRUE(gradient.SetKeys(unsorted, {}));
    ASSERT_EQ(gradient.ColourKeys().size(), 3u);
    EXPECT_EQ(gradient.ColourKeys()[0].time, 0.0f);
    EXPECT_EQ(gradient.ColourKeys()[0].colour, RED);
    EXPECT_EQ(gradient.ColourKeys()[2].time, 1.0f);
    EXPECT_EQ(gradient.ColourKeys()[2].colour, BLUE);
    // Midway between green at 0.5 and blue at 1; without alpha keys the result is opaque.
    ExpectColour(gradient.Evaluate(0.75f), glm::vec4(0, 0.5f, 0.5f, 1), 0.75f);
    EXPECT_TRUE(gradient.AlphaKeys().empty());

    // Nine keys: the ninth is left out (it would have turned the end white).
    std::vector<GradientColourKey> many;
    for (int i = 0; i < 8; ++i) {
        many.push_back({RED, i / 8.0f});
    }
    many.push_back({glm::vec4(1.0f), 1.0f});
    const GradientAlphaKey alpha[] = {{0.5f, 0.3f}};
    // False reports the dropped key, yet the first eight colour keys and the alpha key are in use
    // afterwards.
    EXPECT_FALSE(gradient.SetKeys(many, alpha));
    EXPECT_EQ(gradient.ColourKeys().size(), Gradient::MAX_KEYS);
    ExpectColour(gradient.Evaluate(1.0f), glm::vec4(1, 0, 0, 0.5f), 1.0f);

    // No keys of a kind: white, opaque.
    ASSERT_TRUE(gradient.SetKeys({}, {}));
    ExpectColour(gradient.Evaluate(0.4f), glm::vec4(1.0f), 0.4f);
}

TEST(GradientTest, EqualityComparesModeAndKeys)
{
    Gradient a;
    Gradient b;
    EXPECT_EQ(a, b);
    b.SetMode(GradientMode::Fixed);
    EXPECT_NE(a, b);
    // Back to the mode of a, so that the keys alone make the last comparison differ.
    b.SetMode(GradientMode::Blend);
    const GradientAlphaKey alpha[] = {{0.5f, 0.0f}};
    b.SetKeys(a.ColourKeys(), alpha);
    EXPECT_NE(a, b);
}

}
