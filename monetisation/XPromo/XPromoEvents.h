#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"

namespace QVXPromo::Events
{

// The in-house promotion's advert reports, shaped like a mediation provider's: an interstitial
// opened, closed, clicked or failed to show, and a rewarded promotion opened, rewarded, closed,
// skipped, clicked or failed to show. The advert manager handles them as it handles the mediation
// provider's reports, under the mediator name "Quorvin". Nothing in the framework raises them yet:
// they are the seam for a promotion player. Subscriptions as on `XPromoDisplayDriverEvents`.
class XPromoEvents
{
public:
    XPromoEvents() = delete;

    static inline Platform::Event<> OnInterstitialAdOpenedEvent;
    static inline Platform::Event<> OnInterstitialAdClosedEvent;
    static inline Platform::Event<> OnInterstitialAdClickedEvent;
    static inline Platform::Event<std::string> OnInterstitialAdShowFailedEvent;
    static inline Platform::Event<> OnRewardAdOpenedEvent;
    static inline Platform::Event<> OnRewardAdRewardedEvent;
    static inline Platform::Event<> OnRewardAdClosedEvent;
    static inline Platform::Event<> OnRewardAdSkippedEvent;
    static inline Platform::Event<> OnRewardAdClickedEvent;
    static inline Platform::Event<std::int32_t, std::string> OnRewardAdShowFailedEvent;

    static void SendOnInterstitialAdOpenedEvent() { OnInterstitialAdOpenedEvent.Send(); }
    static void SendOnInterstitialAdClosedEvent() { OnInterstitialAdClosedEvent.Send(); }
    static void SendOnInterstitialAdClickedEvent() { OnInterstitialAdClickedEvent.Send(); }
    static void SendOnInterstitialAdShowFailedEvent(const std::string& error)
    {
        OnInterstitialAdShowFailedEvent.Send(error);
    }
    static void SendOnRewardAdOpenedEvent() { OnRewardAdOpenedEvent.Send(); }
    static void SendOnRewardAdRewardedEvent() { OnRewardAdRewardedEvent.Send(); }
    static void SendOnRewardAdClosedEvent() { OnRewardAdClosedEvent.Send(); }
    static void SendOnRewardAdSkippedEvent() { OnRewardAdSkippedEvent.Send(); }
    static void SendOnRewardAdClickedEvent() { OnRewardAdClickedEvent.Send(); }
    static void SendOnRewardAdShowFailedEvent(std::int32_t errorCode, const std::string& error)
    {
        OnRewardAdShowFailedEvent.Send(errorCode, error);
    }
};

}
