#pragma once

#include <cstdint>
#include <string>

#include "monetisation/Ads/AdPlacement.h"
#include "platform/engine/Event.h"

namespace Platform
{
class SceneObject;
}

namespace QVAds::Ads
{

// Where the banner sits and how large it is asked to be; the advert manager knows them as
// `AdsManager::BannerPosition` and `AdsManager::BannerSize`.
enum class BannerPosition : std::int32_t
{
    TOP = 1,
    BOTTOM = 2,
};

enum class BannerSize : std::int32_t
{
    REGULAR = 1,
    LARGE = 2,
    RECTANGULAR = 3,
    SMART = 4,
};

// An advert provider: wraps one ad SDK and serves one or more of the three formats for the advert
// manager, which never talks to an SDK itself. Every provider reports through the static events
// below, one set shared by all providers, so the manager subscribes once, before any provider
// exists. The base answers the ready and available questions with true and the capped question
// with false, so a provider that does not override them never blocks the manager's rules.
//
// Calling order: the manager calls `Init` once per provider object, then in the same step the
// `Deal…` operation of each format it chose the provider for (interstitial, rewarded, banner), all
// before the SDK has finished starting. The providing flags only ever go from false to true.
// Main thread only; subscribing to the events is safe from any thread.
class AdsProviderBase
{
public:
    virtual ~AdsProviderBase() = default;

    static inline Platform::Event<> OnInterstitialAdReadyEvent;
    static inline Platform::Event<std::string> OnInterstitialAdLoadFailedEvent;
    static inline Platform::Event<> OnInterstitialAdShowSucceededEvent;
    static inline Platform::Event<std::string> OnInterstitialAdShowFailedEvent;
    static inline Platform::Event<> OnInterstitialAdClickedEvent;
    static inline Platform::Event<> OnInterstitialAdOpenedEvent;
    static inline Platform::Event<std::string> OnInterstitialAdClosedEvent;
    static inline Platform::Event<> OnBannerAdLoadedEvent;
    static inline Platform::Event<std::string> OnBannerAdLoadFailedEvent;
    static inline Platform::Event<> OnBannerAdClickedEvent;
    static inline Platform::Event<> OnBannerAdScreenPresentedEvent;
    static inline Platform::Event<> OnBannerAdScreenDismissedEvent;
    static inline Platform::Event<> OnBannerAdLeftApplicationEvent;
    static inline Platform::Event<> OnRewardedVideoAdOpenedEvent;
    static inline Platform::Event<AdPlacement> OnRewardedVideoAdRewardedEvent;
    static inline Platform::Event<bool> OnRewardedVideoAvailabilityChangedEvent;
    static inline Platform::Event<> OnRewardedVideoAdClosedEvent;
    static inline Platform::Event<> OnRewardedVideoAdStartedEvent;
    static inline Platform::Event<> OnRewardedVideoAdEndedEvent;
    static inline Platform::Event<std::int32_t, std::string> OnRewardedVideoAdShowFailedEvent;
    static inline Platform::Event<AdPlacement> OnRewardedVideoAdClickedEvent;
    static inline Platform::Event<> OnRewardedVideoAdSkippedEvent;

    // The manager's scene object; once per provider object.
    virtual void Init(Platform::SceneObject* parentObject) {}
    virtual void HandleEnabled() {}
    virtual void HandleDisabled() {}
    // The mediator named in the manager's advert analytics.
    virtual std::string GetProviderName() const = 0;
    virtual bool IsInterstitialReady() const { return true; }
    virtual void DealInterstial() { m_providingInt = true; }
    virtual void DealRewards() { m_providingRV = true; }
    virtual void DealBanners() { m_providingBanner = true; }
    virtual void ShowInterstitial(const std::string& location) {}
    virtual bool IsInterstitialPlacementCapped(const std::string& location) const { return false; }
    virtual bool IsRewardedVideoAvailable(const std::string& location) const { return true; }
    virtual void ShowRewardedVideo(const std::string& location) {}
    virtual void HandleApplicationPause(bool isPaused) {}
    // Once per frame with the unscaled frame time in seconds, once per provider object.
    virtual void Tick(float time) {}
    virtual void LoadBanner() {}
    virtual void SetBannerPosition(BannerPosition pos) {}
    virtual void SetBannerSize(BannerSize size) {}
    virtual void DestroyBanner() {}
    virtual void SetConsent(bool consented) {}

    bool ProvidingInterstitial() const { return m_providingInt; }
    bool ProvidingRewardVideo() const { return m_providingRV; }
    bool ProvidingBanner() const { return m_providingBanner; }

protected:
    void OnInterstitialAdReady() { OnInterstitialAdReadyEvent.Send(); }
    void OnInterstitialAdLoadFailed(const std::string& error) { OnInterstitialAdLoadFailedEvent.Send(error); }
    void OnInterstitialAdShowSucceeded() { OnInterstitialAdShowSucceededEvent.Send(); }
    void OnInterstitialAdShowFailed(const std::string& error) { OnInterstitialAdShowFailedEvent.Send(error); }
    void OnInterstitialAdClicked() { OnInterstitialAdClickedEvent.Send(); }
    void OnInterstitialAdOpened() { OnInterstitialAdOpenedEvent.Send(); }
    void OnInterstitialAdClosed(const std::string& adUnit) { OnInterstitialAdClosedEvent.Send(adUnit); }
    void OnBannerAdLoaded() { OnBannerAdLoadedEvent.Send(); }
    void OnBannerAdLoadFailed(const std::string& error) { OnBannerAdLoadFailedEvent.Send(error); }
    void OnBannerAdClicked() { OnBannerAdClickedEvent.Send(); }
    void OnBannerAdScreenPresented() { OnBannerAdScreenPresentedEvent.Send(); }
    void OnBannerAdScreenDismissed() { OnBannerAdScreenDismissedEvent.Send(); }
    void OnBannerAdLeftApplication() { OnBannerAdLeftApplicationEvent.Send(); }
    void OnRewardedVideoAdOpened() { OnRewardedVideoAdOpenedEvent.Send(); }
    void OnRewardedVideoAdRewarded(const AdPlacement& placement) { OnRewardedVideoAdRewardedEvent.Send(placement); }
    void OnRewardedVideoAvailabilityChanged(bool available) { OnRewardedVideoAvailabilityChangedEvent.Send(available); }
    void OnRewardedVideoAdClosed() { OnRewardedVideoAdClosedEvent.Send(); }
    void OnRewardedVideoAdStarted() { OnRewardedVideoAdStartedEvent.Send(); }
    void OnRewardedVideoAdEnded() { OnRewardedVideoAdEndedEvent.Send(); }
    void OnRewardedVideoAdShowFailed(std::int32_t errorCode, const std::string& error)
    {
        OnRewardedVideoAdShowFailedEvent.Send(errorCode, error);
    }
    void OnRewardedVideoAdClicked(const AdPlacement& placement) { OnRewardedVideoAdClickedEvent.Send(placement); }
    void OnRewardedVideoAdSkipped() { OnRewardedVideoAdSkippedEvent.Send(); }

    bool m_providingInt = false;
    bool m_providingBanner = false;
    bool m_providingRV = false;
};

}
