/*
 * Runs interstitial, rewarded and banner adverts through the providers named by the remote
 * waterfall, and turns their reports into callbacks, analytics and AdEvents. A request stores its
 * callback, location and advert id in members; the provider's later reports read them, and
 * answering clears the callback, so a repeated report finds nothing to call. A rewarded video is
 * complete once both its reward and its close are reported, in either order, while a close alone
 * starts a wait that ends as skipped. Initialise must come first, since it creates the rule
 * checker and the subscriptions these paths depend on.
 */
#include "monetisation/Ads/AdsManager.h"

#include <algorithm>
#include <exception>
#include <random>

#include "backend/Dynamic.h"
#include "core/Analytics/AnalyticsParam.h"
#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Debugging/Debugger.h"
#include "core/GDPR/GDPREvents.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/Ads/AdsManagerAnalytics.h"
#include "monetisation/Ads/AdsProviderMoPub.h"
#include "monetisation/Market/MarketEvents.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "records/GameSettings/GameSettings.h"

namespace QVAds::Ads
{

using detail::SendNamedEvent;

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() = default;

void AdsManager::Initialise(Platform::Ref<Platform::Component> del)
{
    m_adsCheckCanShow = std::make_unique<AdsCheckCanShow>();
    m_delegate = del;
    m_connections.push_back(
        QVGDPR::GDPR::GDPREvents::DelayedGDPRCanTrackEvent.Connect([this](bool canTrack) { SetConsent(canTrack); }));
    // Subscribed before the providers start, because a report sent while nobody listens is lost.
    SubscribeProviderEvents();
    SubscribeInHouseEvents();
    m_connections.push_back(QVMarket::Events::MarketEvents::ProductsFetched.Connect([this] { LoadBanner(); }));
    m_connections.push_back(QVMarket::Events::MarketEvents::InventoryFetched.Connect([this] { LoadBanner(); }));
    InitProviders();
    m_firebaseCustomAds = std::make_unique<FirebaseAdsTracker>();
}

// The events are static members of the provider base and do not say which provider sent them, so
// the handlers rely on the current provider pointers and the stored location. The handlers capture
// this manager directly, which is why their connections are kept and then dropped in OnDestroyed.
void AdsManager::SubscribeProviderEvents()
{
    using P = AdsProviderBase;
    auto& c = m_connections;
    c.push_back(P::OnInterstitialAdReadyEvent.Connect([this] { HandleInterstitialReady(); }));
    c.push_back(
        P::OnInterstitialAdLoadFailedEvent.Connect([this](const std::string& e) { HandleInterstitialLoadFailed(e); }));
    c.push_back(P::OnInterstitialAdShowSucceededEvent.Connect([this] { HandleInterstitialShowSucceeded(); }));
    c.push_back(
        P::OnInterstitialAdShowFailedEvent.Connect([this](const std::string& e) { HandleInterstitialShowFailed(e); }));
    c.push_back(P::OnInterstitialAdClickedEvent.Connect([this] { HandleInterstitialClicked(); }));
    c.push_back(P::OnInterstitialAdOpenedEvent.Connect([this] { HandleInterstitialOpened(); }));
    c.push_back(
        P::OnInterstitialAdClosedEvent.Connect([this](const std::string& unit) { HandleInterstitialClosed(unit); }));
    c.push_back(P::OnBannerAdLoadedEvent.Connect([this] { HandleBannerLoaded(); }));
    c.push_back(P::OnBannerAdLoadFailedEvent.Connect([this](const std::string&) { FailedLoadBanner(); }));
    c.push_back(P::OnBannerAdClickedEvent.Connect([this] { HandleBannerClicked(); }));
    c.push_back(P::OnBannerAdScreenPresentedEvent.Connect([this] { HandleBannerScreenPresented(); }));
    c.push_back(P::OnBannerAdScreenDismissedEvent.Connect([this] { HandleBannerScreenDismissed(); }));
    c.push_back(P::OnRewardedVideoAdOpenedEvent.Connect([this] { HandleRewardedOpened(); }));
    c.push_back(P::OnRewardedVideoAvailabilityChangedEvent.Connect(
        [this](bool available) { HandleRewardedAvailabilityChanged(available); }));
    c.push_back(P::OnRewardedVideoAdStartedEvent.Connect([this] { HandleRewardedStarted(); }));
    c.push_back(P::OnRewardedVideoAdRewardedEvent.Connect([this](const AdPlacement& p) { HandleRewardedRewarded(p); }));
    c.push_back(P::OnRewardedVideoAdShowFailedEvent.Connect(
        [this](std::int32_t code, const std::string& error) { HandleRewardedShowFailed(code, error); }));
    c.push_back(P::OnRewardedVideoAdClickedEvent.Connect([this](const AdPlacement& p) { HandleRewardedClicked(p); }));
    c.push_back(P::OnRewardedVideoAdClosedEvent.Connect([this] { HandleRewardedClosed(); }));
    // A skipped video is handled exactly like a closed one.
    c.push_back(P::OnRewardedVideoAdSkippedEvent.Connect([this] { HandleRewardedClosed(); }));
}

// Starts a separate provider check for each advert kind, and each check reports the name of an
// available provider to its own callback. A kind with an empty list gets no checker, so its
// provider pointer stays null and the request methods take their path without a provider.
void AdsManager::InitProviders()
{
    const auto settings = Quorvin::GetGameSettings();
    if (!settings || !settings->adPlacementProviderWaterfall)
    {
        return;
    }
    const auto& waterfall = *settings->adPlacementProviderWaterfall;
    auto begin = [](std::unique_ptr<AdsProviderChecker>& checker, const std::vector<std::string>& list,
                    AdsProviderChecker::ProviderAvailableCallback callback) {
        if (list.empty())
        {
            return;
        }
        checker = std::make_unique<AdsProviderChecker>();
        checker->BeginProviderChecks(list, std::move(callback));
    };
    begin(m_interstitalAdsProviderChecker, waterfall.interstitial,
          [this](const std::string& name) { InterstitialProviderAvailableCallback(name); });
    begin(m_rewardAdsProviderChecker, waterfall.reward,
          [this](const std::string& name) { RewardProviderAvailableCallback(name); });
    begin(m_bannerAdsProviderChecker, waterfall.banner,
          [this](const std::string& name) { BannerProviderAvailableCallback(name); });
}

// Turns a waterfall name into a provider object that is created at first use and owned by this
// manager. Kinds that name the same provider share one instance, and an unknown name gives null,
// which the callers test.
AdsProviderBase* AdsManager::ClasifyPlacementProvider(const std::string& name)
{
    if (name != AdsProviderMoPub::PROVIDER_NAME)
    {
        return nullptr;
    }
    if (!m_mopubProvider)
    {
        m_mopubProvider = std::make_unique<AdsProviderMoPub>();
    }
    return m_mopubProvider.get();
}

void AdsManager::AddProviderAndInit(AdsProviderBase* provider)
{
    if (provider == nullptr)
    {
        return;
    }
    // Up to three kinds can arrive here with the same shared instance. The search lets only the
    // first of them initialise it, and keeps it in the list once, so ForEachProvider calls it once
    // too.
    if (std::find(m_allProviders.begin(), m_allProviders.end(), provider) == m_allProviders.end())
    {
        m_allProviders.push_back(provider);
        provider->Init(&Owner());
    }
}

void AdsManager::InterstitialProviderAvailableCallback(const std::string& name)
{
    m_interstitialAdsProvider = ClasifyPlacementProvider(name);
    AddProviderAndInit(m_interstitialAdsProvider);
    if (m_interstitialAdsProvider != nullptr)
    {
        m_interstitialAdsProvider->DealInterstial();
    }
}

void AdsManager::RewardProviderAvailableCallback(const std::string& name)
{
    m_rewardAdsProvider = ClasifyPlacementProvider(name);
    AddProviderAndInit(m_rewardAdsProvider);
    if (m_rewardAdsProvider != nullptr)
    {
        m_rewardAdsProvider->DealRewards();
    }
}

void AdsManager::BannerProviderAvailableCallback(const std::string& name)
{
    m_bannerAdsProvider = ClasifyPlacementProvider(name);
    AddProviderAndInit(m_bannerAdsProvider);
    if (m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->DealBanners();
    }
}

void AdsManager::ForEachProvider(const std::function<void(AdsProviderBase&)>& call)
{
    // A copy: a provider's call may not change the list, but a throw must leave it whole.
    const std::vector<AdsProviderBase*> providers = m_allProviders;
    for (AdsProviderBase* provider : providers)
    {
        call(*provider);
    }
}

void AdsManager::SetGDPRManager(std::shared_ptr<QVGDPR::GDPR::GDPRManager> gdprManager)
{
    m_gdprManager = gdprManager;
    // The rule checker exists only after Initialise, so it receives the consent manager from calls
    // made after that.
    if (m_adsCheckCanShow)
    {
        m_adsCheckCanShow->SetGDPRManager(gdprManager);
    }
}

void AdsManager::SetCrossPromotionDisplay(std::shared_ptr<ICrossPromotionBanner> crossPromotionDisplay)
{
    m_crossPromotionCheckCanShow = std::move(crossPromotionDisplay);
}

void AdsManager::AddAdEventListener(std::function<void()> started, std::function<void(const std::string&)> shown,
                                    std::function<void()> failed)
{
    // Stored with the manager's own connections, so these listeners stay until OnDestroyed and
    // cannot be removed one by one.
    m_connections.push_back(AdEvents::AdStartedShow.Connect(std::move(started)));
    m_connections.push_back(AdEvents::AdShown.Connect(std::move(shown)));
    m_connections.push_back(AdEvents::AdFailedShow.Connect(std::move(failed)));
}

std::optional<std::string> AdsManager::PendingInterstitialId() const
{
    // The pending record is read through the concrete provider type. The cast gives null for
    // another type and for a missing provider alike, and both end without an id.
    if (const auto* mopub = dynamic_cast<const AdsProviderMoPub*>(m_interstitialAdsProvider))
    {
        return mopub->PendingIntData().GetAdUniqueID();
    }
    return std::nullopt;
}

std::optional<std::string> AdsManager::PendingRewardedId() const
{
    if (const auto* mopub = dynamic_cast<const AdsProviderMoPub*>(m_rewardAdsProvider))
    {
        return mopub->PendingRVData().GetAdUniqueID();
    }
    return std::nullopt;
}

// The member pointer picks the interaction, so one body serves the shown, clicked and closed
// reports. Location and id come from the members of the current advert, so a handler must call
// this before anything replaces them.
void AdsManager::SendInterstitialSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)())
{
    const std::string mediator =
        m_interstitialAdsProvider != nullptr ? m_interstitialAdsProvider->GetProviderName() : std::string();
    auto schema =
        std::make_shared<QVAnalytics::Analytics::AdInterstitialSchema>(mediator, m_currentInterstitialLocation);
    (schema.get()->*interaction)();
    schema->SetAdUniqueID(m_currentInterstitialAdId);
    detail::AddSchemaEvent(schema);
}

void AdsManager::SendRewardSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)())
{
    const std::string mediator =
        m_rewardAdsProvider != nullptr ? m_rewardAdsProvider->GetProviderName() : std::string();
    auto schema = std::make_shared<QVAnalytics::Analytics::AdRewardSchema>(mediator, m_currentAdRewardLocation);
    (schema.get()->*interaction)();
    schema->SetAdUniqueID(m_currentRewardAdId);
    detail::AddSchemaEvent(schema);
}

// A banner has no request behind it, so its schema carries neither a location nor an advert id.
void AdsManager::SendBannerSchema(void (QVAnalytics::Analytics::AdSchema::*interaction)())
{
    const std::string mediator =
        m_bannerAdsProvider != nullptr ? m_bannerAdsProvider->GetProviderName() : std::string();
    auto schema = std::make_shared<QVAnalytics::Analytics::AdBannerSchema>(mediator);
    (schema.get()->*interaction)();
    detail::AddSchemaEvent(schema);
}

bool AdsManager::IsInterstitialReady() const
{
    return m_interstitialAdsProvider != nullptr && m_interstitialAdsProvider->IsInterstitialReady();
}

// Asks the same questions as TryToShowInterstitial without showing anything. One difference is
// that the placement cap is also asked for an empty location, which the show path lets through.
// The cast is there because DoesUserHaveFreeAdTime is not a const method.
bool AdsManager::CanShowIntersitial(const std::string& location) const
{
    return m_interstitialAdsProvider != nullptr && m_adsCheckCanShow &&
           m_adsCheckCanShow->CanShowInterstitialAtLocation(location) && m_adsEnabled &&
           !const_cast<AdsManager*>(this)->DoesUserHaveFreeAdTime() &&
           m_interstitialAdsProvider->IsInterstitialReady() &&
           !m_interstitialAdsProvider->IsInterstitialPlacementCapped(location);
}

// Either shows the advert and keeps onFinish until a provider report answers it, or finds that
// nothing can show and runs onFinish before returning, so that the caller's flow goes on without
// an advert.
void AdsManager::TryToShowInterstitial(const std::string& location, std::function<void()> onFinish)
{
    // A stored callback marks an interstitial in progress. A request made meanwhile is dropped
    // whole, and its onFinish is not called.
    if (m_interstitialCallback)
    {
        return;
    }
    const bool locationOk = m_adsCheckCanShow && m_adsCheckCanShow->CanShowInterstitialAtLocation(location);
    const bool freeTime = DoesUserHaveFreeAdTime();
    AdsProviderBase* provider = m_interstitialAdsProvider;
    if (provider != nullptr && m_adsEnabled && locationOk && !freeTime &&
        (location.empty() || !provider->IsInterstitialPlacementCapped(location)))
    {
        m_currentInterstitialLocation = location;
        if (provider->IsInterstitialReady())
        {
            // The provider starts the next load (and forgets this advert's record) before the
            // close is reported: the shown advert's id is kept for its analytics here.
            m_currentInterstitialAdId = PendingInterstitialId();
            AdEvents::SendAdStartedShowEvent();
            // Stored before the show, because the provider may report a failure from inside
            // ShowInterstitial and the handler must find the callback.
            m_interstitialCallback = std::move(onFinish);
            provider->ShowInterstitial(location);
            return;
        }
        // Showing was allowed but nothing is loaded: this is recorded as no fill, and control
        // falls through to onFinish below.
        detail::AddSchemaEvent(std::make_shared<QVAnalytics::Analytics::AdNoFillSchema>(AD_UNIT_TYPE_INTERSTITIAL));
    }
    else if (provider != nullptr && m_adsEnabled && locationOk && !freeTime && !provider->IsInterstitialReady())
    {
        SendNamedEvent("ad_interstitial_not_loaded", {{"location", location}});
    }
    if (onFinish)
    {
        // An exception from the caller's code is logged and stops here instead of unwinding
        // through the method that asked for the advert.
        try
        {
            onFinish();
        }
        catch (const std::exception& error)
        {
            QVCore::Debugging::Debugger::Error(std::string("Interstitial finish callback failed: ") + error.what());
        }
        catch (...)
        {
            QVCore::Debugging::Debugger::Error("Interstitial finish callback failed");
        }
    }
}

// Empties the member before calling, so that the callback can request the next interstitial
// without being turned away by the check in TryToShowInterstitial. The explicit null matters
// because a moved-from std::function has no specified content.
void AdsManager::CallInterstitialCallback()
{
    std::function<void()> callback = std::move(m_interstitialCallback);
    m_interstitialCallback = nullptr;
    if (!callback)
    {
        return;
    }
    try
    {
        callback();
    }
    catch (const std::exception& error)
    {
        QVCore::Debugging::Debugger::Error(std::string("Interstitial finish callback failed: ") + error.what());
    }
    catch (...)
    {
        QVCore::Debugging::Debugger::Error("Interstitial finish callback failed");
    }
}

void AdsManager::HandleInterstitialReady()
{
    AdEvents::SendInterstitialAdAvailabilityEvent(true);
}

void AdsManager::HandleInterstitialLoadFailed(const std::string&)
{
    // A failed load also answers a request that is still waiting; with none waiting the call does
    // nothing.
    CallInterstitialCallback();
}

void AdsManager::HandleInterstitialShowSucceeded()
{
    SendNamedEvent("ad_interstitial_displayed", {{"location", m_currentInterstitialLocation}});
}

void AdsManager::HandleInterstitialOpened()
{
    SendInterstitialSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionShown);
    // For an interstitial the flag is raised when the advert opens, whereas a rewarded request
    // raises it before its video is shown.
    m_adStarted = true;
}

void AdsManager::HandleInterstitialClicked()
{
    SendInterstitialSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClicked);
    SendNamedEvent("ad_interstitial_clicked", {{"location", m_currentInterstitialLocation}});
}

void AdsManager::HandleInterstitialClosed(const std::string&)
{
    SendInterstitialSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClosed);
    if (m_firebaseCustomAds)
    {
        m_firebaseCustomAds->FirebaseAdWatchedEvent();
    }
    m_adStarted = false;
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        using Keys = QVCore::SaveData::BucketUseStats;
        // A player without a stored count starts from 0, so the first closed interstitial stores
        // 1.
        core->SetInt(Keys::INTERSTITIALS_WATCHED, core->GetInt(Keys::INTERSTITIALS_WATCHED, 0) + 1);
    }
    CallInterstitialCallback();
    // Both events below get this copy, so a listener that starts another request cannot change the
    // location between them.
    const std::string location = m_currentInterstitialLocation;
    SendNamedEvent("ad_interstitial_closed", {{"location", location}});
    // This event restarts the interstitial cool-downs in AdsCheckCanShow; the one after it is the
    // general end of an advert.
    AdEvents::SendInterstitialAdShownEvent(location);
    AdEvents::SendAdShownEvent(location);
}

void AdsManager::HandleInterstitialShowFailed(const std::string& error)
{
    CallInterstitialCallback();
    SendNamedEvent("ad_interstitial_show_failed",
                   {{"location", m_currentInterstitialLocation}, {"ads_provider_error", error}});
    m_adStarted = false;
    // Ends what AdStartedShow began for the listeners. InterstitialAdShown is not sent, so a
    // failed show starts no cool-down.
    AdEvents::SendAdFailedShowEvent();
}

// Only the provider is asked: the enabled flag, the free advert time and the interstitial
// cool-downs do not apply to a video the player requests.
bool AdsManager::CanShowUserRequestedAd(const std::string& location) const
{
    return m_rewardAdsProvider != nullptr && m_rewardAdsProvider->IsRewardedVideoAvailable(location);
}

// The blocker needs two things: the remote settings must switch it on, and the delegate must name
// a template. The delegate is held as a plain component, so the cast finds its interface, and a
// missing delegate or one of another type means no blocker.
bool AdsManager::CanShowBlocker() const
{
    const auto settings = Quorvin::GetGameSettings();
    if (!settings || !settings->adSettings || !settings->adSettings->rewardAdBlockerSettings ||
        !settings->adSettings->rewardAdBlockerSettings->enabled)
    {
        return false;
    }
    const auto* delegate = dynamic_cast<const IDelegate*>(m_delegate.Get());
    return delegate != nullptr && !delegate->GetRewardAdBlocker().empty();
}

// Opens a rewarded request and leaves it with something that can end it: the provider's reports
// when a video is available, the blocker when it is on screen, or an immediate failure when there
// is neither.
void AdsManager::ShowUserRequestedAd(const std::string& location, VideoCallback onFinish)
{
    if (m_rewardAdsProvider == nullptr)
    {
        // Nothing could ever answer this request: end it now, so the caller is not left waiting.
        m_userRequestedVideoCallback = std::move(onFinish);
        CallRewardCallback(VideoResult::Failed);
        AdEvents::SendAdFailedShowEvent();
        return;
    }
    m_currentAdRewardLocation = location;
    SendNamedEvent("ad_reward_displayed", {{"location", location}});
    // The previous video was closed and is still waiting for a late reward. If its closed flag
    // survived, the reward report of the new video would complete the request while that video was
    // still playing.
    if (!m_skippedWaitRoutine.IsEmpty())
    {
        StopSkippedWait();
        m_rewardAdRewarded = false;
        m_rewardAdClosed = false;
    }
    m_adStarted = true;
    // Stored before the event and the show, since either may lead straight to a report that
    // answers the request.
    m_userRequestedVideoCallback = std::move(onFinish);
    AdEvents::SendAdStartedShowEvent();
    if (CanShowBlocker())
    {
        // CanShowBlocker has just made the same cast and found a delegate, so the pointer is used
        // without another test.
        const auto* delegate = dynamic_cast<const IDelegate*>(m_delegate.Get());
        // Removes a blocker left from an earlier request, so that at most one is on screen and the
        // reference below names it.
        RemoveRewardAdBlocker();
        if (auto* blocker =
                QVCore::UI::PopUpBase::ShowPopup<QVCore::UI::RewardAdBlocker>(delegate->GetRewardAdBlocker(), {}))
        {
            m_rewardAdBlocker = blocker;
            blocker->Init(Platform::Ref<Platform::Component>(this));
        }
    }
    if (m_rewardAdsProvider->IsRewardedVideoAvailable(location))
    {
        // Read before the show, while the pending record still describes the video about to play.
        // The reward schemas sent by the later handlers use this id.
        m_currentRewardAdId = PendingRewardedId();
        m_rewardAdsProvider->ShowRewardedVideo(location);
        return;
    }
    // With a blocker on screen the request stays open, to be ended by the reports of a retry or by
    // KillRewardAdBlocker. The callback is tested because the steps above may already have
    // answered the request.
    if (!m_rewardAdBlocker.Get() && m_userRequestedVideoCallback)
    {
        // No video and no blocker to retry: nothing would ever end this request.
        CallRewardCallback(VideoResult::Failed);
        m_adStarted = false;
        AdEvents::SendAdFailedShowEvent();
    }
}

// Answers the pending request at most once. The member is emptied first, so a callback that asks
// for another video leaves its new callback in place, and a call with nothing pending has no
// effect.
void AdsManager::CallRewardCallback(VideoResult result)
{
    VideoCallback callback = std::move(m_userRequestedVideoCallback);
    m_userRequestedVideoCallback = nullptr;
    if (!callback)
    {
        return;
    }
    try
    {
        callback(result);
    }
    catch (const std::exception& error)
    {
        QVCore::Debugging::Debugger::Error(std::string("Rewarded advert callback failed: ") + error.what());
    }
    catch (...)
    {
        QVCore::Debugging::Debugger::Error("Rewarded advert callback failed");
    }
}

void AdsManager::RemoveRewardAdBlocker()
{
    if (QVCore::UI::RewardAdBlocker* blocker = m_rewardAdBlocker.Get())
    {
        // Destroys the object that carries the pop-up, not just the component. The reference is
        // cleared afterwards even when the pop-up was already gone.
        Platform::Destroy(&blocker->Owner());
    }
    m_rewardAdBlocker = nullptr;
}

// Repeats the show for the stored location within the same request, so the callback stays as it is
// and AdStartedShow is not sent again. Without a location or provider nothing happens.
void AdsManager::RetryRewardVideo()
{
    if (!m_currentAdRewardLocation.empty() && m_rewardAdsProvider != nullptr)
    {
        m_rewardAdsProvider->ShowRewardedVideo(m_currentAdRewardLocation);
    }
}

void AdsManager::KillRewardAdBlocker()
{
    RemoveRewardAdBlocker();
    // Read before the call below, which clears the callback. If the request was already answered,
    // no failure event follows, so one start does not get a second end.
    const bool pending = static_cast<bool>(m_userRequestedVideoCallback);
    CallRewardCallback(VideoResult::Failed);
    m_adStarted = false;
    if (pending)
    {
        AdEvents::SendAdFailedShowEvent();
    }
}

void AdsManager::HandleRewardedOpened()
{
    m_adStarted = true;
    RemoveRewardAdBlocker();
    SendRewardSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionShown);
}

void AdsManager::HandleRewardedStarted()
{
    // Opened and started both remove the blocker, so whichever is reported first takes it down and
    // the other finds nothing to remove.
    RemoveRewardAdBlocker();
}

void AdsManager::HandleRewardedAvailabilityChanged(bool available)
{
    AdEvents::SendRewardAdAvailabilityEvent(available);
}

void AdsManager::HandleRewardedClicked(const AdPlacement&)
{
    SendRewardSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClicked);
}

// Reward and close can be reported in either order, and the one that comes second completes the
// request. Reward first: the rewarded flag is set here and HandleRewardedClosed completes. Close
// first: the closed flag is already set and this method completes.
void AdsManager::HandleRewardedRewarded(const AdPlacement&)
{
    SendRewardSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionRewarded);
    SendNamedEvent("ad_reward_rewarded", {{"location", m_currentAdRewardLocation}});
    if (m_rewardAdClosed)
    {
        // The wait started by the close may still be running. Completion clears the closed flag
        // and the callback, so when the wait ends it finds nothing left to skip.
        CompleteReward();
        return;
    }
    m_rewardAdRewarded = true;
}

void AdsManager::HandleRewardedClosed()
{
    SendRewardSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionClosed);
    SendNamedEvent("ad_reward_closed", {{"location", m_currentAdRewardLocation}});
    if (m_rewardAdRewarded)
    {
        CompleteReward();
        return;
    }
    // Closed with no reward so far. The request is not answered yet, because the reward report may
    // still follow during the wait started below.
    m_rewardAdClosed = true;
    StopSkippedWait();
    if (QVCore::Utils::CoroutineHelper* helper = QVCore::Utils::CoroutineHelper::Instance())
    {
        // The wait runs on the shared helper and not on this component, so it can outlast the
        // manager. It therefore gets a reference that it checks after waking, not a bare pointer.
        m_skippedWaitRoutine = helper->Run(SkippedWait(Platform::Ref<AdsManager>(this)));
    }
}

// Delivers a finished video: the events go out first, then the state is reset, and the player's
// callback comes last.
void AdsManager::CompleteReward()
{
    const std::string location = m_currentAdRewardLocation;
    try
    {
        // AdsCheckCanShow listens to this event and starts the pause that keeps interstitials away
        // after a rewarded video.
        AdEvents::SendRewardAdShownEvent(location);
        if (m_firebaseCustomAds)
        {
            m_firebaseCustomAds->FirebaseAdWatchedEvent();
        }
        AdEvents::SendAdShownEvent(location);
    }
    catch (...)
    {
        // A listener's failure must not keep the player's reward from being delivered.
    }
    // Reset before the callback, because the callback may request the next video at once. Clearing
    // afterwards would wipe the state of that new request.
    m_adStarted = false;
    m_rewardAdRewarded = false;
    m_rewardAdClosed = false;
    CallRewardCallback(VideoResult::Finished);
}

void AdsManager::StopSkippedWait()
{
    if (QVCore::Utils::CoroutineHelper* helper = QVCore::Utils::CoroutineHelper::Instance();
        helper != nullptr && !m_skippedWaitRoutine.IsEmpty())
    {
        helper->Stop(m_skippedWaitRoutine);
    }
    // Cleared even when the helper is gone, because ShowUserRequestedAd takes a handle that is not
    // empty as a sign that a wait is running.
    m_skippedWaitRoutine = {};
}

// Gives a late reward REWARD_FAILED_WAIT seconds after the close before the request counts as
// skipped. The wait uses real time, so a paused or slowed game clock does not stretch it.
Platform::Routine AdsManager::SkippedWait(Platform::Ref<AdsManager> self, bool sendNamedEvent)
{
    co_await Platform::WaitRealSeconds{REWARD_FAILED_WAIT};
    AdsManager* manager = self.Get();
    if (manager == nullptr)
    {
        co_return;
    }
    // The handle names this very routine, which is about to end, so it is emptied to keep
    // StopSkippedWait from acting on it later.
    manager->m_skippedWaitRoutine = {};
    // The state may have changed during the wait: a late reward resets the closed flag, and
    // another path may have answered the callback. In both cases there is nothing to skip.
    if (!manager->m_rewardAdClosed || !manager->m_userRequestedVideoCallback)
    {
        co_return;
    }
    // Copied before the callback, which may start a request for another location; the events below
    // must still name the skipped one.
    const std::string location = manager->m_currentAdRewardLocation;
    manager->CallRewardCallback(VideoResult::Skipped);
    // The callback may have destroyed the manager's object; the flags live until the frame ends.
    manager->m_rewardAdRewarded = false;
    manager->m_rewardAdClosed = false;
    manager->m_adStarted = false;
    // A skip does not send RewardAdShown, so it does not start the interstitial pause that follows
    // a completed video.
    AdEvents::SendRewardAdSkipped(location);
    AdEvents::SendAdShownEvent(location);
    if (sendNamedEvent)
    {
        SendNamedEvent("ad_reward_skipped", {{"location", location}});
    }
}

void AdsManager::HandleRewardedShowFailed(std::int32_t errorCode, const std::string& error)
{
    SendRewardSchema(&QVAnalytics::Analytics::AdSchema::SetInteractionFailed);
    // Code and text are joined without a separator: code 7 with "timeout" is sent as "7timeout".
    SendNamedEvent("ad_reward_failed",
                   {{"location", m_currentAdRewardLocation}, {"message", std::to_string(errorCode) + error}});
    EndRewardedShowFailure(errorCode);
}

// Decides whether a failed show ends the request. A missing connection ends it at once with its
// own result. Other failures go to the blocker first if there is one, and end the request only
// when there is no blocker or it has finished.
void AdsManager::EndRewardedShowFailure(std::int32_t errorCode)
{
    const bool pending = static_cast<bool>(m_userRequestedVideoCallback);
    if (errorCode == ERROR_CODE_NO_INTERNET)
    {
        RemoveRewardAdBlocker();
        CallRewardCallback(VideoResult::FailedNoInternet);
    }
    else
    {
        if (QVCore::UI::RewardAdBlocker* blocker = m_rewardAdBlocker.Get())
        {
            blocker->AdShowFailed();
            // While the blocker is not finished the request stays open: the callback is kept, the
            // started flag stays up and no failure event is sent, so a retry can still succeed.
            if (!blocker->IsFinished())
            {
                return;
            }
            RemoveRewardAdBlocker();
        }
        CallRewardCallback(VideoResult::Failed);
    }
    m_adStarted = false;
    // A failure of a request already answered (a late report) ends nothing new.
    if (pending)
    {
        AdEvents::SendAdFailedShowEvent();
    }
}

// Switching off stops later interstitials through the flag and removes the banner now. Rewarded
// videos do not look at this flag, so the player can still ask for them.
void AdsManager::SetAdsEnabled(bool enabled)
{
    m_adsEnabled = enabled;
    if (!enabled)
    {
        DestroyBanner();
    }
}

void AdsManager::EnableBannerAds(bool enabled)
{
    // Setting the same value again must not trigger another banner load.
    if (enabled == m_bannerAdsEnabled)
    {
        return;
    }
    m_bannerAdsEnabled = enabled;
    LoadBanner();
}

// Works only once the banner check has named a provider. An earlier call is not remembered, so the
// size has to be set again afterwards, and the same holds for the position.
void AdsManager::SetBannerSize(BannerSize size)
{
    if (m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->SetBannerSize(size);
    }
}

void AdsManager::SetBannerPosition(BannerPosition pos)
{
    if (m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->SetBannerPosition(pos);
    }
}

// Goes through the list of initialised providers and not the three kind pointers, so a shared
// provider hears of each pause or resume once.
void AdsManager::DoOnApplicationPause(bool isPaused)
{
    ForEachProvider([isPaused](AdsProviderBase& provider) { provider.HandleApplicationPause(isPaused); });
}

void AdsManager::SetConsent(bool canTrack)
{
    try
    {
        ForEachProvider([canTrack](AdsProviderBase& provider) { provider.SetConsent(canTrack); });
    }
    catch (...)
    {
        // Consent reaches each SDK it can; one that refuses must not stop the others' start.
    }
}

// Hashes the advert id with the time in milliseconds and a random number, which separates two ids
// made within the same millisecond. Without an application the random part is 0 and only the time
// tells them apart.
std::string AdsManager::GenerateUniqueAdId(const std::string& adId)
{
    std::int32_t random = 0;
    if (Platform::Application* app = Platform::Application::Current())
    {
        random = std::uniform_int_distribution<std::int32_t>(0, INT32_MAX)(app->Random());
    }
    return QVCore::Utils::Encryption::CalculateMD5Hash(
        adId + std::to_string(QVCore::Utils::TimeUtils::GetEpochTimeMills()) + std::to_string(random));
}

void AdsManager::OnEnabled()
{
    ForEachProvider([](AdsProviderBase& provider) { provider.HandleEnabled(); });
}

void AdsManager::OnDisabled()
{
    ForEachProvider([](AdsProviderBase& provider) { provider.HandleDisabled(); });
}

// Uses unscaled time, so the providers' clocks go on while the game's own time is stopped.
void AdsManager::OnFrame()
{
    const float time = Platform::Time::UnscaledDeltaTime();
    if (m_bannerAdsProvider != nullptr)
    {
        m_bannerAdsProvider->Tick(time);
    }
    if (m_interstitialAdsProvider != nullptr && m_interstitialAdsProvider != m_bannerAdsProvider)
    {
        m_interstitialAdsProvider->Tick(time);
    }
    // The comparisons give a shared provider one tick per frame. If all three kinds use the same
    // instance, only the banner branch above ticks it; a second tick would make its time run twice
    // as fast.
    if (m_rewardAdsProvider != nullptr && m_rewardAdsProvider != m_bannerAdsProvider &&
        m_rewardAdsProvider != m_interstitialAdsProvider)
    {
        m_rewardAdsProvider->Tick(time);
    }
}

void AdsManager::OnDestroyed()
{
    // The wait lives on the helper and would otherwise go on after this object. Dropping the
    // connections then keeps later events from reaching handlers that hold this pointer. Callbacks
    // still pending are not called here.
    StopSkippedWait();
    m_connections.clear();
}

}
