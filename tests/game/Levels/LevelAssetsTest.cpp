/*
 * Checks that the shipped level assets fit together and that the parsers of level and theme texts
 * accept and refuse the right input. The first test registers the real assets and reads them
 * through LevelDataManager, so editing an asset can make it fail. The others hand short JSON texts
 * straight to ParseLevel and ParseTheme and start no app.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "game/Levels/LevelAssets.h"
#include "game/Levels/LevelDataManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

TEST(LevelAssetsTest, TheShippedLevelsMatchTheBackEndsLevelsAndNameTheirScenes)
{
    TestSupport::TestApp app;
    LevelAssets::Register();
    auto* data = Platform::SceneObject::Create("LevelData")->AddComponent<LevelDataManager>();
    data->PopulateFromAssets();

    const std::vector<std::shared_ptr<ProjectLevel>> levels = data->GetLevels();
    // A wrong count stops the test here, as the totals after the loop are worked out for three
    // levels.
    ASSERT_EQ(levels.size(), 3u);
    int unlocked = 0;
    int deforming = 0;
    std::set<std::string> themes;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        // Client ids count from 1 while the list counts from 0, so the levels must also come in
        // the order of their ids.
        const std::string id = std::to_string(i + 1);
        SCOPED_TRACE("level " + id);
        EXPECT_EQ(levels[i]->clientID, id);
        // A stage of 300-800 m on the base tank, with each upgrade worth a few more metres of slope.
        EXPECT_GE(levels[i]->baseFuel, 15.0f);
        EXPECT_LE(levels[i]->baseFuel, 30.0f);
        EXPECT_GT(levels[i]->fuelPerLevel, 0.0f);

        const std::shared_ptr<StagesScriptable> stages = data->GetLevelStages(id);
        ASSERT_NE(stages, nullptr);
        // A fatal check, because the loop below indexes five entries.
        ASSERT_EQ(stages->stageScenes.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
        {
            // For the second level and k = 2 the name is "Level2Stage3".
            EXPECT_EQ(stages->stageScenes[k].GetName(), "Level" + id + "Stage" + std::to_string(k + 1));
        }
        EXPECT_EQ(stages->occlusionCullingScene.GetName(), "Level" + id + "Lighting");

        const std::shared_ptr<LevelThemeSO> theme = data->GetLevelScriptableFromId(id)->theme;
        ASSERT_NE(theme, nullptr);
        // A set drops duplicates, so a size of 3 after the loop means that no two levels share a
        // theme.
        themes.insert(theme->name);
        EXPECT_FALSE(theme->displayIcon.empty());
        EXPECT_EQ(theme->localisedKey, "Theme." + theme->name);
        unlocked += theme->unlockedByDefault ? 1 : 0;
        deforming += theme->surfaceDeformationEnabled ? 1 : 0;
    }
    EXPECT_TRUE(data->GetLevelScriptableFromId("1")->theme->unlockedByDefault);
    // Together with the line above, a count of one means that the other two levels start locked.
    EXPECT_EQ(unlocked, 1);
    EXPECT_GE(deforming, 1);
    EXPECT_EQ(themes.size(), 3u);
    // One past the last id: an unknown level answers null from both look-ups.
    EXPECT_EQ(data->GetLevelStages("4"), nullptr);
    EXPECT_EQ(data->GetLevelScriptableFromId("4"), nullptr);

    // Every theme's name has an English text.
    const std::optional<std::string> english = Platform::Resources::LoadText("Configs/Localisation/Localisation_en");
    ASSERT_TRUE(english.has_value());
    const Dynamic table = QVServer::JSON::JsonDecode(*english);
    // The table nests as the key reads: "Theme." plus the name is found under text, then Theme,
    // then the name.
    for (const std::string& theme : themes)
    {
        EXPECT_FALSE(table["text"]["Theme"][theme].AsString().empty()) << theme;
    }
}

TEST(LevelAssetsTest, LevelTextsThatCannotMakeALevelGiveNone)
{
    struct Case
    {
        const char* text;
        bool parses;
    };
    // The refused texts are in turn empty, not JSON, an array instead of an object, without a
    // level, with a level that is no object, and with a level that has no client_id. The last row
    // shows that a client_id alone is enough.
    const Case cases[] = {
        {"", false},
        {"not json", false},
        {"[1, 2]", false},
        {R"({"stageScenes": ["A"]})", false},
        {R"({"level": "1"})", false},
        {R"({"level": {"base_fuel": 20}})", false},
        {R"({"level": {"client_id": "7"}})", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LevelAssets::ParseLevel(c.text).has_value(), c.parses) << c.text;
    }
}

TEST(LevelAssetsTest, ALevelTextKeepsItsSceneNamesAndDefaultsItsFuel)
{
    const std::optional<LevelAssetFile> file = LevelAssets::ParseLevel(
        R"({"level": {"client_id": "7", "fuel_per_upgrade": 4.5}, "theme": "Levels/Themes/Dunes",)"
        R"( "stageScenes": ["S1", 2, "S2", null], "occlusionCullingScene": "Light"})");
    ASSERT_TRUE(file.has_value());
    // The text gives no base_fuel, so the default stands, while its fuel_per_upgrade is read into
    // fuelPerLevel.
    EXPECT_FLOAT_EQ(file->level->baseFuel, ProjectLevel::DEFAULT_BASE_FUEL);
    EXPECT_FLOAT_EQ(file->level->fuelPerLevel, 4.5f);
    EXPECT_EQ(file->themePath, "Levels/Themes/Dunes");
    // The stages take their client id from the level object, as the text names it nowhere else.
    EXPECT_EQ(file->stages->clientId, "7");
    // The 2 and the null are not strings and are dropped, so "S2" moves up from index 2 to index
    // 1.
    ASSERT_EQ(file->stages->stageScenes.size(), 2u);
    EXPECT_EQ(file->stages->stageScenes[1].GetName(), "S2");
    EXPECT_TRUE(file->stages->occlusionCullingScene.Exists());

    const std::optional<LevelAssetFile> bare = LevelAssets::ParseLevel(R"({"level": {"client_id": "8"}})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_FLOAT_EQ(bare->level->fuelPerLevel, ProjectLevel::DEFAULT_FUEL_PER_LEVEL);
    // Without stageScenes the stages object still exists, with an empty list and no lighting
    // scene.
    EXPECT_TRUE(bare->stages->stageScenes.empty());
    EXPECT_FALSE(bare->stages->occlusionCullingScene.Exists());
}

TEST(LevelAssetsTest, AThemeTextKeepsItsDefaultsForMissingOrMistypedFields)
{
    // Valid JSON that is not an object gives no theme at all, unlike a single bad field.
    EXPECT_EQ(LevelAssets::ParseTheme("T", "[]"), nullptr);
    const std::shared_ptr<LevelThemeSO> theme =
        LevelAssets::ParseTheme("Dunes", R"({"unlockedByDefault": "yes", "surfaceDeformationEnabled": true,)"
                                         R"( "localisedKey": 5, "displayIcon": "Sprites/Dunes"})");
    ASSERT_NE(theme, nullptr);
    // The name is the first argument; the text does not hold one.
    EXPECT_EQ(theme->name, "Dunes");
    // "yes" is a string and not a boolean, so the flag stays false. The 5 given as a key is
    // dropped likewise, and the two well-typed fields are still read.
    EXPECT_FALSE(theme->unlockedByDefault);
    EXPECT_TRUE(theme->surfaceDeformationEnabled);
    EXPECT_TRUE(theme->localisedKey.empty());
    EXPECT_EQ(theme->displayIcon, "Sprites/Dunes");
}

}
