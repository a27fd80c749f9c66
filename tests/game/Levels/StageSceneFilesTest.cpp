/*
 * Feeds small stage and lighting texts to their parsers, then follows the results into a running
 * application. The parser tests pair one text that passes with a list of texts that must each give
 * an empty optional. Of the scene tests, one loads a shipped lighting scene and compares the
 * render settings with its file, and the other writes good and broken files to a temporary folder
 * and registers them. The good stage text serves both parsing and registration, so a change to it
 * reaches both.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "StageSceneRig.h"
#include "game/Levels/StageSceneLighting.h"
#include "platform/engine/Application.h"
#include "platform/render/RenderSettings.h"

using namespace StageSceneTest;

namespace
{

// A short stage that keeps every rule; the cases below each break one.
constexpr const char* GOOD_STAGE = R"({
  "seed": 7,
  "path": [[0, 0, 0], [0, 0, 12], [6, 2, 60], [4, 3, 110], [4, 3, 122]],
  "hills": [{"amplitude": 4, "wavelength": 120, "directionDegrees": 30}],
  "corridorHalfWidth": 6, "mudDepth": 0.9, "occlusionCullingEnabled": false
})";

}

TEST(StageSceneFilesTest, ReadsAStageAndRefusesEachBrokenRule)
{
    const std::optional<StageSceneDef> good = StageSceneFiles::ParseStage("Good", GOOD_STAGE);
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->name, "Good");
    EXPECT_EQ(good->pathPoints.size(), 5u);
    EXPECT_EQ(good->seed, 7u);
    ASSERT_EQ(good->hills.size(), 1u);
    EXPECT_FLOAT_EQ(good->hills[0].wavelength, 120.0f);
    EXPECT_FLOAT_EQ(good->corridorHalfWidth, 6.0f);
    EXPECT_FLOAT_EQ(good->mudDepth, 0.9f);
    EXPECT_FALSE(good->occlusionCullingEnabled);
    // This field is not in the text, so it has to keep the value a fresh definition starts with.
    EXPECT_FLOAT_EQ(good->shoulderWidth, StageSceneDef{}.shoulderWidth);

    struct Case
    {
        const char* what;
        const char* text;
    };
    // The path rules show in the numbers: z falls from 12 to 8, two points stand 2 apart, x jumps
    // 40 while z gains 18, the first leg climbs by 1, the last leg drifts sideways by 2. The hill,
    // corridor, mud and culling cases reuse one straight, level path, so the refusal comes from
    // the added field.
    const Case broken[] = {
        {"not JSON", "{\"path\": "},
        {"not an object", "[1, 2]"},
        {"no path", R"({"seed": 1})"},
        {"too few points", R"({"path": [[0,0,0],[0,0,12],[0,0,24]]})"},
        {"a point of two coordinates", R"({"path": [[0,0,0],[0,0,12],[0,40],[0,0,60]]})"},
        {"a coordinate that is text", R"({"path": [[0,0,0],[0,0,12],[0,"1",40],[0,0,60]]})"},
        {"z going back", R"({"path": [[0,0,0],[0,0,12],[0,0,8],[0,0,60]]})"},
        {"points too close", R"({"path": [[0,0,0],[0,0,12],[0,0,14],[0,0,60]]})"},
        {"a sideways jump", R"({"path": [[0,0,0],[0,0,12],[40,0,30],[40,0,60]]})"},
        {"a start that climbs", R"({"path": [[0,0,0],[0,1,12],[0,1,40],[0,1,60]]})"},
        {"a path too long", R"({"path": [[0,0,0],[0,0,12],[0,0,1500],[0,0,2100]]})"},
        {"an end that turns", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[2,0,60]]})"},
        {"a hill too high", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "hills": [{"amplitude": 400}]})"},
        {"a hill too short", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "hills": [{"wavelength": 1}]})"},
        {"a hill that is a number", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "hills": [3]})"},
        {"a narrow corridor", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "corridorHalfWidth": 1})"},
        {"negative mud", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "mudDepth": -1})"},
        {"culling as text", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]], "occlusionCullingEnabled": "yes"})"},
    };
    for (const Case& item : broken)
    {
        EXPECT_FALSE(StageSceneFiles::ParseStage("Broken", item.text).has_value()) << item.what;
    }
    // The good text is used here so that the empty name is the one thing wrong.
    EXPECT_FALSE(StageSceneFiles::ParseStage("", GOOD_STAGE).has_value());
}

TEST(StageSceneFilesTest, ReadsLightingAndRefusesBrokenValues)
{
    const std::optional<LightingSceneDef> lighting = StageSceneLighting::Parse("Dusk", R"({
      "skybox": {"name": "DuskSky", "colour": [0.9, 0.6, 0.4]},
      "sunSourceName": "LowSun",
      "sun": {"pitchDegrees": 12, "intensity": 0.7, "shadows": "Hard"},
      "ambientMode": "Flat", "ambientSkyColor": [0.4, 0.3, 0.3, 1],
      "reflectonResolution": 64, "reflectionBounces": 2,
      "fogEnabled": true, "fogMode": "ExponentialSquared", "fogStart": 20, "fogEnd": 200
    })");
    ASSERT_TRUE(lighting.has_value());
    EXPECT_EQ(lighting->skyboxName, "DuskSky");
    // The text gives three components and the missing alpha becomes 1; a fourth may be given, as
    // for the ambient sky.
    EXPECT_FLOAT_EQ(lighting->skyboxColour.a, 1.0f);
    EXPECT_EQ(lighting->sunSourceName, "LowSun");
    EXPECT_FLOAT_EQ(lighting->sunEulerDegrees.x, 12.0f);
    EXPECT_EQ(lighting->sunShadows, Platform::LightShadows::Hard);
    EXPECT_EQ(lighting->ambientMode, Platform::AmbientMode::Flat);
    EXPECT_EQ(lighting->reflectonResolution, 64);
    EXPECT_EQ(lighting->reflectionBounces, 2);
    EXPECT_EQ(lighting->fogMode, Platform::FogMode::ExponentialSquared);

    // A mode has to be text and a known name, fog must not start at 300 and end at 100, two colour
    // components are too few, a component of 2 is too high, and a sun name may not be empty.
    const char* broken[] = {
        "nonsense",
        R"({"ambientMode": "Bright"})",
        R"({"fogMode": 1})",
        R"({"fogStart": 300, "fogEnd": 100})",
        R"({"ambientSkyColor": [2, 0, 0]})",
        R"({"ambientSkyColor": [0, 0]})",
        R"({"reflectonResolution": 0})",
        R"({"sun": {"shadows": "Blurry"}})",
        R"({"sun": {"yawDegrees": "east"}})",
        R"({"skybox": "Sky"})",
        R"({"sunSourceName": ""})",
    };
    for (const char* text : broken)
    {
        EXPECT_FALSE(StageSceneLighting::Parse("Broken", text).has_value()) << text;
    }
}

// Loading a lighting scene gives the level its look: the render settings take the file's values and
// the scene's sun becomes the sun.
TEST_F(StageSceneFixture, LightingSceneSetsTheRenderSettingsAndTheSun)
{
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Level2Lighting", Platform::LoadSceneMode::Additive));
    const Platform::Scene scene = Platform::SceneManager::GetSceneByName("Level2Lighting");
    // The file is parsed a second time for the expected values, so the look can be edited without
    // touching this test.
    const std::optional<std::string> text = Platform::Resources::LoadText("Levels/Lighting/Level2Lighting");
    ASSERT_TRUE(text.has_value());
    const std::optional<LightingSceneDef> def = StageSceneLighting::Parse("Level2Lighting", *text);
    ASSERT_TRUE(def.has_value());

    const Platform::RenderSettings& settings = m_app->Service<Platform::RenderSettings>();
    ASSERT_NE(settings.SkyMaterial(), nullptr);
    EXPECT_EQ(settings.SkyMaterial()->Name(), def->skyboxName);
    EXPECT_EQ(settings.GetAmbientMode(), def->ambientMode);
    EXPECT_EQ(settings.AmbientGroundColour(), def->ambientGroundColor);
    EXPECT_EQ(settings.Fog(), def->fogEnabled);
    EXPECT_FLOAT_EQ(settings.FogStartDistance(), def->fogStart);
    EXPECT_FLOAT_EQ(settings.FogEndDistance(), def->fogEnd);
    ASSERT_TRUE(settings.Sun());
    EXPECT_EQ(settings.Sun()->Owner().Name(), def->sunSourceName);
    EXPECT_EQ(settings.Sun()->Type(), Platform::LightType::Directional);
    ASSERT_EQ(scene.RootCount(), 1u);
    // Hanging directly under this scene's single root shows that the sun came from this scene and
    // not from another one.
    EXPECT_EQ(settings.Sun()->Owner().GetTransform().Parent(), &scene.RootObjects()[0]->GetTransform());
}

// A file that does not read is reported and gets no scene; its good neighbours are still registered.
TEST(StageSceneRegistrationTest, BrokenFileIsReportedAndGetsNoScene)
{
    // Declared before the application, so it is destroyed after it and the folder lasts as long as
    // the application may read from it.
    TestSupport::TempDirectory assets;
    std::filesystem::create_directories(assets.Path() / "Levels/Stages");
    std::filesystem::create_directories(assets.Path() / "Levels/Lighting");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before registration reads them.
    std::ofstream(assets.Path() / "Levels/Stages/GoodStage.json") << GOOD_STAGE;
    // This one is valid JSON that breaks a stage rule, while the lighting file below is not JSON
    // at all; both have to be reported.
    std::ofstream(assets.Path() / "Levels/Stages/BadStage.json") << R"({"path": []})";
    std::ofstream(assets.Path() / "Levels/Lighting/BadLighting.json") << "{";
    Platform::ApplicationConfig config;
    config.assetsDir = assets.Path();
    TestSupport::TestApp app(config);
    // Errors are announced before registration causes them, and named by resource path without the
    // extension.
    app.ExpectError("Levels/Stages/BadStage");
    app.ExpectError("Levels/Lighting/BadLighting");

    EXPECT_EQ(StageSceneBuilder::RegisterStageScenes(), std::vector<std::string>{"GoodStage"});
    // Exactly the two announced errors: the good stage adds none.
    EXPECT_EQ(app.Errors().size(), 2u);
    EXPECT_TRUE(Platform::SceneManager::CanLoad("GoodStage"));
    EXPECT_FALSE(Platform::SceneManager::CanLoad("BadStage"));
    EXPECT_FALSE(Platform::SceneManager::CanLoad("BadLighting"));
}
