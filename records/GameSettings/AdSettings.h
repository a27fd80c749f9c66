#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ServerObjects/ServerObjectBase.h"

namespace QVGameSettings::GameSettings
{

// The advert blocks of the remote settings document. Every block is filled by the record model's
// rules (a missing or null key keeps the value below; an empty array keeps the list); an absent
// list is an empty vector and an absent text is none. Durations are milliseconds. Main thread
// only, like every record.

// "adPlacementProviderWaterfall": per advert format, the provider names to try, first tried first.
class AdPlacementProviderWaterfall : public QVServer::Server::ServerObjectBase
{
public:
    std::vector<std::string> interstitial;
    std::vector<std::string> playable;  // no reader
    std::vector<std::string> reward;
    std::vector<std::string> banner;

protected:
    void AddMappings() override;
};

// One entry of "interstitialLocationSettings": the rule of one interstitial location.
class InterstitialLocation : public QVServer::Server::ServerObjectBase
{
public:
    std::optional<std::string> location;  // the location name, case-sensitive ("GameWon")
    bool canShow = false;                 // false: never at this location
    std::int64_t cooldown = 0;            // ms, least time between two interstitials here, >= 0

protected:
    void AddMappings() override;
};

// "rewardAdBlockerSettings": timing of the framework's rewarded-advert blocker.
class RewardAdBlockerSettings : public QVServer::Server::ServerObjectBase
{
public:
    bool enabled = false;
    std::int64_t duration = 0;        // ms until the final attempt
    std::int64_t overtimeToKill = 0;  // ms of the final phase
    std::int64_t retryInterval = 0;   // ms between attempts

protected:
    void AddMappings() override;
};

// "adSettings": interstitial pacing and banners.
class AdSettings : public QVServer::Server::ServerObjectBase
{
public:
    // ms between two interstitials; multiplied by the consent block's factor for a player who
    // refused consent.
    std::int64_t interstitialGlobalCoolDown = 0;
    std::int64_t rewardAdInterstitialCooldown = 0;     // ms of interstitial pause after a rewarded video
    std::int64_t firstTimeInterstitialStartDelay = 0;  // ms since app start, on the first boot
    std::int64_t interstitialStartDelay = 0;           // ms since app start, on later boots
    std::int64_t bannerCountUpTime = 0;                // ms a banner stays before it counts; <= 0: no wait
    bool regularBannersEnabled = true;
    bool rectangularBannersEnabled = false;
    std::vector<std::shared_ptr<InterstitialLocation>> interstitialLocationSettings;  // first match decides
    std::shared_ptr<RewardAdBlockerSettings> rewardAdBlockerSettings;                 // null when absent

protected:
    void AddMappings() override;
};

}
