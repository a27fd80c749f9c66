/*
 * Ties the keys of the advert settings to fields, from the provider lists per format to the pacing
 * of interstitials. AdSettings nests the location rules and the rewarded-advert blocker, while the
 * provider waterfall is a separate block.
 */
#include "records/GameSettings/AdSettings.h"

namespace QVGameSettings::GameSettings
{

void AdPlacementProviderWaterfall::AddMappings()
{
    // The formats do not share a list: a format left out of the JSON keeps its own empty vector.
    AddMapping("interstitial", &AdPlacementProviderWaterfall::interstitial);
    AddMapping("playable", &AdPlacementProviderWaterfall::playable);
    AddMapping("reward", &AdPlacementProviderWaterfall::reward);
    AddMapping("banner", &AdPlacementProviderWaterfall::banner);
}

void InterstitialLocation::AddMappings()
{
    AddMapping("location", &InterstitialLocation::location);
    // An entry without this key keeps false, so {"location":"GameWon","cooldown":30000} bars the
    // location and its cooldown has no effect.
    AddMapping("canShow", &InterstitialLocation::canShow);
    AddMapping("cooldown", &InterstitialLocation::cooldown);
}

void RewardAdBlockerSettings::AddMappings()
{
    AddMapping("enabled", &RewardAdBlockerSettings::enabled);
    AddMapping("duration", &RewardAdBlockerSettings::duration);
    AddMapping("overtimeToKill", &RewardAdBlockerSettings::overtimeToKill);
    AddMapping("retryInterval", &RewardAdBlockerSettings::retryInterval);
}

void AdSettings::AddMappings()
{
    AddMapping("interstitialGlobalCoolDown", &AdSettings::interstitialGlobalCoolDown);
    AddMapping("rewardAdInterstitialCooldown", &AdSettings::rewardAdInterstitialCooldown);
    // Two keys cover the start delay, one for the first boot and one for later boots; setting one
    // leaves the other at its default of 0.
    AddMapping("firstTimeInterstitialStartDelay", &AdSettings::firstTimeInterstitialStartDelay);
    AddMapping("interstitialStartDelay", &AdSettings::interstitialStartDelay);
    AddMapping("bannerCountUpTime", &AdSettings::bannerCountUpTime);
    AddMapping("regularBannersEnabled", &AdSettings::regularBannersEnabled);
    AddMapping("rectangularBannersEnabled", &AdSettings::rectangularBannersEnabled);
    AddMapping("interstitialLocationSettings", &AdSettings::interstitialLocationSettings);
    // Readers must test the pointer before `enabled`: an absent block leaves it null, while {}
    // makes an object with `enabled` false.
    AddMapping("rewardAdBlockerSettings", &AdSettings::rewardAdBlockerSettings);
}

}
