/*
 * Checks how friction data is built from four-coefficient presets and which preset answers a
 * lookup by name. The FrictionManager tests each bring up an application first, because the
 * manager is fetched through a static Instance. Time matters to them: a lookup has no curve before
 * the first frame, uses the fallback preset from then on, and reads a table once about three
 * seconds have been stepped. The VehiclePresets tests cover the source of those presets, both the
 * registered assets and the JSON reader with malformed entries.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/Config/AssetsConfig.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"
#include "vehicle/Truck/FrictionManager.h"
#include "vehicle/Truck/VehiclePresets.h"

namespace
{

// A key's index fixes its slip, whatever the coefficients. The sampled cases fit steps of 0.02 up
// to key 11 at 0.22, then steps of 0.1: key 12 is at 0.32 and key 19 at 0.22 + 8 * 0.1 = 1.02.
// Moving a key changes each generated curve, so the times are pinned here as well as the values.
TEST(FrictionManagerTest, CurveKeysFollowTheTyreFormulaAtTheirFixedSlips)
{
    TestSupport::TestApp app;
    FrictionManager* manager = FrictionManager::Instance();
    ASSERT_NE(manager, nullptr);
    const Platform::FrictionPreset preset{"Test", {10.0f, 1.9f, 1.0f, 0.97f}};
    const FrictionManager::FrictionData data = manager->GenerateFrictionDataFromPreset(preset);
    ASSERT_TRUE(data.animationCurve);
    const Platform::AnimationCurve& curve = *data.animationCurve;
    ASSERT_EQ(curve.Length(), FrictionManager::CURVE_KEY_COUNT);

    struct Case
    {
        int key;
        float time;
    };
    for (const Case& c :
         {Case{0, 0.0f}, Case{5, 0.1f}, Case{10, 0.2f}, Case{11, 0.22f}, Case{12, 0.32f}, Case{19, 1.02f}})
    {
        EXPECT_NEAR(curve[c.key].time, c.time, 1.0e-5f) << c.key;
        // The value is compared at the key's stored time, not at the rounded c.time, so a rounding
        // difference in the slip cannot show up as a difference in friction.
        EXPECT_FLOAT_EQ(curve[c.key].value, manager->GetFrictionValue(curve[c.key].time, preset.coefficients)) << c.key;
    }
    EXPECT_EQ(curve[0].value, 0.0f);
    // Worked by hand for slip 0.1 with 10, 1.9, 1, 0.97: the stiffness product is 1, the curvature
    // term makes it 1 - 0.97 * (1 - atan 1) = 0.792, and sin(1.9 * atan 0.792) is about 0.956.
    // This checks the formula independently, where the loop above only compares the curve with
    // GetFrictionValue.
    EXPECT_NEAR(curve[5].value, 0.956f, 5.0e-4f);
    EXPECT_NEAR(curve.Evaluate(0.1f), 0.956f, 5.0e-4f);
    // The base value is the third coefficient, the peak of the formula, and not the highest
    // sampled key. The second preset, with 0.75 in that place, shows that it isn't a constant.
    EXPECT_EQ(data.frictionBaseValue, 1.0f);
    EXPECT_EQ(manager->GenerateFrictionDataFromPreset({"Half", {8.0f, 1.6f, 0.75f, 0.5f}}).frictionBaseValue, 0.75f);
}

TEST(FrictionManagerTest, LookupsGiveNothingThenTheFallbackThenTheTableAfterThreeSeconds)
{
    TestSupport::TestApp app;
    FrictionManager* manager = FrictionManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Before any frame the result is an empty FrictionData, so a caller has to test animationCurve
    // before using it. Generation 0 goes with this state.
    EXPECT_FALSE(manager->GetFrictionDataFromKey("Grippy").animationCurve) << "before the first frame";
    EXPECT_EQ(manager->Generation(), 0u);

    app.Step();
    // Kept so that the later switch to the table can be seen as a further rise. A holder of
    // friction data can compare generations to notice that the answers have changed.
    const std::uint64_t fallbackGeneration = manager->Generation();
    EXPECT_GT(fallbackGeneration, 0u);
    const float fallbackPeak = VehiclePresets::FallbackFrictionPreset()->Peak();
    EXPECT_FLOAT_EQ(manager->GetFrictionDataFromKey("Grippy").frictionBaseValue, fallbackPeak);
    EXPECT_TRUE(manager->GetFrictionDataFromKey("Grippy").animationCurve);

    // With the one frame already stepped this makes 141 frames of 0.02 s, just short of three
    // seconds, so even a name that the table will hold still gets the fallback.
    app.Step(140);  // 2.82 s
    EXPECT_FALSE(manager->HasTable());
    EXPECT_FLOAT_EQ(manager->GetFrictionDataFromKey("Mud").frictionBaseValue, fallbackPeak);

    // 161 frames are 3.22 s, past the three-second mark.
    app.Step(20);
    ASSERT_TRUE(manager->HasTable());
    EXPECT_GT(manager->Generation(), fallbackGeneration);
    // Both ground-detection presets contribute: the grippy one and the deforming one's mud.
    struct Case
    {
        const char* key;
        float peak;
    };
    // The peaks differ from one another, so a lookup that returned the wrong preset would fail.
    // The last key is in no preset: an unknown name gets the fallback even once the table exists.
    for (const Case& c : {Case{"Grippy", 1.0f}, Case{"Mud", 0.55f}, Case{"LooseDirt", 0.75f}, Case{"Slippery", 0.3f},
                          Case{"NoSuchPreset", fallbackPeak}})
    {
        const FrictionManager::FrictionData data = manager->GetFrictionDataFromKey(c.key);
        EXPECT_FLOAT_EQ(data.frictionBaseValue, c.peak) << c.key;
        EXPECT_TRUE(data.animationCurve) << c.key;
    }
}

TEST(FrictionManagerTest, ASceneGroundPresetLimitsTheTableAndTheLaterMapOfANameWins)
{
    TestSupport::TestApp app;
    // Two presets share a name and differ in their peak, 0.9 against 0.4, so the base value tells
    // which of them the table kept.
    auto first =
        std::make_shared<const Platform::FrictionPreset>(Platform::FrictionPreset{"Shared", {10, 1.9f, 0.9f, 0.9f}});
    auto second =
        std::make_shared<const Platform::FrictionPreset>(Platform::FrictionPreset{"Shared", {10, 1.9f, 0.4f, 0.9f}});
    auto ground = std::make_shared<Platform::GroundDetectionPreset>();
    ground->surfaceMaps.push_back(
        {"A", std::make_shared<const Platform::SurfacePreset>(Platform::SurfacePreset{"A", first}), {0}});
    ground->surfaceMaps.push_back(
        {"B", std::make_shared<const Platform::SurfacePreset>(Platform::SurfacePreset{"B", second}), {1}});
    FrictionManager* manager = FrictionManager::Instance();
    // Both presets are set before the first step, so they are in place by the time the table is
    // built.
    manager->SetGroundDetectionPreset(ground);
    manager->SetFallbackFrictionPreset(
        std::make_shared<const Platform::FrictionPreset>(Platform::FrictionPreset{"Own", {5, 1.5f, 0.2f, 0.5f}}));
    // 151 frames of 0.02 s are 3.02 s, just enough for the table.
    app.Step(1 + 150);
    ASSERT_TRUE(manager->HasTable());
    EXPECT_FLOAT_EQ(manager->GetFrictionDataFromKey("Shared").frictionBaseValue, 0.4f);
    // Grippy is a shipped name, but the scene's own ground preset has no map for it. The answer is
    // therefore the peak of the fallback set above, 0.2, and not the shipped 1.0.
    EXPECT_FLOAT_EQ(manager->GetFrictionDataFromKey("Grippy").frictionBaseValue, 0.2f) << "not in this table";
}

TEST(VehiclePresetsTest, TheShippedPresetsRegisterAtThePathsTheTuningNames)
{
    TestSupport::TestApp app;
    VehiclePresets::Register();
    const std::shared_ptr<AssetsConfig> config = AssetsConfig::Instance();
    ASSERT_TRUE(config);
    const auto grippy = config->AllGrippyPreset();
    const auto deforming = config->SurfaceDeformationPreset();
    ASSERT_TRUE(grippy);
    ASSERT_TRUE(deforming);
    // Fatal, because the next line dereferences the map.
    ASSERT_NE(grippy->FallbackMap(), nullptr);
    EXPECT_EQ(grippy->FallbackMap()->surfacePreset->frictionPreset->name, "Grippy");
    // Terrain layers 0 and 1 are the stage builder's grass and track.
    for (int32_t layer : {0, 1})
    {
        const auto& map = grippy->surfaceMaps[static_cast<std::size_t>(grippy->MapOfTexture(layer))];
        EXPECT_EQ(map.surfacePreset->frictionPreset->name, "Grippy") << layer;
    }
    // The same terrain layer 1 that is grippy in the other preset is mud in this one: the ground
    // preset decides what a layer means.
    const auto& mud = deforming->surfaceMaps[static_cast<std::size_t>(deforming->MapOfTexture(1))];
    EXPECT_EQ(mud.surfacePreset->frictionPreset->name, "Mud");
    ASSERT_TRUE(VehiclePresets::FallbackFrictionPreset());
    EXPECT_EQ(VehiclePresets::FallbackFrictionPreset()->name, "Fallback");
}

// One document mixes good and bad entries, so each expectation below shows whether a fault drops
// its entry, leaves a default or leaves a null reference. A bad entry never costs its neighbours.
TEST(VehiclePresetsTest, ReadingKeepsWhatIsSoundAndDropsTheRest)
{
    const auto presets = VehiclePresets::FromJson(R"({
        "fallbackFrictionPreset": "Missing",
        "frictionPresets": [
            {"name": "A", "coefficients": [1, 2, 3, 4]},
            {"name": "B", "coefficients": [1, 2, 3]},
            {"coefficients": [1, 2, 3, 4]},
            {"name": "A", "coefficients": [5, 1.5, 0.5, 0.1]},
            7
        ],
        "surfacePresets": [{"name": "S", "frictionPreset": "A"}, {"name": "T", "frictionPreset": "Nope"}],
        "groundDetectionPresets": [
            {"name": "NoPath", "surfaceMaps": []},
            {"resourcePath": "P", "fallbackSurfaceMap": 1,
             "surfaceMaps": [{"name": "x", "surfacePreset": "S", "terrainTextures": [0, "1", 2.5, 3]},
                             {"name": "y", "surfacePreset": "Z"}]}
        ]
    })");
    ASSERT_TRUE(presets);
    // Five entries leave two presets: the nameless one and the number are dropped, and the second
    // "A" replaces the first in its place, so index 0 holds the later coefficients. "B" stays, but
    // its three numbers are ignored in favour of the default four.
    ASSERT_EQ(presets->frictionPresets.size(), 2u);
    EXPECT_EQ(presets->frictionPresets[0]->coefficients, glm::vec4(5.0f, 1.5f, 0.5f, 0.1f));
    EXPECT_EQ(presets->frictionPresets[1]->coefficients, Platform::FrictionPreset{}.coefficients);
    ASSERT_EQ(presets->surfacePresets.size(), 2u);
    EXPECT_EQ(presets->surfacePresets[0]->frictionPreset, presets->frictionPresets[0]);
    // A surface that names an unknown friction preset is kept with a null reference, so users of a
    // surface preset must expect null there.
    EXPECT_EQ(presets->surfacePresets[1]->frictionPreset, nullptr);
    ASSERT_EQ(presets->groundDetectionPresets.size(), 1u);
    const Platform::GroundDetectionPreset& ground = *presets->groundDetectionPresets[0].preset;
    EXPECT_EQ(ground.fallbackSurfaceMap, 1);
    // Only whole numbers are taken as layer indices: the string "1" and 2.5 are skipped, and 0 and
    // 3 keep their order.
    EXPECT_EQ(ground.surfaceMaps[0].terrainTextures, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(ground.surfaceMaps[1].surfacePreset, nullptr);
    EXPECT_EQ(presets->fallbackFrictionPreset, nullptr);

    // Text that is empty, malformed or valid JSON with something other than an object at the top
    // gives a null result, not an empty set of presets.
    for (const char* text : {"", "[]", "{", "null", "\"text\""})
    {
        EXPECT_FALSE(VehiclePresets::FromJson(text)) << text;
    }
}

}
