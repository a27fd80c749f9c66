/*
 * Ties the JSON keys of the remote settings document to its C++ fields and decides whether an
 * arriving document may replace the cached one. Each AddMappings registers the keys of its own
 * block, and nested blocks register theirs in the same way, so the functions together mirror the
 * nesting of the document. A key string is the contract with the back end: a field can be renamed
 * freely, but a changed key stops matching, and since unknown keys are ignored the field silently
 * keeps its default.
 */
#include "records/GameSettings/GameSettings.h"

namespace QVGameSettings::GameSettings
{

// Blocks not created here start as null pointers. A further block that readers may use without a
// test has to be created here as well.
GameSettings::GameSettings()
    : abGroup("default"), gdpr(std::make_shared<GDPR>()), ratingsSettings(std::make_shared<RatingsSettings>())
{
}

// The test looks at this document, the candidate, and not at `other`, whose game is not compared
// here.
bool GameSettings::IsNewer(const QVServer::Server::ServerObjectBase* other) const
{
    // A document of another game (or an unnamed one) reaching this app is a back-end mistake;
    // keeping the cached settings is the safe answer.
    if (!gameID || *gameID != GAME_ID)
    {
        // The empty check comes first because reading an empty optional is undefined. The
        // comparison is exact, so "Gorsedale" with a capital is refused like any other name.
        return false;
    }
    return ServerObjectDocument::IsNewer(other);
}

std::int64_t GameSettings::GetInterstitialGlobalCoolDown() const
{
    // A missing block and a block whose cooldown is 0 give the same answer, so a caller cannot
    // tell them apart.
    return adSettings ? adSettings->interstitialGlobalCoolDown : 0;
}

void GameSettings::AddMappings()
{
    // The base registers the document's own keys, such as the update time that IsNewer relies on;
    // without this call they would not be read.
    ServerObjectDocument::AddMappings();
    AddMapping("adPlacementProviderWaterfall", &GameSettings::adPlacementProviderWaterfall);
    AddMapping("adSettings", &GameSettings::adSettings);
    AddMapping("abGroup", &GameSettings::abGroup);
    // Two of the three keys that differ from their field's name (the third is the cross-promotion
    // block's "imageBackupDisplayTime").
    AddMapping("analyticsSampling", &GameSettings::analitycsSamplingSettings);
    AddMapping("crossPromotionGlobalSettings", &GameSettings::crossPromotionSettings);
    AddMapping("firehoseSettings", &GameSettings::firehoseSettings);
    AddMapping("forceConnectionSettings", &GameSettings::forceConnectionSettings);
    AddMapping("gdpr", &GameSettings::gdpr);
    AddMapping("gameID", &GameSettings::gameID);
    AddMapping("idfaSettings", &GameSettings::idfaSettings);
    AddMapping("tarnicSettings", &GameSettings::tarnicSettings);
    AddMapping("links", &GameSettings::links);
    AddMapping("mutationHistorySettings", &GameSettings::mutationHistorySettings);
    // An empty array does not clear this list: if it holds three messages and the document sends
    // [], the three stay.
    AddMapping("pushNotificationInfos", &GameSettings::pushNotificationInfos);
    AddMapping("pushNotificationSettings", &GameSettings::pushNotificationSettings);
    AddMapping("ratingsSettings", &GameSettings::ratingsSettings);
    AddMapping("webImageSettings", &GameSettings::webImageSettings);
    AddMapping("tenjinAttributionSettings", &GameSettings::tenjinAttributionSettings);
    AddMapping("xPromoSettings", &GameSettings::xPromoSettings);
    AddMapping("loadGameSettings", &GameSettings::loadGameSettings);
    // Without this call the game's six keys would be unregistered and their fields would keep
    // their constructed values.
    ProjectAddMappings();
}

void GameSettings::ProjectAddMappings()
{
    AddMapping("gameplaySettings", &GameSettings::gameplaySettings);
    // This key and the next fill two separate blocks of one class, so a new key in
    // VideoRewardButtonSettings becomes available to both screens.
    AddMapping("offlineEarningsVideoRewardButton", &GameSettings::offlineEarningsVideoRewardButton);
    AddMapping("youEarnedVideoRewardButtons", &GameSettings::youEarnedVideoRewardButtons);
    AddMapping("projectPushNotificationSettings", &GameSettings::projectPushNotificationSettings);
    AddMapping("upgrades", &GameSettings::upgrades);
    AddMapping("gorsedaleSettings", &GameSettings::gorsedaleSettings);
}

void GameSettings::TenjinAttributionSettings::AddMappings()
{
    AddMapping("attributionWindow", &TenjinAttributionSettings::attributionWindow);
    AddMapping("conversionMethod", &TenjinAttributionSettings::conversionMethod);
    // The thresholds are registered as sent, with no sorting or check here, so the document itself
    // must list them in ascending order.
    AddMapping("conversionTable", &TenjinAttributionSettings::conversionTable);
    AddMapping("averageRVAdRevenue", &TenjinAttributionSettings::averageRVAdRevenue);
    AddMapping("averageIntAdRevenue", &TenjinAttributionSettings::averageIntAdRevenue);
}

void GameSettings::PrizeBoxSettings::AddMappings()
{
    AddMapping("giveKeyEveryX", &PrizeBoxSettings::giveKeyEveryX);
    AddMapping("prizeOrder", &PrizeBoxSettings::prizeOrder);
    // Integers here, while the key of the same name in CosmeticSettings holds text ids; the two
    // lists are not interchangeable.
    AddMapping("cosmeticUnlockOrder", &PrizeBoxSettings::cosmeticUnlockOrder);
    AddMapping("adLocation", &PrizeBoxSettings::adLocation);
    AddMapping("timeBeforeNoThanksAppears", &PrizeBoxSettings::timeBeforeNoThanksAppears);
    AddMapping("forceCosmeticAfterX", &PrizeBoxSettings::forceCosmeticAfterX);
    AddMapping("repeatLastXPrizeOrder", &PrizeBoxSettings::repeatLastXPrizeOrder);
    // Off until sent: a block holding just "giveKeyEveryX" exists but stays disabled.
    AddMapping("enabled", &PrizeBoxSettings::enabled);
    AddMapping("repeatLastCosmeticUnlockOrder", &PrizeBoxSettings::repeatLastCosmeticUnlockOrder);
    AddMapping("prizeOrderScalar", &PrizeBoxSettings::prizeOrderScalar);
}

void GameSettings::CosmeticSettings::AddMappings()
{
    AddMapping("cosmeticUnlockOrder", &CosmeticSettings::cosmeticUnlockOrder);
    AddMapping("unlockEveryLevel", &CosmeticSettings::unlockEveryLevel);
    AddMapping("timeBeforeMissOutShown", &CosmeticSettings::timeBeforeMissOutShown);
}

void GameSettings::ProgressRewardSettings::AddMappings()
{
    AddMapping("progressTowardsRewardDefault", &ProgressRewardSettings::progressTowardsRewardDefault);
    // With a default of 20 and an override of [50, -1], the first won stage adds 50 percent, the
    // second adds 20 because its entry is negative, and the third adds 20 because it has no entry.
    AddMapping("progressTowardsRewardOverride", &ProgressRewardSettings::progressTowardsRewardOverride);
    AddMapping("fillLerpTime", &ProgressRewardSettings::fillLerpTime);
    // Spelled "isEnabled", unlike the "enabled" of the prize box and decay blocks; the other
    // spelling would be ignored and leave the feature off.
    AddMapping("isEnabled", &ProgressRewardSettings::isEnabled);
    AddMapping("useRewardAd", &ProgressRewardSettings::useRewardAd);
    AddMapping("adLocation", &ProgressRewardSettings::adLocation);
    AddMapping("timeBeforeNoThanksShown", &ProgressRewardSettings::timeBeforeNoThanksShown);
    AddMapping("stillLockedContinueTime", &ProgressRewardSettings::stillLockedContinueTime);
}

void GameSettings::GameplaySettings::AddMappings()
{
    // With ten levels and a value of 3, a player past the last level gets 8, 9 and 10 again, in
    // that order.
    AddMapping("repeatLastXLevels", &GameplaySettings::repeatLastXLevels);
    // These blocks are null independently of each other, so a reader tests the gameplay block
    // first and then the nested one.
    AddMapping("prizeBoxSettings", &GameplaySettings::prizeBoxSettings);
    AddMapping("cosmeticSettings", &GameplaySettings::cosmeticSettings);
    AddMapping("progressRewardSettings", &GameplaySettings::progressRewardSettings);
}

void GameSettings::VideoRewardButtonSettings::AddMappings()
{
    AddMapping("adLocationDouble", &VideoRewardButtonSettings::adLocationDouble);
    AddMapping("adLocationTriple", &VideoRewardButtonSettings::adLocationTriple);
    AddMapping("earningsType", &VideoRewardButtonSettings::earningsType);
    AddMapping("ignoreDoubleTargetShowTriple", &VideoRewardButtonSettings::ignoreDoubleTargetShowTriple);
    // The screens wait whole seconds, so 1500 cannot give a wait of one and a half.
    AddMapping("collectButtonDelayTime", &VideoRewardButtonSettings::collectButtonDelayTime);
    AddMapping("doubleTripleButtonDelayTime", &VideoRewardButtonSettings::doubleTripleButtonDelayTime);
    AddMapping("resetDoubleIgnoreCount", &VideoRewardButtonSettings::resetDoubleIgnoreCount);
}

void GameSettings::ProjectPushNotificationSettings::AddMappings()
{
    AddMapping("maxOfflineEarnings", &ProjectPushNotificationSettings::maxOfflineEarnings);
}

void GameSettings::UpgradeSettings::Cost::AddMappings()
{
    AddMapping("exponential", &Cost::exponential);
    AddMapping("quadratic", &Cost::quadratic);
    AddMapping("initialValue", &Cost::initialValue);
    // The same number means different things by curve: 1.5 is a growth factor when "exponential"
    // is set and a step otherwise, so change the flag and this value together.
    AddMapping("increaseValue", &Cost::increaseValue);
    // A negative count turns the offer off. Zero is not negative, so it is not a way to say never.
    AddMapping("numberOfUpgradesUnaffordableBeforeFreeOffer", &Cost::numberOfUpgradesUnaffordableBeforeFreeOffer);
    AddMapping("videoRewardAdLocation", &Cost::videoRewardAdLocation);
    AddMapping("gamesPlayedThisBootBeforeAdsOffered", &Cost::gamesPlayedThisBootBeforeAdsOffered);
    AddMapping("adPersistsWhenIgnored", &Cost::adPersistsWhenIgnored);
    AddMapping("attemptsWhilstAvailableBeforeUpgradeHint", &Cost::attemptsWhilstAvailableBeforeUpgradeHint);
    // Starts true, so a document has to send false to turn it off.
    AddMapping("forceUpgradeOnHint", &Cost::forceUpgradeOnHint);
    // Starts at 100, and nothing here holds a sent value to the range 0 to 100.
    AddMapping("freeUpgradeAfterUpgradingChance", &Cost::freeUpgradeAfterUpgradingChance);
}

void GameSettings::UpgradeSettings::Value::AddMappings()
{
    AddMapping("exponential", &Value::exponential);
    AddMapping("quadratic", &Value::quadratic);
    AddMapping("initialValue", &Value::initialValue);
    AddMapping("increaseValue", &Value::increaseValue);
}

void GameSettings::UpgradeSettings::LevelCapSettings::AddMappings()
{
    AddMapping("isCapped", &LevelCapSettings::isCapped);
    // With both flags set and a maxLevel of 10, level 12 is still reached but keeps the value of
    // level 10.
    AddMapping("cappedInternal", &LevelCapSettings::cappedInternal);
    // Starts at 0, so a document that sets "isCapped" should send this key too.
    AddMapping("maxLevel", &LevelCapSettings::maxLevel);
}

void GameSettings::UpgradeSettings::DecaySettings::AddMappings()
{
    AddMapping("minValue", &DecaySettings::minValue);
    AddMapping("maxValue", &DecaySettings::maxValue);
    AddMapping("decay", &DecaySettings::decay);
    AddMapping("enabled", &DecaySettings::enabled);
}

void GameSettings::UpgradeSettings::AddMappings()
{
    AddMapping("costFormat", &UpgradeSettings::costFormat);
    AddMapping("benefitFormat", &UpgradeSettings::benefitFormat);
    AddMapping("upgradeName", &UpgradeSettings::upgradeName);
    // The cost, value, cap and decay blocks stay null until sent, so a ladder can exist without
    // some of them.
    AddMapping("cost", &UpgradeSettings::cost);
    AddMapping("value", &UpgradeSettings::value);
    AddMapping("levelCapSettings", &UpgradeSettings::levelCapSettings);
    AddMapping("minTimeAway", &UpgradeSettings::minTimeAway);
    AddMapping("maxTimeAway", &UpgradeSettings::maxTimeAway);
    AddMapping("freeUpgradeAfterUpgrading", &UpgradeSettings::freeUpgradeAfterUpgrading);
    AddMapping("order", &UpgradeSettings::order);
    AddMapping("decaySettings", &UpgradeSettings::decaySettings);
}

// The ladders share one class, so a new key in UpgradeSettings reaches them all, while a new
// ladder needs its own field and its own line here.
void GameSettings::Upgrades::AddMappings()
{
    AddMapping("engineSettings", &Upgrades::engineSettings);
    AddMapping("offlineUpgradeSettings", &Upgrades::offlineUpgradeSettings);
    AddMapping("fuelSettings", &Upgrades::fuelSettings);
}

}
