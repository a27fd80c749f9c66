/*
 * Pins down how a GameSettings document is read from JSON and when one document may replace
 * another. Most tests pass a literal through Parse, which decodes it into a table and reads that
 * into a fresh object, and then look at the fields. One test reads a second table into an object
 * that is already filled, and the last one lets a ServerCache choose between whole documents. The
 * expected defaults are written out as numbers here, so changing a default in a record's
 * constructor means changing these tests too.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "records/GameSettings/GameSettings.h"
#include "support/TestApp.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GDPR;

// Bad JSON is reported with EXPECT, since a gtest ASSERT cannot be used in a function that returns
// a value. The test then carries on with an empty table, so the later failures it causes are only
// a consequence of the first one, which prints the text.
std::shared_ptr<const Dynamic::Table> TableOf(const std::string& json)
{
    bool success = false;
    const Dynamic decoded = QVServer::JSON::JsonDecode(json, success);
    EXPECT_TRUE(success && decoded.IsTable()) << json;
    // The table is copied into its own allocation because decoded dies when this function returns.
    // AsTable is dereferenced only after IsTable has said yes.
    return std::make_shared<const Dynamic::Table>(decoded.IsTable() ? *decoded.AsTable() : Dynamic::Table());
}

// Each call builds a new object, so nothing read by one call can show up in the result of another.
std::shared_ptr<GameSettings> Parse(const std::string& json)
{
    auto settings = std::make_shared<GameSettings>();
    settings->ParseResponse(TableOf(json), true);
    return settings;
}

// Every block the constructor leaves out, by key.
std::vector<std::pair<const char*, bool>> AbsentBlocks(const GameSettings& s)
{
    // The key is the JSON name, which differs from the field name for analyticsSampling and
    // crossPromotionGlobalSettings. The gdpr and ratingsSettings blocks are left out because they
    // exist even in an empty document. The list is kept by hand: a new optional block is not
    // checked until it gets a row here.
    return {{"adPlacementProviderWaterfall", s.adPlacementProviderWaterfall == nullptr},
            {"adSettings", s.adSettings == nullptr},
            {"analyticsSampling", s.analitycsSamplingSettings == nullptr},
            {"crossPromotionGlobalSettings", s.crossPromotionSettings == nullptr},
            {"firehoseSettings", s.firehoseSettings == nullptr},
            {"forceConnectionSettings", s.forceConnectionSettings == nullptr},
            {"idfaSettings", s.idfaSettings == nullptr},
            {"tarnicSettings", s.tarnicSettings == nullptr},
            {"links", s.links == nullptr},
            {"mutationHistorySettings", s.mutationHistorySettings == nullptr},
            {"pushNotificationSettings", s.pushNotificationSettings == nullptr},
            {"webImageSettings", s.webImageSettings == nullptr},
            {"tenjinAttributionSettings", s.tenjinAttributionSettings == nullptr},
            {"xPromoSettings", s.xPromoSettings == nullptr},
            {"loadGameSettings", s.loadGameSettings == nullptr},
            {"gameplaySettings", s.gameplaySettings == nullptr},
            {"offlineEarningsVideoRewardButton", s.offlineEarningsVideoRewardButton == nullptr},
            {"youEarnedVideoRewardButtons", s.youEarnedVideoRewardButtons == nullptr},
            {"projectPushNotificationSettings", s.projectPushNotificationSettings == nullptr},
            {"upgrades", s.upgrades == nullptr},
            {"gorsedaleSettings", s.gorsedaleSettings == nullptr}};
}

TEST(GameSettingsDocumentTest, AbsentBlocksAreNullExceptConsentAndRatings)
{
    // Keys of other shapes and null values must not create a block either.
    for (const char* json : {"{}", R"({"adSettings": null, "upgrades": null, "unknownBlock": {"a": 1}})"})
    {
        // Both documents run through the same checks, so a failure needs the JSON text to tell
        // which one caused it.
        SCOPED_TRACE(json);
        const std::shared_ptr<GameSettings> settings = Parse(json);
        // The range-for keeps the returned vector alive for the whole loop. EXPECT inside it lets
        // one run name every block that was wrongly created, not just the first.
        for (const auto& [key, absent] : AbsentBlocks(*settings))
        {
            EXPECT_TRUE(absent) << key;
        }
        EXPECT_EQ(settings->abGroup, "default");
        EXPECT_FALSE(settings->gameID.has_value());
        EXPECT_TRUE(settings->pushNotificationInfos.empty());
        // ASSERT, because the lines below dereference the pointer and a null one would crash the
        // run instead of failing the test.
        ASSERT_NE(settings->gdpr, nullptr);
        EXPECT_EQ(settings->gdpr->euCountries, GDPR::DefaultEuCountries());
        EXPECT_EQ(settings->gdpr->showGDPRReminderEveryX, 2);
        EXPECT_FLOAT_EQ(settings->gdpr->interstitialGlobalCoolDownNoConsentMultiplier, 1.0f);
        EXPECT_FALSE(settings->gdpr->privacyPolicyLink.has_value());
        ASSERT_NE(settings->ratingsSettings, nullptr);
        EXPECT_FALSE(settings->ratingsSettings->enabled);
        EXPECT_TRUE(settings->ratingsSettings->native);
        EXPECT_EQ(settings->ratingsSettings->ratingReviewThreshold, 4);
        EXPECT_EQ(settings->ratingsSettings->showAfterXGames, 2);
        // adSettings is null here, so the getter has to answer 0 without the block that would hold
        // the value.
        EXPECT_EQ(settings->GetInterstitialGlobalCoolDown(), 0);
    }
    const std::vector<std::string>& countries = GDPR::DefaultEuCountries();
    // Guards the accesses below, since front() and back() on an empty vector are undefined. The
    // three entries then pin the order as well as the content: GB is first, DE eleventh and AT
    // last.
    ASSERT_EQ(countries.size(), 29u);
    EXPECT_EQ(countries.front(), "GB");
    EXPECT_EQ(countries[10], "DE");
    EXPECT_EQ(countries.back(), "AT");
}

// A present but empty block is made with its own constructor values, and a nested block inside it
// stays absent until named.
TEST(GameSettingsDocumentTest, EmptyBlocksTakeTheirConstructorDefaults)
{
    // Each check is a function returning void, so an ASSERT that fails in it leaves only that
    // check. The loop at the end still runs the remaining cases.
    struct Case
    {
        const char* json;
        std::function<void(const GameSettings&)> check;
    };
    const std::vector<Case> cases = {
        {R"({"adSettings": {}})",
         [](const GameSettings& s) {
             ASSERT_NE(s.adSettings, nullptr);
             EXPECT_TRUE(s.adSettings->regularBannersEnabled);
             EXPECT_FALSE(s.adSettings->rectangularBannersEnabled);
             EXPECT_EQ(s.adSettings->interstitialGlobalCoolDown, 0);
             EXPECT_TRUE(s.adSettings->interstitialLocationSettings.empty());
             EXPECT_EQ(s.adSettings->rewardAdBlockerSettings, nullptr);
         }},
        {R"({"adSettings": {"interstitialLocationSettings": [{}, null], "rewardAdBlockerSettings": {}}})",
         [](const GameSettings& s) {
             // The array holds an empty object and a null, and both become entries: the null is
             // neither dropped nor stored as a null pointer. Code that walks this list can
             // therefore dereference each entry read this way.
             ASSERT_EQ(s.adSettings->interstitialLocationSettings.size(), 2u);
             for (const auto& location : s.adSettings->interstitialLocationSettings)
             {
                 ASSERT_NE(location, nullptr);
                 EXPECT_FALSE(location->canShow);
                 EXPECT_FALSE(location->location.has_value());
             }
             // The case before had the same outer block without this key and got a null pointer.
             // Naming the key with an empty object is enough to create the nested block, which
             // then starts out disabled.
             ASSERT_NE(s.adSettings->rewardAdBlockerSettings, nullptr);
             EXPECT_FALSE(s.adSettings->rewardAdBlockerSettings->enabled);
         }},
        {R"({"idfaSettings": {}, "loadGameSettings": {}, "mutationHistorySettings": {}, "xPromoSettings": {}})",
         [](const GameSettings& s) {
             EXPECT_FALSE(s.idfaSettings->delayGDPRshow);
             EXPECT_TRUE(s.idfaSettings->enabled && s.idfaSettings->showOnBoot && s.idfaSettings->softForceAccept &&
                         s.idfaSettings->showSoftMessage && s.idfaSettings->useQuorvinStyleOnSoft);
             EXPECT_EQ(s.loadGameSettings->timeoutOnSubsequentBoots, 1000);
             EXPECT_EQ(s.mutationHistorySettings->defaultTimeOut, 10);
             EXPECT_EQ(s.mutationHistorySettings->defaultPositiveMutationsCount, 10);
             EXPECT_EQ(s.xPromoSettings->privacyURL, "");
         }},
        {R"({"upgrades": {"engineSettings": {"cost": {}}}})",
         [](const GameSettings& s) {
             // The rule holds at each depth. Naming upgrades, engineSettings and cost creates
             // those three objects, while fuelSettings beside them and value, levelCapSettings and
             // decaySettings inside the engine block stay null.
             ASSERT_NE(s.upgrades->engineSettings, nullptr);
             EXPECT_EQ(s.upgrades->fuelSettings, nullptr);
             const auto& engine = *s.upgrades->engineSettings;
             EXPECT_EQ(engine.order, -1);
             EXPECT_EQ(engine.value, nullptr);
             EXPECT_EQ(engine.levelCapSettings, nullptr);
             EXPECT_EQ(engine.decaySettings, nullptr);
             ASSERT_NE(engine.cost, nullptr);
             // These two counters start at -1 while initialValue starts at 0, so a zero in the
             // document can be told apart from a counter that was not given.
             EXPECT_EQ(engine.cost->numberOfUpgradesUnaffordableBeforeFreeOffer, -1);
             EXPECT_EQ(engine.cost->attemptsWhilstAvailableBeforeUpgradeHint, -1);
             EXPECT_TRUE(engine.cost->forceUpgradeOnHint);
             EXPECT_EQ(engine.cost->freeUpgradeAfterUpgradingChance, 100);
             EXPECT_EQ(engine.cost->initialValue, 0);
         }},
        {R"({"gameplaySettings": {"prizeBoxSettings": {}, "cosmeticSettings": {}, "progressRewardSettings": {}}})",
         [](const GameSettings& s) {
             EXPECT_EQ(s.gameplaySettings->repeatLastXLevels, 0);
             EXPECT_FLOAT_EQ(s.gameplaySettings->prizeBoxSettings->prizeOrderScalar, 1.0f);
             EXPECT_FALSE(s.gameplaySettings->prizeBoxSettings->enabled);
             EXPECT_EQ(s.gameplaySettings->cosmeticSettings->unlockEveryLevel, 3);
             EXPECT_EQ(s.gameplaySettings->cosmeticSettings->timeBeforeMissOutShown, 1000);
             EXPECT_FALSE(s.gameplaySettings->progressRewardSettings->isEnabled);
             EXPECT_FALSE(s.gameplaySettings->progressRewardSettings->adLocation.has_value());
         }},
        {R"({"gorsedaleSettings": {}})",
         [](const GameSettings& s) {
             // Only the outer block is named, so its own fields have values while its three nested
             // blocks are null. Readers must test each nested pointer separately.
             ASSERT_NE(s.gorsedaleSettings, nullptr);
             EXPECT_FALSE(s.gorsedaleSettings->showDistanceRemainingUI);
             EXPECT_FLOAT_EQ(s.gorsedaleSettings->vehicleCenterOfMassHeight, 0.0f);
             EXPECT_EQ(s.gorsedaleSettings->economySettings, nullptr);
             EXPECT_EQ(s.gorsedaleSettings->lastChanceSettings, nullptr);
             EXPECT_EQ(s.gorsedaleSettings->steeringWheelSettings, nullptr);
         }},
        {R"({"gorsedaleSettings": {"economySettings": {}, "lastChanceSettings": {}, "steeringWheelSettings": {}}})",
         [](const GameSettings& s) {
             // The same outer block as in the case before, now with the nested keys present but
             // empty. The pointers that were null there now lead to objects holding constructor
             // values, such as 50 for baseEarnings.
             const auto& g = *s.gorsedaleSettings;
             EXPECT_EQ(g.economySettings->baseEarnings, 50);
             EXPECT_FLOAT_EQ(g.economySettings->earningsModifier, 10.0f);
             EXPECT_EQ(g.lastChanceSettings->recoverTimer, 1500);
             EXPECT_EQ(g.lastChanceSettings->displayAfterPercentageDistance, 50);
             EXPECT_EQ(g.lastChanceSettings->timeBeforeNoThanksShown, 2000);
             EXPECT_TRUE(g.steeringWheelSettings->enabled);
             EXPECT_FLOAT_EQ(g.steeringWheelSettings->wheelSensitivity, 100.0f);
             EXPECT_FLOAT_EQ(g.steeringWheelSettings->maxAngle, 30.0f);
             EXPECT_EQ(g.steeringWheelSettings->uiMode, 1);
         }},
        {R"({"gdpr": {"enabled": null, "allowNoConsent": true}, "ratingsSettings": {"enabled": true}})",
         [](const GameSettings& s) {
             // The constructor's blocks are filled in place, not replaced.
             EXPECT_FALSE(s.gdpr->enabled);
             // The null given for enabled does not stop the key after it from being read. The
             // country list is not named at all and keeps its 29 entries.
             EXPECT_TRUE(s.gdpr->allowNoConsent);
             EXPECT_EQ(s.gdpr->euCountries.size(), 29u);
             EXPECT_TRUE(s.ratingsSettings->enabled);
             EXPECT_EQ(s.ratingsSettings->ratingReviewThreshold, 4);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // The temporary document lives until the end of this statement, which covers the whole
        // check. A check must not keep the reference it is given.
        c.check(*Parse(c.json));
    }
}

// An answer cannot clear a list by sending an empty array, because that counts as nothing given.
// An array with entries takes the place of the old list and is not appended to it.
TEST(GameSettingsDocumentTest, AnEmptyArrayKeepsTheListAndAFullOneReplacesIt)
{
    EXPECT_EQ(Parse(R"({"gdpr": {"euCountries": []}})")->gdpr->euCountries, GDPR::DefaultEuCountries());
    // One entry remains, not 30: the defaults are gone once the document names a country.
    EXPECT_EQ(Parse(R"({"gdpr": {"euCountries": ["US"]}})")->gdpr->euCountries, std::vector<std::string>{"US"});

    // A later answer read into the same document: its empty lists keep what the first one gave,
    // and blocks it names are filled on top of the held ones.
    const std::shared_ptr<GameSettings> settings =
        Parse(R"({"pushNotificationInfos": [{"timeInMilliSeconds": 3600000, "title": "A", "message": "B"}],)"
              R"( "adSettings": {"interstitialLocationSettings": [{"location": "GameWon", "canShow": true}],)"
              R"( "bannerCountUpTime": 5}})");
    // Reads into the object that Parse has already filled instead of a new one. The answer names
    // both lists as empty and adds interstitialStartDelay, a key the first answer did not have.
    settings->ParseResponseInternal(*TableOf(R"({"pushNotificationInfos": [],)"
                                             R"( "adSettings": {"interstitialLocationSettings": [],)"
                                             R"( "interstitialStartDelay": 7}})"),
                                    false);
    // The count is asserted first because the next lines index element 0. If the empty array had
    // cleared the list, that access would be out of range.
    ASSERT_EQ(settings->pushNotificationInfos.size(), 1u);
    EXPECT_EQ(settings->pushNotificationInfos[0]->timeInMilliSeconds, 3600000);
    EXPECT_EQ(settings->pushNotificationInfos[0]->title, "A");
    ASSERT_EQ(settings->adSettings->interstitialLocationSettings.size(), 1u);
    EXPECT_EQ(settings->adSettings->interstitialLocationSettings[0]->location, "GameWon");
    // The 5 comes from the first answer and the 7 from the second. Had the second answer put a new
    // adSettings block in place of the held one, the 5 would be lost.
    EXPECT_EQ(settings->adSettings->bannerCountUpTime, 5);
    EXPECT_EQ(settings->adSettings->interstitialStartDelay, 7);
}

TEST(GameSettingsDocumentTest, RenamedKeysFillTheirFieldsAndTheFieldNamesAreIgnored)
{
    // Covers keys that differ from their fields at both levels: the two outer blocks, and
    // imageBackupDisplayTime inside the second one. The document also carries
    // ambientImageBackupDisplayTime, which is spelled like a field but is not the key that fills
    // it.
    const std::shared_ptr<GameSettings> renamed =
        Parse(R"({"analyticsSampling": {"tarnicMandatoryEvents": ["level_end"],)"
              R"( "samplingLists": [{"isWhiteList": true, "providers": ["social"], "events": ["level_start"]}]},)"
              R"( "crossPromotionGlobalSettings": {"maxAdDownloadTime": 2500, "imageBackupDisplayTime": 8000,)"
              R"( "ambientImageBackupDisplayTime": 1, "videoCacheExpireTime": 259200000}})");
    ASSERT_NE(renamed->analitycsSamplingSettings, nullptr);
    EXPECT_EQ(renamed->analitycsSamplingSettings->tarnicMandatoryEvents, std::vector<std::string>{"level_end"});
    ASSERT_EQ(renamed->analitycsSamplingSettings->samplingLists.size(), 1u);
    EXPECT_TRUE(renamed->analitycsSamplingSettings->samplingLists[0]->isWhiteList);
    EXPECT_EQ(renamed->analitycsSamplingSettings->samplingLists[0]->events, std::vector<std::string>{"level_start"});
    ASSERT_NE(renamed->crossPromotionSettings, nullptr);
    EXPECT_EQ(renamed->crossPromotionSettings->maxAdDownloadTime, 2500);
    // The field takes 8000 from imageBackupDisplayTime. A reader that went by the field's own name
    // would have stored 1.
    EXPECT_EQ(renamed->crossPromotionSettings->ambientImageBackupDisplayTime, 8000);
    EXPECT_EQ(renamed->crossPromotionSettings->videoCacheExpireTime, 259200000);

    // The same two blocks, now keyed by their field names. Such keys are unknown to the reader, so
    // the blocks stay null and no error is raised.
    const std::shared_ptr<GameSettings> fieldNames =
        Parse(R"({"analitycsSamplingSettings": {"tarnicMandatoryEvents": ["x"]},)"
              R"( "crossPromotionSettings": {"maxAdDownloadTime": 2500}})");
    EXPECT_EQ(fieldNames->analitycsSamplingSettings, nullptr);
    EXPECT_EQ(fieldNames->crossPromotionSettings, nullptr);
}

TEST(GameSettingsDocumentTest, NumbersConvertToTheFieldWidths)
{
    // Times beyond 32 bits and floats written as integers land in their declared types.
    const std::shared_ptr<GameSettings> settings =
        Parse(R"({"crossPromotionGlobalSettings": {"videoCacheExpireTime": 31536000000},)"
              R"( "gorsedaleSettings": {"pullDownStrength": 2, "economySettings": {"earningsModifier": 12}},)"
              R"( "upgrades": {"fuelSettings": {"cost": {"initialValue": 8000000000, "increaseValue": 1.5},)"
              R"( "value": {"initialValue": 3}}}})");
    // The largest signed 32-bit value is 2147483647, so this number needs a 64-bit field all the
    // way through. Cut to 32 bits it would come out as 1471228928, which still looks like a
    // plausible time.
    EXPECT_EQ(settings->crossPromotionSettings->videoCacheExpireTime, 31536000000);
    EXPECT_FLOAT_EQ(settings->gorsedaleSettings->pullDownStrength, 2.0f);
    // The document writes 12 without a decimal point. The constructor value is 10, so a reader
    // that took only floating-point numbers for this field would leave 10 and fail here.
    EXPECT_FLOAT_EQ(settings->gorsedaleSettings->economySettings->earningsModifier, 12.0f);
    // Also above the unsigned 32-bit limit of 4294967295, so a wider unsigned reading would not be
    // enough either.
    EXPECT_EQ(settings->upgrades->fuelSettings->cost->initialValue, 8000000000);
    EXPECT_FLOAT_EQ(settings->upgrades->fuelSettings->cost->increaseValue, 1.5f);
    EXPECT_FLOAT_EQ(settings->upgrades->fuelSettings->value->initialValue, 3.0f);
}

TEST(GameSettingsDocumentTest, OnlyThisGamesDocumentCanBeNewer)
{
    // The copy that the cases are measured against, with stamp 100.
    const std::shared_ptr<GameSettings> cached = Parse(R"({"gameID": "gorsedale", "updated_on": 100})");
    struct Case
    {
        const char* json;
        bool newer;
    };
    // The first four cases carry stamp 200, which would win on date alone, so only the game ID can
    // turn them down: it is missing, different, in another letter case or followed by a space. The
    // last three have the right ID and walk across the boundary: 99 and 100 are not newer, 101 is.
    const Case cases[] = {
        {R"({"updated_on": 200})", false},
        {R"({"gameID": "another_game", "updated_on": 200})", false},
        {R"({"gameID": "Gorsedale", "updated_on": 200})", false},
        {R"({"gameID": "gorsedale ", "updated_on": 200})", false},
        {R"({"gameID": "gorsedale", "updated_on": 100})", false},
        {R"({"gameID": "gorsedale", "updated_on": 99})", false},
        {R"({"gameID": "gorsedale", "updated_on": 101})", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // The object called is the candidate and the argument is the copy already held. Swapping
        // them would turn the comparison round.
        EXPECT_EQ(Parse(c.json)->IsNewer(cached.get()), c.newer);
    }
    // Against no cached copy the document rule answers, once the game is right.
    EXPECT_TRUE(Parse(R"({"gameID": "gorsedale"})")->IsNewer(nullptr));
    // The game is checked even when there is nothing to compare with, so an empty cache is no
    // reason to accept another game's document.
    EXPECT_FALSE(Parse(R"({"gameID": "other"})")->IsNewer(nullptr));
}

TEST(GameSettingsDocumentTest, TheObjectCacheKeepsItsSettingsAgainstAnotherGamesDocument)
{
    // Declared before the cache, so it is destroyed after it.
    TestSupport::TestApp app;
    QVServer::Server::ServerCache cache;
    const std::string id(GameSettings::OBJECT_ID);
    // The three documents differ in timeoutOnSubsequentBoots, 1, 2 and 3, which serves as a marker
    // for the one the cache holds.
    cache.SetObject(id, Parse(R"({"object_id": "settings", "gameID": "gorsedale", "updated_on": 100,)"
                              R"( "loadGameSettings": {"timeoutOnSubsequentBoots": 1}})"));
    // Stamp 500 beats the held 100, so the game ID is the only ground for keeping this one out.
    cache.SetObject(id, Parse(R"({"object_id": "settings", "gameID": "other", "updated_on": 500,)"
                              R"( "loadGameSettings": {"timeoutOnSubsequentBoots": 2}})"));
    // The cast gives null if the cache holds an object of another class, and the assertion below
    // stops the test before it is dereferenced.
    auto held = std::dynamic_pointer_cast<GameSettings>(cache.GetObject(id)->objectData);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->loadGameSettings->timeoutOnSubsequentBoots, 1);

    // The right game with the same stamp as the refused document. It is accepted because the
    // comparison is still against 100: had the refusal left its 500 behind, this one would not be
    // newer.
    cache.SetObject(id, Parse(R"({"object_id": "settings", "gameID": "gorsedale", "updated_on": 500,)"
                              R"( "loadGameSettings": {"timeoutOnSubsequentBoots": 3}})"));
    // Looked up again instead of read through the old pointer, so the check holds whether the
    // cache swaps the object or fills it in place.
    held = std::dynamic_pointer_cast<GameSettings>(cache.GetObject(id)->objectData);
    EXPECT_EQ(held->loadGameSettings->timeoutOnSubsequentBoots, 3);
}

}
