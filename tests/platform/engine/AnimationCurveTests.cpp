#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/AnimationCurve.h"

using namespace Platform;

namespace {

constexpr float TOLERANCE = 1e-5f;
constexpr float INF = std::numeric_limits<float>::infinity();

struct Sample {
    float time;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* what)
{
    for (const Sample& sample : samples) {
        EXPECT_NEAR(curve.Evaluate(sample.time), sample.expected, TOLERANCE) << what << " at " << sample.time;
    }
}

TEST(AnimationCurveTest, PresetsEvaluateTheirShapes)
{
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10), {{0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 10}, {-1, 0}, {3, 10}},
                  "linear");
    // Flat tangents give the smoothstep 3s² − 2s³.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}},
                  "ease in-out");
    ExpectSamples(AnimationCurve::EaseInOut(1, 4, 3, 2), {{1, 4}, {2, 3}, {3, 2}}, "ease in-out, falling");
    ExpectSamples(AnimationCurve::Constant(0, 1, 5), {{-2, 5}, {0.3f, 5}, {7, 5}}, "constant");
    ExpectSamples(AnimationCurve::Linear(1, 0, 1, 3), {{0, 3}, {1, 3}, {2, 3}}, "linear over no time");
    ExpectSamples(AnimationCurve(), {{0, 0}, {1, 0}}, "empty");
    ExpectSamples(AnimationCurve({Keyframe(2, 7)}), {{0, 7}, {2, 7}, {9, 7}}, "one key");
}

TEST(AnimationCurveTest, SegmentsAreHermiteOfTheirTangents)
{
    // v(s) = h00·v0 + h10·dt·m0 + h01·v1 + h11·dt·m1 over dt = 2, m0 = 1, m1 = -2.
    const AnimationCurve curve({Keyframe(0, 1, 0, 1), Keyframe(2, 3, -2, 0)});
    for (float s : {0.1f, 0.25f, 0.5f, 0.8f}) {
        const float h00 = 2 * s * s * s - 3 * s * s + 1;
        const float h10 = s * s * s - 2 * s * s + s;
        const float h01 = -2 * s * s * s + 3 * s * s;
        const float h11 = s * s * s - s * s;
        const float expected = h00 * 1 + h10 * 2 * 1 + h01 * 3 + h11 * 2 * -2;
        EXPECT_NEAR(curve.Evaluate(2 * s), expected, TOLERANCE) << s;
    }
    // The key in the middle picks the right segment on either side of it.
    const AnimationCurve three({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 2), Keyframe(3, 5, 2, 2)});
    ExpectSamples(three, {{0.5f, 0.5f}, {1, 1}, {2, 3}, {2.5f, 4}}, "straight pieces");
}

TEST(AnimationCurveTest, WeightedSegmentsFollowTheirBezier)
{
    // Weights of a third on both sides are the plain Hermite segment.
    const AnimationCurve plain({Keyframe(0, 0, 0, 3), Keyframe(1, 1, -1, 0)});
    const AnimationCurve thirds({Keyframe(0, 0, 0, 3, 0.2f, 1.0f / 3), Keyframe(1, 1, -1, 0, 1.0f / 3, 0.9f)});
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f}) {
        EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;
    }
    // Zero weights pull the handles onto the ends: a straight line whatever the tangents.
    const AnimationCurve zero({Keyframe(0, 0, 0, 5, 0, 0), Keyframe(1, 1, -3, 0, 0, 0)});
    ExpectSamples(zero, {{0.3f, 0.3f}, {0.6f, 0.6f}}, "zero weights");
    // Full weights with flat tangents: time 3(1−u)²u + u³ and value 3(1−u)u² + u³, so u = 1/4 sits
    // at time 0.4375 with value 0.15625 (the Hermite ease would give 0.4067 there).
    const AnimationCurve full({Keyframe(0, 0, 0, 0, 1, 1), Keyframe(1, 1, 0, 0, 1, 1)});
    ExpectSamples(full, {{0.4375f, 0.15625f}, {0.5f, 0.5f}, {0.5625f, 0.84375f}}, "full weights");
    // Weights beyond the segment are clamped, so the time solve stays monotone.
    const AnimationCurve wild({Keyframe(0, 0, 0, 0, 5, 5), Keyframe(1, 1, 0, 0, -2, -2)});
    float previous = -1.0f;
    for (int i = 0; i <= 100; ++i) {
        const float value = wild.Evaluate(i / 100.0f);
        EXPECT_GE(value, previous - TOLERANCE) << i;
        previous = value;
    }
    // Only the side named by the mode weighs: an In weight on the first key does nothing.
    Keyframe inOnly(0, 0, 0, 0);
    inOnly.inWeight = 0.9f;
    inOnly.outWeight = 0.9f;
    inOnly.weightedMode = WeightedMode::In;
    const AnimationCurve ignored({inOnly, Keyframe(1, 1, 0, 0)});
    EXPECT_NEAR(ignored.Evaluate(0.25f), AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), TOLERANCE);
}

TEST(AnimationCurveTest, InfiniteTangentsHoldTheValueUntilTheNextKey)
{
    const AnimationCurve stepped({Keyframe(0, 2, 0, INF), Keyframe(1, 5, 0, 0), Keyframe(2, 7, -INF, 0)});
    ExpectSamples(stepped, {{0, 2}, {0.5f, 2}, {0.999f, 2}, {1, 5}, {1.5f, 5}, {2, 7}}, "stepped");
}

TEST(AnimationCurveTest, WrapModesRepeatTheKeyRange)
{
    struct Case {
        WrapMode pre;
        WrapMode post;
        float time;
        float expected;
    };
    // Keys from time 1 to 3, a straight line from 0 to 2.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, 0.5f, 0},
        {WrapMode::Clamp, WrapMode::Clamp, 3.5f, 2},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, 10.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, -20.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -1.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 3.5f, 2},
        {WrapMode::Clamp, WrapMode::PingPong, 0.5f, 0},
        {WrapMode::Clamp, WrapMode::PingPong, 4.0f, 1},
        {WrapMode::Loop, WrapMode::Loop, INF, 2},
        {WrapMode::Loop, WrapMode::Loop, -INF, 0},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
        curve.SetPreWrapMode(c.pre);
        curve.SetPostWrapMode(c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, TOLERANCE)
            << static_cast<int>(c.pre) << "/" << static_cast<int>(c.post) << " at " << c.time;
    }
    AnimationCurve curve = AnimationCurve::Linear(1, 4, 3, 2);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 4.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueInTime)
{
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99), Keyframe(std::nanf(""), 5),
                          Keyframe(INF, 5), Keyframe(1, 10)});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve[1].time, 1);
    EXPECT_EQ(curve[2].value, 20) << "the first of two keys at one time stays";

    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(1.5f, 16), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, -10)), 0);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
    ASSERT_EQ(curve.Length(), 5);

    // Moving onto a taken time keeps the old time with the new value.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1, -5)), 0);
    EXPECT_EQ(curve[0].time, -1);
    EXPECT_EQ(curve[0].value, -5);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 4);
    EXPECT_EQ(curve[4].time, 5);
    EXPECT_EQ(curve.MoveKey(9, Keyframe(6, 0)), -1);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(INF, 0)), -1);

    curve.RemoveKey(-1);
    curve.RemoveKey(curve.Length());
    EXPECT_EQ(curve.Length(), 5);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 4);
    for (int i = 1; i < curve.Length(); ++i) {
        EXPECT_LT(curve[i - 1].time, curve[i].time);
    }
}

TEST(AnimationCurveTest, TangentHelpersSetSlopes)
{
    const std::vector<Keyframe> keys = {Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 4), Keyframe(3, 0, 0, 0)};
    struct Case {
        int index;
        float weight;
        float expected;
    };
    const Case cases[] = {
        {1, 0.0f, 0.0f},                     // the chord from (0, 0) to (3, 0)
        {1, 1.0f, 3.0f},                     // the mean of its own 2 and 4
        {1, 0.5f, 1.5f},  {1, -1.0f, 0.0f},  // weights are clamped
        {1, 2.0f, 3.0f},  {0, 0.0f, 1.0f},   // an end key takes the chord to its neighbour
        {2, 0.0f, -0.5f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve(keys);
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve[c.index].inTangent, c.expected) << c.index << " " << c.weight;
        EXPECT_FLOAT_EQ(curve[c.index].outTangent, c.expected) << c.index << " " << c.weight;
    }

    AnimationCurve curve(keys);
    curve.LinearTangents(1);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, -0.5f);
    curve.LinearTangents(0);
    EXPECT_FLOAT_EQ(curve[0].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 1.0f);
    curve.FlattenTangents(1);
    EXPECT_EQ(curve[1].inTangent, 0.0f);
    EXPECT_EQ(curve[1].outTangent, 0.0f);
    curve.SmoothTangents(7, 0.0f);
    curve.FlattenTangents(-1);
    curve.LinearTangents(3);

    // A stepped key smoothed with weight 0 comes out finite.
    AnimationCurve stepped({Keyframe(0, 0, INF, INF), Keyframe(1, 2, 0, 0)});
    stepped.SmoothTangents(0, 0.0f);
    EXPECT_FLOAT_EQ(stepped[0].outTangent, 2.0f);
    AnimationCurve lone({Keyframe(0, 3, 5, 5)});
    lone.SmoothTangents(0, 0.0f);
    EXPECT_EQ(lone[0].inTangent, 0.0f);
}

// Keys added one by one and then smoothed, as tyre friction curves are built: the curve passes
// through every key, and between keys of a rising run it stays between their values.
TEST(AnimationCurveTest, SmoothedCurvePassesThroughItsKeys)
{
    AnimationCurve curve;
    float x = 0.0f;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(curve.AddKey(x, std::sin(3.0f * x)), i);
        x += i <= 10 ? 0.02f : 0.1f;
    }
    for (int i = 0; i < curve.Length(); ++i) {
        curve.SmoothTangents(i, 0.0f);
    }
    for (int i = 0; i < curve.Length(); ++i) {
        EXPECT_FLOAT_EQ(curve.Evaluate(curve[i].time), curve[i].value) << i;
    }
    for (int i = 0; i + 1 < 8; ++i) {
        const float mid = 0.5f * (curve[i].time + curve[i + 1].time);
        EXPECT_GT(curve.Evaluate(mid), curve[i].value) << i;
        EXPECT_LT(curve.Evaluate(mid), curve[i + 1].value) << i;
    }
    // AddKey smooths only the new key: the last one took the slope of its one chord.
    EXPECT_EQ(curve.AddKey(5.0f, 0.0f), 20);
    EXPECT_FLOAT_EQ(curve[20].inTangent, (0.0f - curve[19].value) / (5.0f - curve[19].time));
}

}
