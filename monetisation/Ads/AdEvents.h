#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace QVAds::Ads
{

// The advert layer's event hub. The advert manager and the promo interstitial raise these events
// when an advert is about to show, has ended, was skipped or failed; the audio manager and the
// input gate go quiet and refuse fingers meanwhile, and the interstitial rules learn when adverts
// ended. Every `AdStartedShow` of an advert that reaches a provider is followed by exactly one
// `AdShown` or `AdFailedShow`. A send with no listener does nothing; subscribe and unsubscribe are
// safe from any thread, sends run on the main thread. Subscribers hold connections (`Connect`) so
// that a handler ends with its subscriber.
class AdEvents
{
public:
    AdEvents() = delete;

    // The rewarded provider reported a change of availability.
    static inline Platform::Event<bool> RewardAdAvailability;
    // An interstitial became ready (always true).
    static inline Platform::Event<bool> InterstitialAdAvailability;
    // A rewarded video completed with its reward, at this location.
    static inline Platform::Event<std::string> RewardAdShown;
    // A rewarded video was closed without reward and the wait after it passed.
    static inline Platform::Event<std::string> RewardAdSkipped;
    static inline Platform::Event<std::string> InterstitialAdShown;
    static inline Platform::Event<std::string> CrossPromotionAdShown;
    // Any advert ended: interstitial closed, rewarded video completed or skipped, promo closed.
    static inline Platform::Event<std::string> AdShown;
    static inline Platform::Event<> AdStartedShow;
    static inline Platform::Event<> AdFailedShow;

    static void SendRewardAdAvailabilityEvent(bool available) { RewardAdAvailability.Send(available); }
    static void SendInterstitialAdAvailabilityEvent(bool available) { InterstitialAdAvailability.Send(available); }
    static void SendRewardAdShownEvent(const std::string& location) { RewardAdShown.Send(location); }
    static void SendRewardAdSkipped(const std::string& location) { RewardAdSkipped.Send(location); }
    static void SendInterstitialAdShownEvent(const std::string& location) { InterstitialAdShown.Send(location); }
    static void SendCrossPromotionAdShownEvent(const std::string& location) { CrossPromotionAdShown.Send(location); }
    static void SendAdShownEvent(const std::string& location) { AdShown.Send(location); }
    static void SendAdStartedShowEvent() { AdStartedShow.Send(); }
    static void SendAdFailedShowEvent() { AdFailedShow.Send(); }
};

}
