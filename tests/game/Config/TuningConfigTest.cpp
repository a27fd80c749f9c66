/*
 * Checks where the game's tuning values come from: a local JSON asset found by its type, and a
 * remote settings block that overrides three of them. TuningFixture gives each test its own asset
 * directory; a test writes its files, boots an application on that directory and, where needed,
 * installs a remote document. The getters are then compared with the plain fields, which show the
 * local values untouched. The last test boots on the shipped assets instead and checks that they
 * are complete and agree with the English text table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/JSON.h"
#include "core/Zazoruze.h"
#include "game/Config/AssetsConfig.h"
#include "game/Config/GameplayConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "records/GameSettings/GameSettingsScriptable.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsManager;

// An app on its own resource root, with the remote settings document a test puts in force.
class TuningFixture : public ::testing::Test
{
protected:
    // Any earlier app must be gone first: make_unique builds the new one before the assignment
    // drops the old, so a test that boots repeatedly calls TearDown in between.
    void Boot()
    {
        Platform::ApplicationConfig config;
        config.assetsDir = m_assets.Path();
        m_app = std::make_unique<TestSupport::TestApp>(config);
    }

    // The path is relative to the asset root and includes the extension. Parent directories are
    // made as needed, and the temporary stream closes at the end of its statement, so the file is
    // complete on return.
    void WriteAsset(const std::string& path, const std::string& json)
    {
        const std::filesystem::path file = m_assets.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // The document must parse, since the result of FromJson is used without a check. The manager
    // is given a pointer to m_source, which is why the source is a member and not a local.
    void InstallSettings(const std::string& document)
    {
        m_source.document = QVGameSettings::GameSettings::GameSettingsScriptable::FromJson(document)->gameSettings;
        m_settings = std::make_shared<GameSettingsManager>();
        m_settings->Initialise(&m_source);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
    }

    // Also called by hand at the end of each round in the table test, so GoogleTest's own call may
    // find both pointers empty; resetting them again does nothing. The app goes before the
    // settings.
    void TearDown() override
    {
        m_app.reset();
        m_settings.reset();
    }

    // Declared first and so destroyed last, after the app that reads from it. It outlives each
    // Boot, so an asset written once serves every round of a test.
    TestSupport::TempDirectory m_assets{"qv-tuning-test"};
    std::unique_ptr<TestSupport::TestApp> m_app;
    SettingsTest::DocumentSource m_source;
    std::shared_ptr<GameSettingsManager> m_settings;
};

// Each value differs from the remote ones and from zero or false, so a result shows at once which
// side it came from.
constexpr const char* LOCAL_TUNING = R"({"assetType": "GameplayConfig", "pullDownStrength": 0.004,
    "vehicleCenterOfMassHeight": 0.8, "showDistanceRemainingUI": true})";

// Presence of the block decides, not presence of the key. With an empty block the pull-down
// strength reads 0 and not the local 0.004, and the distance text is off although the local file
// turns it on.
TEST_F(TuningFixture, RemoteBlockOverridesTheThreeValuesWheneverItIsPresent)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> document;
        // Whether GetGSDSettings should find a block, which is the condition the three getters
        // turn on.
        bool block;
        float pullDown;
        float centreOfMass;
        bool showDistance;
    };
    const Case cases[] = {
        {"no document", std::nullopt, false, 0.004f, 0.8f, true},
        {"document without the game's block", R"({"gameID": "gorsedale"})", false, 0.004f, 0.8f, true},
        {"block with all three", R"({"gorsedaleSettings": {"pullDownStrength": 0.002,
            "vehicleCenterOfMassHeight": 0.45, "showDistanceRemainingUI": false}})",
         true, 0.002f, 0.45f, false},
        // A present block answers even for the keys it lacks.
        {"block with one key", R"({"gorsedaleSettings": {"pullDownStrength": 0.002}})", true, 0.002f, 0.0f, false},
        {"empty block", R"({"gorsedaleSettings": {}})", true, 0.0f, 0.0f, false},
    };
    WriteAsset("Config/GameplayConfig.json", LOCAL_TUNING);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Boot();
        // Without a document no settings manager is installed at all, which differs from
        // installing one whose document lacks the block.
        if (c.document)
        {
            InstallSettings(*c.document);
        }
        const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
        ASSERT_NE(config, nullptr);
        // The field itself keeps the asset's value in every case; the override happens in the
        // getter and is not written back.
        EXPECT_FLOAT_EQ(config->pullDownStrength, 0.004f);
        EXPECT_FLOAT_EQ(config->GetPullDownStrength(), c.pullDown);
        EXPECT_FLOAT_EQ(config->GetVehicleCenterOfMassHeight(), c.centreOfMass);
        EXPECT_EQ(config->GetShowDistanceText(), c.showDistance);
        EXPECT_EQ(GameplayConfig::GetGSDSettings() != nullptr, c.block);
        // Drops this round's app and settings so that the next case cannot read them.
        TearDown();
    }
}

TEST_F(TuningFixture, OverridesAreReadAtEveryCall)
{
    WriteAsset("Config/GameplayConfig.json", LOCAL_TUNING);
    Boot();
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    ASSERT_NE(config, nullptr);
    // Without a block the setter has nowhere to write.
    GameplayConfig::SetVehicleCenterOfMassHeight(2.0f);
    EXPECT_FLOAT_EQ(config->GetVehicleCenterOfMassHeight(), 0.8f);
    InstallSettings(R"({"gorsedaleSettings": {"vehicleCenterOfMassHeight": 0.45}})");
    EXPECT_FLOAT_EQ(config->GetVehicleCenterOfMassHeight(), 0.45f);
    GameplayConfig::SetVehicleCenterOfMassHeight(0.6f);
    EXPECT_FLOAT_EQ(config->GetVehicleCenterOfMassHeight(), 0.6f);
    // The setter wrote to the remote block; the local asset still holds 0.8.
    EXPECT_FLOAT_EQ(config->vehicleCenterOfMassHeight, 0.8f);
}

TEST_F(TuningFixture, TheFirstAssetOfTheTypeInPathOrderIsKept)
{
    // "Other" files and a differently typed one come first in path order and must be passed over.
    WriteAsset("Config/A_Assets.json", R"({"assetType": "AssetsConfig", "gameplayHints": ["A"]})");
    // Has no assetType. Were it taken by mistake, the pull-down strength below would read 9.
    WriteAsset("Config/B_Untyped.json", R"({"pullDownStrength": 9})");
    // The expected winner. Each candidate has its own respawnHeight, from 7 to 10, so the value
    // read back names the file it came from.
    WriteAsset("Config/C_Tuning.json", R"({"assetType": "GameplayConfig", "respawnHeight": 7})");
    WriteAsset("Config/D_Tuning.json", R"({"assetType": "GameplayConfig", "respawnHeight": 8})");
    WriteAsset("Config/Nested/A_Tuning.json", R"({"assetType": "GameplayConfig", "respawnHeight": 9})");
    WriteAsset("Configs/A_Tuning.json", R"({"assetType": "GameplayConfig", "respawnHeight": 10})");
    Boot();
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->respawnHeight, 7.0f);
    // Fields the file leaves out keep the constructor's defaults.
    EXPECT_FLOAT_EQ(config->respawnBackDist, 10.0f);
    EXPECT_FLOAT_EQ(config->pullDownStrength, 0.001f);
    // A second call gives the very same object, so the asset is loaded once and kept.
    EXPECT_EQ(GameplayConfig::Instance(), config);
    ASSERT_NE(AssetsConfig::Instance(), nullptr);
    // The search goes by type: the file passed over for GameplayConfig is the one AssetsConfig
    // finds.
    EXPECT_EQ(AssetsConfig::Instance()->gameplayHints, std::vector<std::string>{"A"});

    auto replacement = std::make_shared<GameplayConfig>();
    GameplayConfig::SetInstance(replacement);
    EXPECT_EQ(GameplayConfig::Instance(), replacement);
}

// A file that breaks off in the middle of its JSON counts as no asset at all, and the null result
// is not remembered.
TEST_F(TuningFixture, WithoutAnAssetInstanceIsNoneAndEveryReadTriesAgain)
{
    WriteAsset("Config/Broken.json", R"({"assetType": "GameplayConfig", )");
    Boot();
    EXPECT_EQ(GameplayConfig::Instance(), nullptr);
    EXPECT_EQ(AssetsConfig::Instance(), nullptr);
    // Registered after both failed reads, so finding it proves that the next call searches again.
    // It comes from a loader in code, with no file behind it.
    Platform::Resources::RegisterAsset<GameplayConfig>("Config/Late", [] {
        auto config = std::make_shared<GameplayConfig>();
        config->respawnHeight = 4.0f;
        return config;
    });
    ASSERT_NE(GameplayConfig::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameplayConfig::Instance()->respawnHeight, 4.0f);
}

// The shipped tuning: every field set, both presets named, and every hint a key of the English table.
TEST(ShippedTuningTest, ShippedAssetsAreCompleteAndTheirHintsAreLocalised)
{
    Platform::ApplicationConfig config;
    // The source tree's own assets, so this test fails when shipped data is edited into a bad
    // state.
    config.assetsDir = std::filesystem::path(QV_SOURCE_DIR) / "assets";
    TestSupport::TestApp app(config);
    const std::shared_ptr<GameplayConfig> tuning = GameplayConfig::Instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_GT(tuning->maxDistFromSpline, tuning->minDistFromSpline);
    EXPECT_GT(tuning->respawnHeight, 0.0f);
    EXPECT_GT(tuning->truckFlippedTimeOut, 0.0f);
    EXPECT_GT(tuning->fuelRewardOnRecover, 0.0f);
    // Bounded above by 1 and by the line before kept above 0, so recovering gives some fuel and at
    // most this much.
    EXPECT_LE(tuning->fuelRewardOnRecover, 1.0f);

    const std::shared_ptr<AssetsConfig> assets = AssetsConfig::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_FALSE(assets->allGrippyPreset.empty());
    EXPECT_FALSE(assets->surfaceDeformationPreset.empty());
    EXPECT_NE(assets->allGrippyPreset, assets->surfaceDeformationPreset);
    ASSERT_GE(assets->gameplayHints.size(), 6u);

    const std::optional<std::string> english = Platform::Resources::LoadText("Configs/Localisation/Localisation_en");
    ASSERT_TRUE(english.has_value());
    bool success = false;
    const Dynamic table = QVServer::JSON::JsonDecode(*english, success);
    ASSERT_TRUE(success);
    const Dynamic* text = table.AsTable()->Find("text");
    ASSERT_NE(text, nullptr);
    for (const std::string& key : assets->gameplayHints)
    {
        // A hint key is split at its first dot: the part before it names a group inside "text" and
        // the rest names the entry in that group.
        const std::size_t dot = key.find('.');
        ASSERT_NE(dot, std::string::npos) << key;
        const Dynamic* group = text->AsTable()->Find(key.substr(0, dot));
        // A missing group leads to a null entry, so the check below fails and names the key.
        const Dynamic* entry = group != nullptr ? group->AsTable()->Find(key.substr(dot + 1)) : nullptr;
        EXPECT_TRUE(entry != nullptr && entry->IsString()) << key;
    }

    // The presets resolve once their owner registers them.
    EXPECT_EQ(assets->AllGrippyPreset(), nullptr);
    auto preset = std::make_shared<Platform::GroundDetectionPreset>();
    // Registered under the very name the asset holds. The same assets object gave null a moment
    // ago, so that miss must not be kept either.
    Platform::Resources::RegisterAsset<Platform::GroundDetectionPreset>(assets->allGrippyPreset,
                                                                        [preset] { return preset; });
    EXPECT_EQ(assets->AllGrippyPreset(), preset);
}

}
