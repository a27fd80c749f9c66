#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Platform
{
class Application;
}
namespace QVGDPR::GDPR
{
class GDPRManager;
}

namespace QVAds::Ads
{

// Whether an interstitial may show now at a named location, by the remote `adSettings`: a start
// delay since the app started (the first boot's own delay replaces it on the first boot), a
// cool-down after a completed rewarded video, a global cool-down between interstitials (stretched
// by the consent block's multiplier for a player who refused consent) and the location list, whose
// first entry with the exact (case-sensitive) name decides. Missing blocks, an empty list or an
// unlisted location refuse. Comparisons are strict, on signed 64-bit epoch milliseconds.
//
// The last-shown moments are fed by `AdEvents` (`RewardAdShown`, `InterstitialAdShown`,
// `CrossPromotionAdShown`, subscribed for the instance's life) and are shared by every instance of
// the application, held in memory only: a restart forgets them. Main thread only.
class AdsCheckCanShow
{
public:
    // The moments shared by all instances of one application.
    struct Times
    {
        explicit Times(Platform::Application&) {}
        std::int64_t lastRewardAd = 0;
        std::int64_t lastInterstitial = 0;
        std::map<std::string, std::int64_t, std::less<>> lastInterstitialAtLocation;
    };

    AdsCheckCanShow();

    void SetGDPRManager(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager) { m_gdprManager = gdprManager; }

    bool CanShowAnyInterstitial() const;
    // The global cool-down in ms, stretched for a player who refused consent.
    std::int64_t GetInterstitialGlobalCoolDown() const;
    bool CanShowInterstitialAtLocation(const std::string& location) const;

    // A null location changes nothing.
    void UpdateLastInterstialAdTime(const std::optional<std::string>& location);
    void UpdateLastRewardAdTime(const std::optional<std::string>& location);

private:
    static Times* SharedTimes();

    std::weak_ptr<QVGDPR::GDPR::GDPRManager> m_gdprManager;
    std::vector<Platform::EventConnection> m_connections;
};

}
