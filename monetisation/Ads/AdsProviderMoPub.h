#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetisation/Ads/AdsProviderBase.h"
#include "monetisation/Ads/ExponentialRetry.h"
#include "monetisation/Ads/MopubImpressionDataWrapper.h"
#include "platform/engine/Event.h"
#include "platform/sdk/AdMediationSdk.h"

namespace QVServer::Requests
{
class AdsServer;
}

namespace QVAds::Ads
{

// The system's only advert provider: serves interstitials, rewarded videos and banners through the
// ad mediation SDK (the current application's `Platform::AdMediationSdk`). It starts the SDK with
// the mediated networks of `QuorvinMoPub`, runs one load cycle per served format with an
// `ExponentialRetry` back-off (ticked from `Tick`: rewarded first, then interstitial), shows what
// the manager asks for, turns the SDK's reports into the provider events of `AdsProviderBase`, and
// keeps an impression record per full-screen format for the impression analytics, the back-end
// post and `MopubEvents.EarlyImpression`.
//
// Per format: not started (before the SDK's ready report: loads are ignored, a banner asked for is
// remembered and requested once ready) → loading → ready or failed → retry countdown → loading.
// A shown interstitial is no longer ready and the next one loads when it is dismissed; a rewarded
// video stays ready while it plays and is reloaded after its reward, a failure to play (reported as
// `OnRewardedVideoAdShowFailedEvent`, code 520 only for a missing internet connection), a close
// without reward or its expiry. The banner is always 320 x 50 at top or bottom centre.
//
// Ad units are read from the SDK configuration file (`AdMediationSdk::*_AD_UNIT`), never logged.
// Created by the advert manager and owned by it; the SDK subscriptions end with the provider.
// Main thread only.
class AdsProviderMoPub : public AdsProviderBase
{
public:
    static constexpr const char* PROVIDER_NAME = "Mopub";
    static constexpr std::int32_t NO_INTERNET_ERROR_CODE = 520;
    // The code of every other failure to play.
    static constexpr std::int32_t SHOW_FAILED_ERROR_CODE = 0;
    static constexpr float BANNER_WIDTH = 320.0f;
    static constexpr float BANNER_HEIGHT = 50.0f;
    // The SDK's value for "no location".
    static constexpr double NO_LOCATION = 99999.0;
    static constexpr std::int32_t RETRY_MAX_POW = 6;

    enum class ImpressionKind : std::int32_t
    {
        Loaded = 0,
        Early = 1,
        Error = 2,
        Standard = 3,
    };

    AdsProviderMoPub();
    ~AdsProviderMoPub() override;

    // Answers true at once: the SDK is always usable.
    static void CanUseProvider(const std::function<void(bool)>& canUseCallback);
    // True for an empty list or one whose first entry is empty.
    static bool IsAdUnitArrayNullOrEmpty(const std::vector<std::string>& adUnitArray);

    void Init(Platform::SceneObject* parentObject) override;
    std::string GetProviderName() const override { return PROVIDER_NAME; }
    bool IsInterstitialReady() const override { return m_initialised && m_isInterstitialReady; }
    void DealInterstial() override;
    void DealRewards() override;
    void DealBanners() override;
    void ShowInterstitial(const std::string& location) override;
    bool IsInterstitialPlacementCapped(const std::string& location) const override { return false; }
    bool IsRewardedVideoAvailable(const std::string& location) const override
    {
        return m_initialised && m_isRewardedReady;
    }
    void ShowRewardedVideo(const std::string& location) override;
    void Tick(float time) override;
    void LoadBanner() override;
    void SetBannerPosition(BannerPosition pos) override;
    void DestroyBanner() override;
    void SetConsent(bool consented) override;

    const MopubImpressionDataWrapper& PendingIntData() const { return m_pendingImpressionDataInt; }
    const MopubImpressionDataWrapper& PendingRVData() const { return m_pendingImpressionDataRV; }
    bool IsInitialised() const { return m_initialised; }
    bool IsRewardedVideoLoading() const { return m_rewardedVideoLoading; }
    const ExponentialRetry* InterstitialRetry() const { return m_exponentialRetryInt.get(); }
    const ExponentialRetry* RewardedRetry() const { return m_exponentialRetryRV.get(); }

    void SendCustomImpressionData(ImpressionKind kind, const Platform::AdImpressionData& impressionData,
                                  const std::optional<std::string>& adUniqueID, std::optional<std::int64_t> loadTime);
    void SendEarlyTarnicImpressionEvent(const MopubImpressionDataWrapper& pendingImpressionData);

private:
    void SetAdUnitIds();
    void InitMoPub();
    void OnSDKInitialised(const std::string& unitID);
    void LoadInterstitial();
    void LoadRewardedVideo();
    void SendEarlyImpression(const MopubImpressionDataWrapper& record);
    void OnImpressionTrackedEvent(const std::string& adUnitId, const Platform::AdImpressionData& impressionData);
    void RewardedQuorvinIntLoaded(const Platform::AdImpressionData& impressionData);
    void RewardedQuorvinRVLoaded(const Platform::AdImpressionData& impressionData);

    void InterstitialReadyEvent(const std::string& adUnit);
    void InterstitialLoadFailedEvent(const std::string& adUnit, const std::string& error);
    void InterstitialAdOpenedEvent(const std::string& adUnit);
    void InterstitialAdClickedEvent(const std::string& adUnit);
    void InterstitialAdClosedEvent(const std::string& adUnit);
    void InterstitialExpiredEvent(const std::string& adUnit);
    void RewardedVideoAdLoadedEvent(const std::string& adUnit);
    void RewardedVideoLoadFailedEvent(const std::string& adUnit, const std::string& error);
    void RewardedVideoStartEvent(const std::string& adUnit);
    void RewardedVideoClickedEvent(const std::string& adUnit);
    void RewardedVideoAdShowFailedEvent(const std::string& adUnit, const std::string& error);
    void RewardedVideoAdRewardedEvent(const std::string& adUnit, const std::string& label, float amount);
    void RewardedVideoAdClosedEvent(const std::string& adUnit);
    void RewardedVideoEndEvent(const std::string& adUnit);
    void BannerAdLoadedEvent(const std::string& adUnit, float height);
    void BannerAdLoadFailedEvent(const std::string& adUnit, const std::string& error);
    void BannerAdClickedEvent(const std::string& adUnit);
    void BannerAdScreenPresentedEvent(const std::string& adUnit);
    void BannerAdScreenDismissedEvent(const std::string& adUnit);
    void BannerAdLeftApplicationEvent();

    static Platform::AdMediationSdk* Sdk();

    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    float m_bannerWidth = BANNER_WIDTH;
    float m_bannerHeight = BANNER_HEIGHT;
    Platform::AdBannerPosition m_bannerPosition = Platform::AdBannerPosition::BottomCenter;
    bool m_initialised = false;
    bool m_isInterstitialReady = false;
    bool m_isRewardedReady = false;
    bool m_rewardedVideoLoading = false;
    bool m_pendingBannerLoadRequest = false;
    std::unique_ptr<ExponentialRetry> m_exponentialRetryRV;
    std::unique_ptr<ExponentialRetry> m_exponentialRetryInt;
    std::shared_ptr<QVServer::Requests::AdsServer> m_adsServer;
    MopubImpressionDataWrapper m_pendingImpressionDataInt;
    MopubImpressionDataWrapper m_pendingImpressionDataRV;
    std::vector<Platform::EventConnection> m_connections;
};

}
