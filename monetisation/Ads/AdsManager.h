#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Access/AdsAccess.h"
#include "core/UI/RewardAdBlocker.h"
#include "monetisation/Ads/AdsCheckCanShow.h"
#include "monetisation/Ads/AdsProviderBase.h"
#include "monetisation/Ads/AdsProviderChecker.h"
#include "monetisation/Ads/FirebaseAdsTracker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QVGDPR::GDPR
{
class GDPRManager;
}
namespace QVAnalytics::Analytics
{
class AdSchema;
}

namespace QVAds::Ads
{

class AdsProviderMoPub;

// The framework's one advert service, on the scene object "AdsManager" that start-up makes and
// keeps across scene loads. It owns the providers the remote waterfall chose (one mediation
// provider shared by every format that names "Mopub", `Init` once), ticks each distinct provider
// once per frame with the unscaled frame time, decides whether an interstitial may show at a
// location (`AdsCheckCanShow` plus the provider's readiness and cap), runs the user-requested
// rewarded video from request to one result, keeps the banner slot filled, and raises `AdEvents`
// and the advert analytics events.
//
// Interstitial: a request while one is pending is ignored (its callback never runs); every
// accepted request ends with exactly one call of its callback, at once when refused or not loaded,
// else when the provider reports the close, the show failure or a load failure.
//
// Rewarded: one `VideoResult` per request: `Finished` once both reward and close are reported (in
// either order), `Skipped` when a close without reward is not followed by the reward within 2 s of
// real time (so a time scale of 0 does not hold it), `Failed` when the blocker gives up, a show
// fails with no blocker retrying, no rewarded provider exists or the video is unavailable with no
// blocker shown, `FailedNoInternet` for a show failure with code 520. A new request replaces a
// callback still held and cancels a running skipped wait. Every `AdStartedShow` is followed by
// exactly one `AdShown` or `AdFailedShow`. Callback exceptions are caught and logged.
//
// Banner slot: banners load after a first wait of 5 s of game time (doubling at the end of each
// wait until one loads, and after each failed load), stay for the remote count-up time, then the
// promo banner may take the slot; banners are destroyed while unwanted, adverts are disabled or
// free advert time runs.
//
// The in-house promotion's reports (`XPromoEvents`) are handled like the provider's, under the
// mediator name "Quorvin": the same callbacks, results and advert events, with no unique id,
// watched-advert tracker or named events.
//
// Subscriptions (provider events, in-house promotion, consent, market) end with the component.
// Main thread only.
class AdsManager : public Platform::Component, public QVCore::UI::RewardAdBlocker::IDelegate
{
public:
    static constexpr const char* OBJECT_NAME = "AdsManager";
    static constexpr float REWARD_FAILED_WAIT = 2.0f;   // s of real time
    static constexpr float AD_RELOAD_WAIT_TIME = 5.0f;  // s of game time
    static constexpr std::int32_t ERROR_CODE_NO_INTERNET = 520;
    static constexpr const char* AD_UNIT_TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* AD_UNIT_TYPE_REWARD = "reward";
    static constexpr const char* QUORVIN_XPROMO_ANALYTICS_NAME = "Quorvin";

    using VideoResult = QVAds::Ads::VideoResult;
    using BannerPosition = QVAds::Ads::BannerPosition;
    using BannerSize = QVAds::Ads::BannerSize;
    using VideoCallback = std::function<void(VideoResult result)>;

    // The scene's side: the template of the reward-ad blocker pop-up, by resource path.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // Empty when the scene supplies none.
        virtual std::string GetRewardAdBlocker() const = 0;
    };

    // What the banner slot needs of the cross-promotion display.
    class ICrossPromotionBanner
    {
    public:
        virtual ~ICrossPromotionBanner() = default;
        virtual bool CanShowCrossPromotionBanner() = 0;
        // Puts the promo banner in the slot; `callback` when its display ends (also when it could
        // not play), `failCallback` only when its backup image fails to load.
        virtual void ShowCrossPromotionBanner(std::function<void()> callback, std::function<void()> failCallback) = 0;
        virtual void BannerDestroy() = 0;
    };

    AdsManager();
    ~AdsManager() override;

    // `del` is a component implementing `IDelegate` (the scene's `AdsInterface`), held by checked
    // handle; none, or one that has gone, means no blocker. Reads the remote waterfall once, from
    // the settings in force now.
    void Initialise(Platform::Ref<Platform::Component> del);
    void SetGDPRManager(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager);
    void SetCrossPromotionDisplay(std::shared_ptr<ICrossPromotionBanner> crossPromotionDisplay);
    // Delivers `AdEvents`' three show events to a framework listener (the audio manager, the input
    // gate) for as long as the manager lives; a handler checks its own listener is still there.
    void AddAdEventListener(std::function<void()> started, std::function<void(const std::string&)> shown,
                            std::function<void()> failed);

    void TryToShowInterstitial(const std::string& location, std::function<void()> onFinish);
    bool CanShowIntersitial(const std::string& location) const;
    bool IsInterstitialReady() const;
    void LoadInterstitial() {}
    void ShowUserRequestedAd(const std::string& location, VideoCallback onFinish);
    bool CanShowUserRequestedAd(const std::string& location) const;

    bool AdStarted() const { return m_adStarted; }
    void OnAdStarted() { m_adStarted = true; }
    void OnAdFinished() { m_adStarted = false; }
    void SetAdsEnabled(bool enabled);
    bool GetAdsEnabled() const { return m_adsEnabled; }
    void EnableBannerAds(bool enabled);
    bool AreBannerAdsEnabled() const { return m_bannerAdsEnabled; }
    void SetBannerSizeToRegular() { SetBannerSize(BannerSize::REGULAR); }
    void SetBannerSizeToRectangular() { SetBannerSize(BannerSize::RECTANGULAR); }
    void SetBannerSize(BannerSize size);
    void SetBannerPosition(BannerPosition pos);

    // The banner slot.
    void LoadBanner();
    void DestroyBanner();
    void StartBannerCountDownTimer();
    void StopBannerCountDownTimer();
    void BannerDisplayedSuccess();
    void FailedLoadCrossPromoBanner();
    void FailedLoadBanner();
    bool IsBannerLoaded() const { return m_bannerLoaded; }
    bool IsBannerLoadingOrShowing() const { return m_bannerLoadingOrShowing; }
    // Seconds the next wait-and-load waits.
    float GetAdReloadTime() const { return m_adReloadTime; }

    AdsProviderBase* GetBannerAdsProvider() const { return m_bannerAdsProvider; }
    AdsProviderBase* GetInterstitialAdsProvider() const { return m_interstitialAdsProvider; }
    AdsProviderBase* GetRewardsAdsProvider() const { return m_rewardAdsProvider; }
    // Every distinct provider, in the order first chosen.
    std::size_t ProviderCount() const { return m_allProviders.size(); }

    // Free advert time: the end is epoch ms, 0 = none.
    void GiveFreeNoAdsTime(std::int64_t timeToAdd);
    void SetFreeNoAdsTime(std::int64_t time) { m_freeNoAdsEndTime = time; }
    std::int64_t GetFreeNoAdsTime() const { return m_freeNoAdsEndTime; }
    bool DoesUserHaveFreeAdTime();

    // Each provider's `HandleApplicationPause`, in list order (the start-up component's fan-out).
    void DoOnApplicationPause(bool isPaused);
    void SetConsent(bool canTrack);
    // MD5 (upper-case hex) of the id, the epoch ms and a fresh random non-negative int.
    static std::string GenerateUniqueAdId(const std::string& adId);

    // The blocker's delegate.
    void RetryRewardVideo() override;
    void KillRewardAdBlocker() override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void InitProviders();
    void SubscribeProviderEvents();
    AdsProviderBase* ClasifyPlacementProvider(const std::string& name);
    void AddProviderAndInit(AdsProviderBase* provider);
    void InterstitialProviderAvailableCallback(const std::string& name);
    void RewardProviderAvailableCallback(const std::string& name);
    void BannerProviderAvailableCallback(const std::string& name);
    void ForEachProvider(const std::function<void(AdsProviderBase&)>& call);
    std::optional<std::string> PendingInterstitialId() const;
    std::optional<std::string> PendingRewardedId() const;
    bool CanShowBlocker() const;

    void CallInterstitialCallback();
    void CallRewardCallback(VideoResult result);
    void SendRewardSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)());
    void SendInterstitialSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)());
    void SendBannerSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)());
    void RemoveRewardAdBlocker();
    void CompleteReward();
    void StopSkippedWait();
    // Run on the process-wide `CoroutineHelper`, so they reach the manager by checked handle.
    static Platform::Routine SkippedWait(Platform::Ref<AdsManager> self, bool sendNamedEvent = true);
    static Platform::Routine WaitAndLoadBanner(Platform::Ref<AdsManager> self);
    Platform::Routine BannerCountDown();

    void HandleInterstitialReady();
    void HandleInterstitialLoadFailed(const std::string& error);
    void HandleInterstitialShowSucceeded();
    void HandleInterstitialShowFailed(const std::string& error);
    void HandleInterstitialClicked();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed(const std::string& adUnit);
    void HandleBannerLoaded();
    void HandleBannerClicked();
    void HandleBannerScreenPresented();
    void HandleBannerScreenDismissed();
    void HandleRewardedOpened();
    void HandleRewardedAvailabilityChanged(bool available);
    void HandleRewardedStarted();
    void HandleRewardedRewarded(const AdPlacement& placement);
    void HandleRewardedShowFailed(std::int32_t errorCode, const std::string& error);
    void HandleRewardedClicked(const AdPlacement& placement);
    void HandleRewardedClosed();
    // The tail of a rewarded show failure, after its analytics: the blocker, the result, the events.
    void EndRewardedShowFailure(std::int32_t errorCode);

    // The in-house promotion's reports (`XPromoEvents`), handled as the mediation provider's are,
    // under the mediator name "Quorvin", without a unique id, the watched-advert tracker or named
    // events (AdsManagerInHouse.cpp).
    void SubscribeInHouseEvents();
    void SendInHouseSchema(bool rewarded, void (QVAnalytics::Analytics::AdSchema::*interaction)());
    void CompleteInHouseReward(const std::string& shownLocation);
    void HandleInHouseInterstitialOpened();
    void HandleInHouseInterstitialClicked();
    void HandleInHouseInterstitialClosed();
    void HandleInHouseInterstitialShowFailed();
    void HandleInHouseRewardOpened();
    void HandleInHouseRewardClicked();
    void HandleInHouseRewardRewarded();
    void HandleInHouseRewardClosed();
    void HandleInHouseRewardSkipped();
    void HandleInHouseRewardShowFailed(std::int32_t errorCode);

    AdsProviderBase* m_interstitialAdsProvider = nullptr;
    AdsProviderBase* m_rewardAdsProvider = nullptr;
    AdsProviderBase* m_bannerAdsProvider = nullptr;
    std::vector<AdsProviderBase*> m_allProviders;
    Platform::Ref<Platform::Component> m_delegate;
    Platform::Ref<QVCore::UI::RewardAdBlocker> m_rewardAdBlocker;
    std::unique_ptr<FirebaseAdsTracker> m_firebaseCustomAds;
    std::unique_ptr<AdsProviderMoPub> m_mopubProvider;
    VideoCallback m_userRequestedVideoCallback;
    std::function<void()> m_interstitialCallback;
    bool m_adStarted = false;
    std::string m_currentInterstitialLocation;
    bool m_adsEnabled = true;
    bool m_bannerAdsEnabled = false;
    bool m_rewardAdRewarded = false;
    bool m_rewardAdClosed = false;
    std::string m_currentAdRewardLocation;
    // The unique ids of the advert being shown of each kind, taken from the provider's pending
    // record when it was asked to show.
    std::optional<std::string> m_currentInterstitialAdId;
    std::optional<std::string> m_currentRewardAdId;
    std::int64_t m_freeNoAdsEndTime = 0;
    bool m_bannerLoadingOrShowing = false;
    bool m_bannerLoaded = false;
    bool m_firstTimeBannerInit = true;
    float m_adReloadTime = AD_RELOAD_WAIT_TIME;
    Platform::RoutineHandle m_skippedWaitRoutine;
    std::unique_ptr<AdsCheckCanShow> m_adsCheckCanShow;
    std::unique_ptr<AdsProviderChecker> m_interstitalAdsProviderChecker;
    std::unique_ptr<AdsProviderChecker> m_rewardAdsProviderChecker;
    std::unique_ptr<AdsProviderChecker> m_bannerAdsProviderChecker;
    bool m_forceCheckForCrossPromoCounter = false;
    Platform::RoutineHandle m_bannerCountDownTimerRoutine;
    std::shared_ptr<ICrossPromotionBanner> m_crossPromotionCheckCanShow;
    std::weak_ptr<QVGDPR::GDPR::GDPRManager> m_gdprManager;
    // Last, so that they end first: their handlers reach the members above.
    std::vector<Platform::EventConnection> m_connections;
};

}
