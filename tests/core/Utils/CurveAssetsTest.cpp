/*
 * Checks how JSON turns into animation curves and gradients: which shapes are accepted, which
 * defaults fill the gaps, and which input gives an empty optional. The in-memory tests decode a
 * literal with one shared helper and pass the result to a reader, so a literal that is not valid
 * JSON fails by itself and does not pass for a refused shape. The last two tests use the loaders
 * instead, which find files through the running application, so their result depends on whether a
 * TestApp is alive.
 */
#include "core/Utils/CurveAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "backend/JSON.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace
{

using Platform::AnimationCurve;
using Platform::Gradient;
using Platform::Keyframe;
using Platform::WeightedMode;
using Platform::WrapMode;
using QVCore::Utils::CurveAssets;

// The check is an EXPECT because a gtest ASSERT can't be used in a function that returns a value.
// The streamed text tells which literal failed to decode.
Dynamic Json(const char* text)
{
    bool success = false;
    Dynamic value = QVServer::JSON::JsonDecode(text, success);
    EXPECT_TRUE(success) << text;
    return value;
}

TEST(CurveAssetsTest, ReadsTheFullCurveShape)
{
    // The keys come in time order 1, 0, 2.5 and in both notations, so the index checks below also
    // prove that the reader sorts by time. In array form, four numbers give separate in and out
    // tangents, while a third element alone serves both sides.
    const std::optional<AnimationCurve> curve = CurveAssets::ReadAnimationCurve(Json(R"({
        "preWrapMode": "PingPong", "postWrapMode": "Loop",
        "keys": [
            {"time": 1, "value": 2, "inTangent": 0.5, "outTangent": -1,
             "inWeight": 0.25, "outWeight": 0.75, "weightedMode": "Out"},
            [0, 1, 3, 4],
            [2.5, 3, "Infinity"]
        ]})"));
    ASSERT_TRUE(curve.has_value());
    EXPECT_EQ(curve->PreWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(curve->PostWrapMode(), WrapMode::Loop);
    ASSERT_EQ(curve->Length(), 3);
    EXPECT_EQ((*curve)[0], Keyframe(0, 1, 3, 4));
    Keyframe weighted(1, 2, 0.5f, -1, 0.25f, 0.75f);
    // Both weights are present in the JSON, yet the named mode is the one that counts.
    weighted.weightedMode = WeightedMode::Out;
    EXPECT_EQ((*curve)[1], weighted);
    // JSON has no literal for infinity, so the tangent is written as a string. isinf accepts
    // either sign.
    EXPECT_TRUE(std::isinf((*curve)[2].inTangent));
    EXPECT_TRUE(std::isinf((*curve)[2].outTangent));
}

TEST(CurveAssetsTest, MissingMembersTakeDefaults)
{
    struct Case
    {
        const char* json;
        Keyframe middle;
    };
    // The middle of three keys at times 0, 1, 2 with values 0, 1, 4 (its chord slope is 2).
    Keyframe bothWeights(1, 1, 2, 2, 0.5f, 0.2f);
    // With just an in weight in the JSON, the mode is expected to become In and the out weight to
    // keep the constructor's value.
    Keyframe inWeight(1, 1, 2, 2);
    inWeight.inWeight = 0.5f;
    inWeight.weightedMode = WeightedMode::In;
    // A key without tangents gets the slope between its neighbours, (4 - 0) / (2 - 0) = 2. A
    // single given tangent is copied to the other side, as 7 and -3 show. A null member counts as
    // a missing one, and modes may be given as integers.
    const Case cases[] = {
        {R"([[0, 0], [1, 1], [2, 4]])", Keyframe(1, 1, 2, 2)},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1}, [2, 4]]})", Keyframe(1, 1, 2, 2)},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "inTangent": 7}, [2, 4]]})", Keyframe(1, 1, 7, 7)},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "outTangent": -3}, [2, 4]]})", Keyframe(1, 1, -3, -3)},
        {R"({"keys": [[2, 4], [1, 1, 2], [0, 0]]})", Keyframe(1, 1, 2, 2)},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "inTangent": 2, "inWeight": 0.5, "outWeight": 0.2}, [2, 4]]})",
         bothWeights},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "inTangent": 2, "inWeight": 0.5}, [2, 4]]})", inWeight},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "inTangent": 2, "weightedMode": 0}, [2, 4]], "preWrapMode": 2})",
         Keyframe(1, 1, 2, 2)},
        {R"({"keys": [[0, 0], {"time": 1, "value": 1, "inTangent": null}, [2, 4]], "postWrapMode": null})",
         Keyframe(1, 1, 2, 2)},
    };
    for (const Case& c : cases)
    {
        const std::optional<AnimationCurve> curve = CurveAssets::ReadAnimationCurve(Json(c.json));
        // Fatal, because the lines after it dereference the optional and read the key at index 1.
        ASSERT_TRUE(curve.has_value()) << c.json;
        ASSERT_EQ(curve->Length(), 3) << c.json;
        EXPECT_EQ((*curve)[1], c.middle) << c.json;
    }
    // An empty object is a valid curve without keys, not an error.
    const std::optional<AnimationCurve> empty = CurveAssets::ReadAnimationCurve(Json("{}"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_EQ(empty->PostWrapMode(), WrapMode::Clamp);
    // The integer 2 means the same as the name "Loop".
    const std::optional<AnimationCurve> loop = CurveAssets::ReadAnimationCurve(Json(R"({"preWrapMode": 2})"));
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(loop->PreWrapMode(), WrapMode::Loop);
}

TEST(CurveAssetsTest, RefusesBadCurveShapes)
{
    // An array key needs two to four elements, and two keys can't share a time. Spelling and
    // number type matter: "inf" is refused where "Infinity" is accepted, and a wrap mode of 2.0 is
    // refused although the integer 2 is accepted above.
    const char* cases[] = {
        "3",
        R"("keys")",
        R"({"keys": {"time": 0}})",
        R"({"keys": [5]})",
        R"({"keys": [[0]]})",
        R"({"keys": [[0, 1, 2, 3, 4]]})",
        R"({"keys": [["0", 1]]})",
        R"({"keys": [{"time": "soon"}]})",
        R"({"keys": [{"time": 0, "value": true}]})",
        R"({"keys": [[0, 1], [0, 2]]})",
        R"({"keys": [[0, 1, "inf"]]})",
        R"({"keys": [{"time": 0, "inWeight": "heavy"}]})",
        R"({"keys": [{"time": 0, "weightedMode": "Sideways"}]})",
        R"({"keys": [{"time": 0, "weightedMode": 4}]})",
        R"({"preWrapMode": "Bounce"})",
        R"({"postWrapMode": 3})",
        R"({"postWrapMode": 2.0})",
    };
    for (const char* json : cases)
    {
        EXPECT_FALSE(CurveAssets::ReadAnimationCurve(Json(json)).has_value()) << json;
    }
    // A default-constructed Dynamic is refused, in contrast to the empty object, which gives an
    // empty curve.
    EXPECT_FALSE(CurveAssets::ReadAnimationCurve(Dynamic()).has_value());
}

TEST(CurveAssetsTest, ReadsGradients)
{
    // The hex form is read as red, green, blue, alpha: "#00FF8000" gives 0, 1, 128/255 and 0. An
    // array of three components gets alpha 1. The colour keys are listed with time 1 first, and
    // the checks expect them sorted.
    const std::optional<Gradient> gradient = CurveAssets::ReadGradient(Json(R"({
        "mode": "Fixed",
        "colorKeys": [{"time": 1, "color": "#00FF8000"}, {"time": 0, "color": [1, 0, 0.5]}],
        "alphaKeys": [{"time": 0.5, "alpha": 0.25}]
    })"));
    ASSERT_TRUE(gradient.has_value());
    EXPECT_EQ(gradient->Mode(), Platform::GradientMode::Fixed);
    ASSERT_EQ(gradient->ColourKeys().size(), 2u);
    EXPECT_EQ(gradient->ColourKeys()[0].colour, glm::vec4(1, 0, 0.5f, 1));
    EXPECT_EQ(gradient->ColourKeys()[1].colour, glm::vec4(0, 1, 128.0f / 255.0f, 0));
    ASSERT_EQ(gradient->AlphaKeys().size(), 1u);
    EXPECT_EQ(gradient->AlphaKeys()[0].alpha, 0.25f);
    EXPECT_EQ(gradient->AlphaKeys()[0].time, 0.5f);

    // The other spelling; missing members and lists take the defaults.
    const std::optional<Gradient> sparse =
        CurveAssets::ReadGradient(Json(R"({"colourKeys": [{"colour": "#000000"}, {"time": 1}]})"));
    ASSERT_TRUE(sparse.has_value());
    EXPECT_EQ(sparse->Mode(), Platform::GradientMode::Blend);
    // The first key has no time and lands at 0 in black; the second has no colour and is white at
    // 1. Halfway between them is 0.5 in each colour channel, and the default alpha keys keep alpha
    // at 1.
    EXPECT_EQ(sparse->Evaluate(0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(sparse->AlphaKeys().size(), 2u);
    EXPECT_EQ(CurveAssets::ReadGradient(Json("{}")), Gradient());
    // A list that is present but empty stays empty; the defaults apply to missing lists.
    const std::optional<Gradient> clear = CurveAssets::ReadGradient(Json(R"({"colorKeys": [], "alphaKeys": []})"));
    ASSERT_TRUE(clear.has_value());
    EXPECT_TRUE(clear->ColourKeys().empty());
}

TEST(CurveAssetsTest, RefusesBadGradientShapes)
{
    // Unlike the curve modes, the gradient mode is refused as a number. A colour string needs the
    // leading "#" and a full set of hex digits, and a colour array of two or five components is
    // refused.
    const char* cases[] = {
        "[]",
        R"({"mode": "Smooth"})",
        R"({"mode": 1})",
        R"({"colorKeys": {"time": 0}})",
        R"({"colorKeys": [1]})",
        R"({"colorKeys": [{"color": [1, 0]}]})",
        R"({"colorKeys": [{"color": [1, 0, 0, 1, 1]}]})",
        R"({"colorKeys": [{"color": ["1", 0, 0]}]})",
        R"({"colorKeys": [{"color": "#GG0000"}]})",
        R"({"colorKeys": [{"color": "FF0000"}]})",
        R"({"colorKeys": [{"color": "#FF00"}]})",
        R"({"colorKeys": [{"color": 16711680}]})",
        R"({"alphaKeys": [{"alpha": "half"}]})",
        R"({"alphaKeys": [{"time": [0]}]})",
        R"({"alphaKeys": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})",
    };
    for (const char* json : cases)
    {
        EXPECT_FALSE(CurveAssets::ReadGradient(Json(json)).has_value()) << json;
    }
}

TEST(CurveAssetsTest, LoadsAssetsByResourcePath)
{
    // Declared before the application, so the directory is destroyed after it. Each ofstream is a
    // temporary that closes at the end of its statement, which puts the text on disk before
    // anything loads it.
    TestSupport::TempDirectory assets("qv-curve-assets");
    std::ofstream(assets / "Fuel.json") << R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "postWrapMode": "Loop"})";
    std::ofstream(assets / "Gauge.json") << R"({"colorKeys": [{"time": 0, "color": "#FF0000"}]})";
    std::ofstream(assets / "Broken.json") << R"({"keys": [)";
    Platform::ApplicationConfig config;
    // Must be set before the config is moved into the application.
    config.assetsDir = assets.Path();
    TestSupport::TestApp app(std::move(config));

    // The resource path is the file name without ".json".
    const std::optional<AnimationCurve> curve = CurveAssets::LoadAnimationCurve("Fuel");
    ASSERT_TRUE(curve.has_value());
    // Past the last key the curve loops: 1.25 wraps to 0.25, and on a straight line of slope 1 the
    // value equals the time.
    EXPECT_FLOAT_EQ(curve->Evaluate(1.25f), 0.25f);
    const std::optional<Gradient> gradient = CurveAssets::LoadGradient("Gauge");
    ASSERT_TRUE(gradient.has_value());
    // A single colour key holds for the whole range, so the time 0.7 gives plain red.
    EXPECT_EQ(gradient->Evaluate(0.7f), glm::vec4(1, 0, 0, 1));
    // Text that can't be decoded and a file that does not exist end the same way, in an empty
    // optional.
    EXPECT_FALSE(CurveAssets::LoadAnimationCurve("Broken").has_value());
    EXPECT_FALSE(CurveAssets::LoadAnimationCurve("Missing").has_value());
}

// No TestApp is created here, so the loaders have no application to find assets through and must
// still return normally.
TEST(CurveAssetsTest, LoadWithoutApplicationGivesNothing)
{
    EXPECT_FALSE(CurveAssets::LoadAnimationCurve("Fuel").has_value());
    EXPECT_FALSE(CurveAssets::LoadGradient("Gauge").has_value());
}

}
