/*
 * Loads the settings document shipped as the default asset and holds it to the rules the game
 * relies on. The tests look at it from several sides: which blocks exist, whether the values fit
 * together, whether each written key survives parsing, whether the binary cache form gives the
 * same document back, and how the component hands it out. The fixture keeps an application alive
 * for the length of a test, because GameSettingsScriptable::Load returns nothing without one. The
 * last test builds its own application over a temporary folder to feed the loader missing and
 * malformed assets.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/ServerObjects/ObjectBinary.h"
#include "core/Debugging/PlatformLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettingsInterface.h"
#include "records/GameSettings/GameSettingsScriptable.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsScriptable;
using QVGameSettings::Interface::GameSettingsInterface;

const std::string DEFAULT_PATH(GameSettingsScriptable::DEFAULT_RESOURCE_PATH);

class DefaultGameSettingsAssetTest : public ::testing::Test
{
protected:
    // Returns null after recording a failure when the asset does not load; the caller then has to
    // stop by itself. EXPECT is used because GoogleTest's fatal ASSERT returns from the function
    // and works only where the return type is void. The settings are shared, so they stay valid
    // after the local asset pointer is gone.
    std::shared_ptr<GameSettings> LoadDefault()
    {
        const std::shared_ptr<GameSettingsScriptable> asset = GameSettingsScriptable::Load(DEFAULT_PATH);
        EXPECT_NE(asset, nullptr);
        return asset ? asset->gameSettings : nullptr;
    }

    TestSupport::TestApp m_app;
};

TEST_F(DefaultGameSettingsAssetTest, EveryBlockTheGameReadsIsPresent)
{
    const std::shared_ptr<GameSettings> loaded = LoadDefault();
    ASSERT_NE(loaded, nullptr);
    const GameSettings& s = *loaded;
    EXPECT_EQ(s.gameID, GameSettings::GAME_ID);
    EXPECT_EQ(s.objectID, GameSettings::OBJECT_ID);
    EXPECT_EQ(s.objectType, GameSettings::OBJECT_TYPE);

    // Nested blocks are tested through their parent first, so a missing parent turns up as failed
    // rows and not as a null dereference. With gorsedaleSettings absent, for example, it and its
    // three children are all false and all four names are reported in one run.
    const std::vector<std::pair<const char*, bool>> present = {
        {"gdpr", s.gdpr != nullptr},
        {"ratingsSettings", s.ratingsSettings != nullptr},
        {"links", s.links != nullptr},
        {"loadGameSettings", s.loadGameSettings != nullptr},
        {"gorsedaleSettings", s.gorsedaleSettings != nullptr},
        {"economySettings", s.gorsedaleSettings && s.gorsedaleSettings->economySettings},
        {"lastChanceSettings", s.gorsedaleSettings && s.gorsedaleSettings->lastChanceSettings},
        {"steeringWheelSettings", s.gorsedaleSettings && s.gorsedaleSettings->steeringWheelSettings},
        {"upgrades", s.upgrades != nullptr},
        {"engineSettings", s.upgrades && s.upgrades->engineSettings},
        {"fuelSettings", s.upgrades && s.upgrades->fuelSettings},
        {"offlineUpgradeSettings", s.upgrades && s.upgrades->offlineUpgradeSettings},
        {"gameplaySettings", s.gameplaySettings != nullptr},
        {"cosmeticSettings", s.gameplaySettings && s.gameplaySettings->cosmeticSettings},
        {"progressRewardSettings", s.gameplaySettings && s.gameplaySettings->progressRewardSettings},
        {"adSettings", s.adSettings != nullptr},
        {"interstitialLocationSettings", s.adSettings && !s.adSettings->interstitialLocationSettings.empty()},
        {"rewardAdBlockerSettings", s.adSettings && s.adSettings->rewardAdBlockerSettings},
        {"adPlacementProviderWaterfall", s.adPlacementProviderWaterfall != nullptr},
        {"offlineEarningsVideoRewardButton", s.offlineEarningsVideoRewardButton != nullptr},
        {"youEarnedVideoRewardButtons", s.youEarnedVideoRewardButtons != nullptr},
        {"projectPushNotificationSettings",
         s.projectPushNotificationSettings && s.projectPushNotificationSettings->maxOfflineEarnings},
        {"pushNotificationInfos", !s.pushNotificationInfos.empty()},
        {"mutationHistorySettings", s.mutationHistorySettings != nullptr},
        {"crossPromotionGlobalSettings", s.crossPromotionSettings != nullptr},
    };
    for (const auto& [block, isPresent] : present)
    {
        EXPECT_TRUE(isPresent) << block;
    }
    // Blocks whose presence alone switches a service on stay out of the offline document: no
    // event stream to an address nobody configured, no connection demand while offline.
    EXPECT_EQ(s.firehoseSettings, nullptr);
    EXPECT_EQ(s.forceConnectionSettings, nullptr);

    // One asset per application.
    EXPECT_EQ(GameSettingsScriptable::Load(DEFAULT_PATH)->gameSettings, loaded);
}

// The offline document is content: these are the rules that make it a game rather than a list of
// numbers, each a mistake that would otherwise only show in play.
TEST_F(DefaultGameSettingsAssetTest, TheValuesMakeAPlayableGame)
{
    const std::shared_ptr<GameSettings> loaded = LoadDefault();
    ASSERT_TRUE(loaded && loaded->upgrades && loaded->gorsedaleSettings && loaded->adSettings);
    const GameSettings& s = *loaded;
    const auto& economy = *s.gorsedaleSettings->economySettings;

    using Ladder = GameSettings::UpgradeSettings;
    // The three upgrades share one type and so one set of rules. A price marked exponential needs
    // a growth above 1.0, since a factor of exactly 1.0 would leave it flat, while a price that is
    // not needs just a positive step: an increaseValue of 1.0 fails the first and passes the
    // second.
    for (const auto& [name, ladder] :
         std::vector<std::pair<const char*, std::shared_ptr<Ladder>>>{{"engine", s.upgrades->engineSettings},
                                                                      {"fuel", s.upgrades->fuelSettings},
                                                                      {"offline_earnings",
                                                                       s.upgrades->offlineUpgradeSettings}})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ladder && ladder->cost && ladder->value && ladder->levelCapSettings);
        EXPECT_TRUE(ladder->upgradeName && ladder->costFormat && ladder->benefitFormat);
        // Prices climb, benefits climb, and the first step is within reach of a few stages.
        EXPECT_TRUE(ladder->cost->exponential ? ladder->cost->increaseValue > 1.0f
                                              : ladder->cost->increaseValue > 0.0f);
        EXPECT_GT(ladder->value->increaseValue, 0.0f);
        EXPECT_GT(ladder->cost->initialValue, 0);
        // Ties the first price to income: with a baseEarnings of 100, a first step of 300 passes
        // and 301 fails.
        EXPECT_LE(ladder->cost->initialValue, 3 * economy.baseEarnings);
        EXPECT_TRUE(ladder->levelCapSettings->isCapped);
        EXPECT_GT(ladder->levelCapSettings->maxLevel, 0);
        EXPECT_GE(ladder->order, 0);
    }
    const auto& offline = *s.upgrades->offlineUpgradeSettings;
    EXPECT_GT(offline.minTimeAway, 0);
    EXPECT_LT(offline.minTimeAway, offline.maxTimeAway);
    // The maximum-earnings notification fires when earnings stop growing.
    EXPECT_EQ(s.projectPushNotificationSettings->maxOfflineEarnings->timeInMilliSeconds, offline.maxTimeAway);

    // Interstitials only at the game's own locations, and the only usable provider in every list.
    const std::set<std::string> locations = {"GameWon", "GameLost", "BeforeResults", "CarFlipped", "FuelDeclined"};
    for (const auto& location : s.adSettings->interstitialLocationSettings)
    {
        ASSERT_TRUE(location && location->location);
        EXPECT_EQ(locations.count(*location->location), 1u) << *location->location;
    }
    for (const auto* list : {&s.adPlacementProviderWaterfall->interstitial, &s.adPlacementProviderWaterfall->reward,
                             &s.adPlacementProviderWaterfall->banner})
    {
        // Whole-list equality: an empty list or a second provider fails too.
        EXPECT_EQ(*list, std::vector<std::string>{"Mopub"});
    }
    EXPECT_GT(s.adSettings->firstTimeInterstitialStartDelay, s.adSettings->interstitialStartDelay);

    // The two earnings screens count ignored doubles apart.
    ASSERT_TRUE(s.offlineEarningsVideoRewardButton->earningsType && s.youEarnedVideoRewardButtons->earningsType);
    EXPECT_NE(*s.offlineEarningsVideoRewardButton->earningsType, *s.youEarnedVideoRewardButtons->earningsType);

    const auto& order = s.gameplaySettings->cosmeticSettings->cosmeticUnlockOrder;
    EXPECT_FALSE(order.empty());
    // A set drops repeats, so the sizes differ when an id occurs twice: a, b, a has three entries
    // but a set of two.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size()) << "an id repeats";
    const auto& progress = *s.gameplaySettings->progressRewardSettings;
    EXPECT_TRUE(progress.isEnabled);
    EXPECT_GT(progress.progressTowardsRewardDefault, 0);

    const auto& lastChance = *s.gorsedaleSettings->lastChanceSettings;
    EXPECT_GT(lastChance.recoverTimer, lastChance.timeBeforeNoThanksShown);
    EXPECT_GE(lastChance.displayAfterPercentageDistance, 0);
    EXPECT_LE(lastChance.displayAfterPercentageDistance, 100);

    for (const auto& info : s.pushNotificationInfos)
    {
        ASSERT_NE(info, nullptr);
        EXPECT_GT(info->timeInMilliSeconds, 0);
        EXPECT_TRUE(info->title && info->message);
    }
    ASSERT_TRUE(s.gdpr->privacyPolicyLink);
    EXPECT_EQ(s.gdpr->privacyPolicyLink->rfind("https://", 0), 0u);
}

double NumberOf(const Dynamic& value)
{
    return value.AsDouble();
}

// Every key written in the asset is one the document maps (a misspelt key would silently keep
// the default), and its value reads back as written.
void ExpectHonoured(const Dynamic& written, const Dynamic& read, const std::string& path)
{
    // Walks the written side, so the check runs one way: keys the document has and the asset
    // leaves out are not looked at. A fatal assertion ends the current call alone; the caller goes
    // on with its next key or element, so one run can report several mistakes.
    if (const Dynamic::Table* table = written.AsTable())
    {
        const Dynamic::Table* readTable = read.AsTable();
        ASSERT_NE(readTable, nullptr) << path;
        for (const auto& [key, value] : *table)
        {
            const Dynamic* readValue = readTable->Find(key);
            ASSERT_NE(readValue, nullptr) << path << "." << key << " is not a key of the document";
            ExpectHonoured(value, *readValue, path + "." + std::string(key));
        }
    }
    else if (const Dynamic::List* list = written.AsList())
    {
        const Dynamic::List* readList = read.AsList();
        ASSERT_NE(readList, nullptr) << path;
        ASSERT_EQ(readList->size(), list->size()) << path;
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            ExpectHonoured((*list)[i], (*readList)[i], path + "[" + std::to_string(i) + "]");
        }
    }
    else if (written.IsNumber())
    {
        ASSERT_TRUE(read.IsNumber()) << path;
        // The tolerance scales with the value, leaving room for fields stored as float: 0.1
        // becomes about 0.1000000015, well inside the allowed 0.0000001. For a written 0 the
        // tolerance is 0, so it has to read back exactly.
        EXPECT_NEAR(NumberOf(read), NumberOf(written), std::fabs(NumberOf(written)) * 1e-6) << path;
    }
    else
    {
        EXPECT_EQ(read, written) << path;
    }
}

TEST_F(DefaultGameSettingsAssetTest, EveryKeyOfTheAssetIsReadAsWritten)
{
    // The raw text is read apart from the loader, because keys the loader does not map would be
    // missing from the parsed document.
    const std::optional<std::string> text = Platform::Resources::LoadText(DEFAULT_PATH);
    ASSERT_TRUE(text.has_value());
    const Dynamic written = QVServer::JSON::JsonDecode(*text);
    const std::shared_ptr<GameSettings> loaded = LoadDefault();
    ASSERT_NE(loaded, nullptr);
    // false asks for the whole document rather than the uploadable keys, which would leave gaps
    // that look like misspelt keys.
    ExpectHonoured(written, Dynamic(loaded->GenerateHashTable(false)), "document");
}

TEST_F(DefaultGameSettingsAssetTest, TheDocumentSurvivesTheCacheFileEncoding)
{
    const std::shared_ptr<GameSettings> loaded = LoadDefault();
    ASSERT_NE(loaded, nullptr);
    QVServer::Server::ObjectWriter writer;
    loaded->WriteBinaryBody(writer);

    GameSettings restored;
    QVServer::Server::ObjectReader reader(writer.Bytes());
    restored.ReadBinaryBody(reader);
    // Nothing left over means the reader consumed as many bytes as the writer produced; a field
    // written but not read back would show here.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(restored.GenerateHashTable(false), loaded->GenerateHashTable(false));
    // Absent blocks stay absent rather than coming back as default blocks.
    EXPECT_EQ(restored.firehoseSettings, nullptr);
    EXPECT_EQ(restored.gameplaySettings->prizeBoxSettings, nullptr);
    EXPECT_EQ(restored.upgrades->engineSettings->decaySettings, nullptr);
    EXPECT_TRUE(restored.IsNewer(nullptr));
}

TEST_F(DefaultGameSettingsAssetTest, TheInterfaceHandsOverTheAssetsDocumentOrNothing)
{
    GameSettingsInterface* component =
        Platform::SceneObject::Create("GameSettingsInterface")->AddComponent<GameSettingsInterface>();
    EXPECT_EQ(component->GetGameSettings(), nullptr);
    const std::shared_ptr<GameSettingsScriptable> asset = GameSettingsScriptable::Load(DEFAULT_PATH);
    component->SetGameSettingsScriptable(asset);
    // Compares pointers: the component passes on the asset's own document, not a copy.
    EXPECT_EQ(component->GetGameSettings(), asset->gameSettings);
}

TEST(GameSettingsScriptableTest, AMissingOrMalformedAssetGivesNothing)
{
    TestSupport::TempDirectory assets("qv-settings-assets");
    // The folder has to exist first, as an output file stream creates files but no directories.
    // Each temporary stream below is closed at the end of its statement, so the files are complete
    // before any load.
    std::filesystem::create_directories(assets.Path() / "Configs");
    // Well-formed JSON, but the root is a list where a table is needed.
    std::ofstream(assets.Path() / "Configs" / "List.json") << R"([{"gameID": "gorsedale"}])";
    std::ofstream(assets.Path() / "Configs" / "Torn.json") << R"({"gameID": "gorse)";
    // Few blocks are enough: the empty adSettings gives a block, and the upgrades left out stay
    // null.
    std::ofstream(assets.Path() / "Configs" / "Small.json") << R"({"gameID": "gorsedale", "adSettings": {}})";

    std::vector<std::string> lines;
    // The sink writes into the local lines, so the previous one has to be restored before lines
    // goes out of scope.
    const QVCore::Debugging::PlatformLogSink previous =
        QVCore::Debugging::SetPlatformLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    {
        Platform::ApplicationConfig config;
        config.assetsDir = assets.Path();
        // Lives in this inner block so that it is gone before the last load, which has to run
        // without an application.
        TestSupport::TestApp app(std::move(config));
        // Load takes the path without the .json ending that the files carry.
        EXPECT_EQ(GameSettingsScriptable::Load("Configs/Missing"), nullptr);
        EXPECT_EQ(GameSettingsScriptable::Load("Configs/List"), nullptr);
        EXPECT_EQ(GameSettingsScriptable::Load("Configs/Torn"), nullptr);
        const std::shared_ptr<GameSettingsScriptable> small = GameSettingsScriptable::Load("Configs/Small");
        ASSERT_NE(small, nullptr);
        EXPECT_NE(small->gameSettings->adSettings, nullptr);
        EXPECT_EQ(small->gameSettings->upgrades, nullptr);
    }
    QVCore::Debugging::SetPlatformLogSink(previous);
    // The two faulty assets are logged; a missing one is simply absent.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(GameSettingsScriptable::Load(DEFAULT_PATH), nullptr) << "no application, no asset";
}

}
