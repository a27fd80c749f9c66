/*
 * Drives the mediation SDK for interstitials, rewarded videos and banners, and passes its events
 * on through the base class's static events. `Init` reads the ad units, connects and starts the
 * SDK; the `Deal…` methods mark the formats to serve and connect their events; `OnSDKInitialised`
 * then makes the first loads. Interstitials and rewarded videos are loaded ahead and loaded again
 * after use, expiry or, through a retry timer, failure. Each of these two formats keeps one
 * pending impression record, filled at load and reported again when the advert is shown.
 */
#include "monetisation/Ads/AdsProviderMoPub.h"

#include <cmath>

#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/MopubEvents.h"
#include "monetisation/Ads/MopubPluginEvents.h"
#include "monetisation/Ads/QuorvinMoPub.h"
#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"
#include "records/Ads/AdsServer.h"

namespace QVAds::Ads
{

namespace
{

// Turns empty text into no value, so the schema can tell a missing field from a filled one.
std::optional<std::string> Given(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// `adUniqueID` and `loadTime` come from the caller because the SDK's own data does not supply them
// here; either may be absent, depending on the kind of impression.
QVAnalytics::Analytics::AdImpressionData SchemaData(const Platform::AdImpressionData& data,
                                                    const std::optional<std::string>& adUniqueID,
                                                    std::optional<std::int64_t> loadTime)
{
    QVAnalytics::Analytics::AdImpressionData values;
    values.appVersion = Given(data.appVersion);
    values.adUnitID = Given(data.adUnitID);
    values.adUnitName = Given(data.adUnitName);
    values.adUnitFormat = Given(data.adUnitFormat);
    values.impressionID = Given(data.impressionID);
    values.currency = Given(data.currency);
    values.publisherRevenue = data.publisherRevenue;
    values.adGroupID = Given(data.adGroupID);
    values.adGroupName = Given(data.adGroupName);
    values.adGroupType = Given(data.adGroupType);
    values.adGroupPriority = data.adGroupPriority;
    values.country = Given(data.country);
    values.precision = Given(data.precision);
    values.networkName = Given(data.networkName);
    values.networkPlacementID = Given(data.networkPlacementID);
    values.jsonRepresentation = Given(data.jsonRepresentation);
    values.adUniqueId = adUniqueID;
    values.loadTime = loadTime;
    return values;
}

}

AdsProviderMoPub::AdsProviderMoPub() = default;

AdsProviderMoPub::~AdsProviderMoPub() = default;

// Answers inside the call, and the answer is always yes. The test is needed because calling an
// empty `std::function` throws.
void AdsProviderMoPub::CanUseProvider(const std::function<void(bool)>& canUseCallback)
{
    if (canUseCallback)
    {
        canUseCallback(true);
    }
}

// Looks at the first entry only, since that is the one unit the load and show methods use: {"",
// "x"} counts as empty.
bool AdsProviderMoPub::IsAdUnitArrayNullOrEmpty(const std::vector<std::string>& adUnitArray)
{
    return adUnitArray.empty() || adUnitArray.front().empty();
}

// Null when no application is running. The load and show methods use the result unchecked; they
// rely on `m_initialised`, which is set only by an event connected in `Init` after its own null
// check.
Platform::AdMediationSdk* AdsProviderMoPub::Sdk()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::AdMediationSdk>() : nullptr;
}

void AdsProviderMoPub::SetAdUnitIds()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    const auto& configuration = app->Service<Platform::SdkConfiguration>();
    // Each format gets at most one unit. An unset value gives an empty list, not a list holding an
    // empty name, so `front` must not be called without a check.
    auto units = [&](const char* name) {
        const std::string& unit = configuration.Value(name);
        return unit.empty() ? std::vector<std::string>() : std::vector<std::string>{unit};
    };
    _interstitialAdUnits = units(Platform::AdMediationSdk::INTERSTITIAL_AD_UNIT);
    _bannerAdUnits = units(Platform::AdMediationSdk::BANNER_AD_UNIT);
    _rewardedVideoAdUnits = units(Platform::AdMediationSdk::REWARDED_AD_UNIT);
}

void AdsProviderMoPub::Init(Platform::SceneObject*)
{
    // Must come before `InitMoPub`, which reads the interstitial unit.
    SetAdUnitIds();
    Platform::AdMediationSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    // Connected before `InitMoPub` starts the SDK, so the reply is caught even if it comes during
    // that call. The first loads depend on it.
    m_connections.push_back(sdk->SdkInitialized.Connect([this](const std::string& unit) { OnSDKInitialised(unit); }));
    m_connections.push_back(
        sdk->ImpressionTracked.Connect([this](const std::string& unit, const Platform::AdImpressionData& data) {
            OnImpressionTrackedEvent(unit, data);
        }));
    // The engine plugin's part: the native side's two loaded calls arrive by name.
    sdk->SetNativeLoadedCall(Platform::AdFormat::Interstitial, MopubPluginEvents::EMIT_INT_LOADED);
    sdk->SetNativeLoadedCall(Platform::AdFormat::Rewarded, MopubPluginEvents::EMIT_RV_LOADED);
    m_connections.push_back(sdk->NativeCall.Connect(
        [](const std::string& name, const std::string& args) { MopubPluginEvents::HandleNativeCall(name, args); }));
    // Without this object `SendEarlyTarnicImpressionEvent` sends nothing, so it is created before
    // an advert can be loaded.
    m_adsServer = std::make_shared<QVServer::Requests::AdsServer>();
    InitMoPub();
}

// Call only from `Init`, after its null check, as the SDK pointer is used here without another.
void AdsProviderMoPub::InitMoPub()
{
    Platform::AdMediationSdkConfiguration configuration;
    // The SDK is started with the interstitial unit even if this provider ends up serving only
    // other formats; with no such unit the id is empty.
    configuration.adUnitId = _interstitialAdUnits.empty() ? std::string() : _interstitialAdUnits.front();
    configuration.logLevel = 0;
    configuration.mediatedNetworks = QuorvinMoPub::GetMediatedNetworks();
    Platform::AdMediationSdk* sdk = Sdk();
    sdk->InitializeSdk(configuration);
    sdk->EnableLocationSupport(false);
}

// The base call sets the flag that `OnSDKInitialised` reads to decide which formats to load, so it
// has to run even without an SDK. Call once per provider: a second call would connect the handlers
// again and double the events sent to the manager.
void AdsProviderMoPub::DealInterstial()
{
    AdsProviderBase::DealInterstial();
    Platform::AdMediationSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    // Before the SDK has started this is skipped, and `OnSDKInitialised` does the same step from
    // the providing flag.
    if (m_initialised)
    {
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Interstitial, _interstitialAdUnits);
    }
    m_connections.push_back(
        sdk->InterstitialLoaded.Connect([this](const std::string& u) { InterstitialReadyEvent(u); }));
    m_connections.push_back(sdk->InterstitialFailed.Connect(
        [this](const std::string& u, const std::string& error) { InterstitialLoadFailedEvent(u, error); }));
    m_connections.push_back(
        sdk->InterstitialShown.Connect([this](const std::string& u) { InterstitialAdOpenedEvent(u); }));
    m_connections.push_back(
        sdk->InterstitialClicked.Connect([this](const std::string& u) { InterstitialAdClickedEvent(u); }));
    m_connections.push_back(
        sdk->InterstitialDismissed.Connect([this](const std::string& u) { InterstitialAdClosedEvent(u); }));
    m_connections.push_back(
        sdk->InterstitialExpired.Connect([this](const std::string& u) { InterstitialExpiredEvent(u); }));
    // A load is announced twice: `InterstitialLoaded` says that the advert is ready, while this
    // event brings the impression data for analytics.
    m_connections.push_back(MopubPluginEvents::OnQuorvinIntLoaded.Connect(
        [this](const Platform::AdImpressionData& data) { RewardedQuorvinIntLoaded(data); }));
}

// Follows the pattern of `DealInterstial`, with its own load event for the impression data.
void AdsProviderMoPub::DealRewards()
{
    AdsProviderBase::DealRewards();
    Platform::AdMediationSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    if (m_initialised)
    {
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Rewarded, _rewardedVideoAdUnits);
    }
    m_connections.push_back(
        sdk->RewardedVideoLoaded.Connect([this](const std::string& u) { RewardedVideoAdLoadedEvent(u); }));
    m_connections.push_back(sdk->RewardedVideoFailed.Connect(
        [this](const std::string& u, const std::string& error) { RewardedVideoLoadFailedEvent(u, error); }));
    m_connections.push_back(
        sdk->RewardedVideoShown.Connect([this](const std::string& u) { RewardedVideoStartEvent(u); }));
    m_connections.push_back(
        sdk->RewardedVideoClicked.Connect([this](const std::string& u) { RewardedVideoClickedEvent(u); }));
    m_connections.push_back(sdk->RewardedVideoFailedToPlay.Connect(
        [this](const std::string& u, const std::string& error) { RewardedVideoAdShowFailedEvent(u, error); }));
    m_connections.push_back(
        sdk->RewardedVideoReceivedReward.Connect([this](const std::string& u, const std::string& label, float amount) {
            RewardedVideoAdRewardedEvent(u, label, amount);
        }));
    m_connections.push_back(
        sdk->RewardedVideoClosed.Connect([this](const std::string& u) { RewardedVideoAdClosedEvent(u); }));
    // An expired video is what the manager hears as ended; a closed one has its own event.
    m_connections.push_back(
        sdk->RewardedVideoExpired.Connect([this](const std::string& u) { RewardedVideoEndEvent(u); }));
    m_connections.push_back(MopubPluginEvents::OnQuorvinRVLoaded.Connect(
        [this](const Platform::AdImpressionData& data) { RewardedQuorvinRVLoaded(data); }));
}

// Banners have neither a pending impression record nor a retry timer, so only the SDK's own events
// are connected.
void AdsProviderMoPub::DealBanners()
{
    AdsProviderBase::DealBanners();
    Platform::AdMediationSdk* sdk = Sdk();
    if (sdk == nullptr)
    {
        return;
    }
    if (m_initialised)
    {
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Banner, _bannerAdUnits);
    }
    m_connections.push_back(
        sdk->BannerLoaded.Connect([this](const std::string& u, float height) { BannerAdLoadedEvent(u, height); }));
    m_connections.push_back(sdk->BannerFailed.Connect(
        [this](const std::string& u, const std::string& error) { BannerAdLoadFailedEvent(u, error); }));
    m_connections.push_back(sdk->BannerClicked.Connect([this](const std::string& u) { BannerAdClickedEvent(u); }));
    // Expanding is passed on as the screen being presented and collapsing as its being dismissed.
    m_connections.push_back(
        sdk->BannerExpanded.Connect([this](const std::string& u) { BannerAdScreenPresentedEvent(u); }));
    m_connections.push_back(
        sdk->BannerCollapsed.Connect([this](const std::string& u) { BannerAdScreenDismissedEvent(u); }));
}

void AdsProviderMoPub::OnSDKInitialised(const std::string&)
{
    // Set first, because the three load methods below turn back while it is false.
    m_initialised = true;
    Platform::AdMediationSdk* sdk = Sdk();
    if (m_providingBanner)
    {
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Banner, _bannerAdUnits);
        // A banner asked for before start-up is requested now. Several early calls leave the one
        // flag, so they become a single request.
        if (m_pendingBannerLoadRequest)
        {
            m_pendingBannerLoadRequest = false;
            LoadBanner();
        }
    }
    if (m_providingInt)
    {
        // The retry timer is created before the first load, so that a failure of that load already
        // has a timer to start. The plugins for the units are also loaded ahead of the request.
        m_exponentialRetryInt = std::make_unique<ExponentialRetry>([this] { LoadInterstitial(); }, RETRY_MAX_POW);
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Interstitial, _interstitialAdUnits);
        LoadInterstitial();
    }
    if (m_providingRV)
    {
        m_exponentialRetryRV = std::make_unique<ExponentialRetry>([this] { LoadRewardedVideo(); }, RETRY_MAX_POW);
        sdk->LoadPluginsForAdUnits(Platform::AdFormat::Rewarded, _rewardedVideoAdUnits);
        LoadRewardedVideo();
    }
}

// Does nothing while an advert is ready, so callers that want a new one must first see
// `m_isInterstitialReady` cleared, as `ShowInterstitial` and the expiry handler do.
void AdsProviderMoPub::LoadInterstitial()
{
    if (!m_initialised || m_isInterstitialReady || IsAdUnitArrayNullOrEmpty(_interstitialAdUnits))
    {
        return;
    }
    // The record starts its load just before the request, so that the duration reported in
    // `RewardedQuorvinIntLoaded` covers this request.
    m_pendingImpressionDataInt.StartLoad();
    Sdk()->RequestInterstitialAd(_interstitialAdUnits.front(), "");
}

// A request already under way or a video still unused blocks a new one. The loaded and failed
// handlers clear the loading flag; the handlers for reward, close, expiry and failed show clear
// the ready flag before calling here.
void AdsProviderMoPub::LoadRewardedVideo()
{
    if (!m_initialised || m_rewardedVideoLoading || m_isRewardedReady)
    {
        return;
    }
    m_rewardedVideoLoading = true;
    if (IsAdUnitArrayNullOrEmpty(_rewardedVideoAdUnits))
    {
        return;
    }
    m_pendingImpressionDataRV.StartLoad();
    Sdk()->RequestRewardedVideo(_rewardedVideoAdUnits.front(), {}, "", "", NO_LOCATION, NO_LOCATION);
}

// Sends one record to three places: analytics, the adverts server and the listeners of
// `MopubEvents`. It runs just before the show call, so it does not depend on the SDK's later
// impression event. The load time is left out, having gone out with the loaded impression.
void AdsProviderMoPub::SendEarlyImpression(const MopubImpressionDataWrapper& record)
{
    SendCustomImpressionData(ImpressionKind::Early, record.GetMopubData(), record.GetAdUniqueID(), std::nullopt);
    SendEarlyTarnicImpressionEvent(record);
    MopubEvents::SendEarlyImpressionEvent(record);
}

void AdsProviderMoPub::ShowInterstitial(const std::string&)
{
    if (!m_initialised || !IsInterstitialReady() || IsAdUnitArrayNullOrEmpty(_interstitialAdUnits))
    {
        return;
    }
    // Cleared before the show, so the load that `InterstitialAdClosedEvent` asks for is not turned
    // away as unneeded.
    m_isInterstitialReady = false;
    SendEarlyImpression(m_pendingImpressionDataInt);
    Sdk()->ShowInterstitialAd(_interstitialAdUnits.front());
}

// Unlike the interstitial, the ready flag stays set while the video plays. The close handler uses
// it to tell whether the video still has to be replaced.
void AdsProviderMoPub::ShowRewardedVideo(const std::string& location)
{
    if (!IsRewardedVideoAvailable(location) || IsAdUnitArrayNullOrEmpty(_rewardedVideoAdUnits))
    {
        return;
    }
    SendEarlyImpression(m_pendingImpressionDataRV);
    Sdk()->ShowRewardedVideo(_rewardedVideoAdUnits.front(), std::nullopt);
}

// The timers exist only after the SDK has started, and only for the formats this provider serves.
// Without this call a failed load would not be retried, since the timers advance only here.
void AdsProviderMoPub::Tick(float time)
{
    if (m_exponentialRetryRV)
    {
        m_exponentialRetryRV->Tick(time);
    }
    if (m_exponentialRetryInt)
    {
        m_exponentialRetryInt->Tick(time);
    }
}

void AdsProviderMoPub::LoadBanner()
{
    if (!m_initialised)
    {
        m_pendingBannerLoadRequest = true;
        return;
    }
    if (IsAdUnitArrayNullOrEmpty(_bannerAdUnits))
    {
        return;
    }
    Sdk()->RequestBanner(_bannerAdUnits.front(), m_bannerPosition, m_bannerWidth, m_bannerHeight, "");
}

// Only stores the position, which is used at the next `LoadBanner`; a banner already on screen
// does not move. Any value other than `TOP` means the bottom.
void AdsProviderMoPub::SetBannerPosition(BannerPosition pos)
{
    m_bannerPosition =
        pos == BannerPosition::TOP ? Platform::AdBannerPosition::TopCenter : Platform::AdBannerPosition::BottomCenter;
}

void AdsProviderMoPub::DestroyBanner()
{
    if (m_initialised && !IsAdUnitArrayNullOrEmpty(_bannerAdUnits))
    {
        Sdk()->DestroyBanner(_bannerAdUnits.front());
    }
}

// Does not wait for `m_initialised`: consent is passed on as soon as there is an SDK object.
void AdsProviderMoPub::SetConsent(bool consented)
{
    if (Platform::AdMediationSdk* sdk = Sdk())
    {
        consented ? sdk->GrantConsent() : sdk->RevokeConsent();
    }
}

// The kind selects the schema type and tells which extras to expect: loaded impressions carry an
// id and a load time, early and error ones only the id, standard ones neither.
void AdsProviderMoPub::SendCustomImpressionData(ImpressionKind kind, const Platform::AdImpressionData& impressionData,
                                                const std::optional<std::string>& adUniqueID,
                                                std::optional<std::int64_t> loadTime)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    const auto values = SchemaData(impressionData, adUniqueID, loadTime);
    using namespace QVAnalytics::Analytics;
    switch (kind)
    {
    case ImpressionKind::Loaded:
        analytics->AddEvent(std::make_shared<AdImpressionLoadedSchema>(values));
        break;
    case ImpressionKind::Early:
        analytics->AddEvent(std::make_shared<AdImpressionEarlySchema>(values));
        break;
    case ImpressionKind::Error:
        analytics->AddEvent(std::make_shared<AdImpressionErrorSchema>(values));
        break;
    case ImpressionKind::Standard:
        analytics->AddEvent(std::make_shared<AdImpressionStandardSchema>(values));
        break;
    }
}

void AdsProviderMoPub::SendEarlyTarnicImpressionEvent(const MopubImpressionDataWrapper& pendingImpressionData)
{
    if (m_adsServer)
    {
        // The server call takes plain text, so a missing id is sent as an empty string.
        m_adsServer->SendMopubILRD(pendingImpressionData.GetJsonRepresenation(),
                                   pendingImpressionData.GetAdUniqueID().value_or(""));
    }
}

// This event is not matched to a pending record, so the SDK's data goes out as it came, without an
// id or load time.
void AdsProviderMoPub::OnImpressionTrackedEvent(const std::string&, const Platform::AdImpressionData& impressionData)
{
    SendCustomImpressionData(ImpressionKind::Standard, impressionData, std::nullopt, std::nullopt);
}

// Serves interstitials, despite its name. `AdLoaded` must come first, as the values sent are read
// back from the record it updates.
void AdsProviderMoPub::RewardedQuorvinIntLoaded(const Platform::AdImpressionData& impressionData)
{
    m_pendingImpressionDataInt.AdLoaded(impressionData);
    SendCustomImpressionData(ImpressionKind::Loaded, m_pendingImpressionDataInt.GetMopubData(),
                             m_pendingImpressionDataInt.GetAdUniqueID(), m_pendingImpressionDataInt.GetLoadDuration());
}

void AdsProviderMoPub::RewardedQuorvinRVLoaded(const Platform::AdImpressionData& impressionData)
{
    m_pendingImpressionDataRV.AdLoaded(impressionData);
    SendCustomImpressionData(ImpressionKind::Loaded, m_pendingImpressionDataRV.GetMopubData(),
                             m_pendingImpressionDataRV.GetAdUniqueID(), m_pendingImpressionDataRV.GetLoadDuration());
}

void AdsProviderMoPub::InterstitialReadyEvent(const std::string&)
{
    // Set before the manager is told, so a listener that shows the advert at once is not refused.
    // Resetting the power makes the next run of failures start again from the shortest wait.
    m_isInterstitialReady = true;
    if (m_exponentialRetryInt)
    {
        m_exponentialRetryInt->ResetPow();
    }
    OnInterstitialAdReady();
}

// The timer's later call to `LoadInterstitial` gets through only because the ready flag is false.
void AdsProviderMoPub::InterstitialLoadFailedEvent(const std::string&, const std::string& error)
{
    m_isInterstitialReady = false;
    OnInterstitialAdLoadFailed(error);
    if (m_exponentialRetryInt)
    {
        m_exponentialRetryInt->StartRetryTimer();
    }
}

// One SDK event becomes two for the manager, opened first and then show succeeded.
void AdsProviderMoPub::InterstitialAdOpenedEvent(const std::string&)
{
    OnInterstitialAdOpened();
    OnInterstitialAdShowSucceeded();
}

void AdsProviderMoPub::InterstitialAdClickedEvent(const std::string&)
{
    OnInterstitialAdClicked();
}

void AdsProviderMoPub::InterstitialAdClosedEvent(const std::string& adUnit)
{
    // The next advert is asked for before the manager hears the close, so it can be ready sooner.
    LoadInterstitial();
    OnInterstitialAdClosed(adUnit);
}

// The manager is not told of the expiry; the advert is simply replaced, and the flag has to be
// cleared for that load to go through.
void AdsProviderMoPub::InterstitialExpiredEvent(const std::string&)
{
    m_isInterstitialReady = false;
    LoadInterstitial();
}

// Raises no event for the manager, unlike the interstitial's handler; readiness is found out by
// asking `IsRewardedVideoAvailable`.
void AdsProviderMoPub::RewardedVideoAdLoadedEvent(const std::string&)
{
    m_isRewardedReady = true;
    m_rewardedVideoLoading = false;
    if (m_exponentialRetryRV)
    {
        m_exponentialRetryRV->ResetPow();
    }
}

void AdsProviderMoPub::RewardedVideoLoadFailedEvent(const std::string&, const std::string&)
{
    // Must be cleared here, or the retry would be turned away by `LoadRewardedVideo` as already
    // loading.
    m_rewardedVideoLoading = false;
    if (m_exponentialRetryRV)
    {
        m_exponentialRetryRV->StartRetryTimer();
    }
}

void AdsProviderMoPub::RewardedVideoStartEvent(const std::string&)
{
    OnRewardedVideoAdStarted();
}

void AdsProviderMoPub::RewardedVideoClickedEvent(const std::string& adUnit)
{
    // A click has no reward attached, so the placement has no label and an amount of 0.
    OnRewardedVideoAdClicked(AdPlacement(adUnit, std::nullopt, 0));
}

void AdsProviderMoPub::RewardedVideoAdShowFailedEvent(const std::string&, const std::string& error)
{
    // Sent before `LoadRewardedVideo`, which starts a new load on the same record; afterwards the
    // data could no longer be relied on to describe the failed advert.
    SendCustomImpressionData(ImpressionKind::Error, m_pendingImpressionDataRV.GetMopubData(),
                             m_pendingImpressionDataRV.GetAdUniqueID(), std::nullopt);
    m_isRewardedReady = false;
    LoadRewardedVideo();
    // The manager hears of the failure, so the player's request ends instead of waiting for ever.
    const std::int32_t code =
        error == Platform::AdMediationSdk::NO_INTERNET_ERROR ? NO_INTERNET_ERROR_CODE : SHOW_FAILED_ERROR_CODE;
    OnRewardedVideoAdShowFailed(code, error);
}

void AdsProviderMoPub::RewardedVideoAdRewardedEvent(const std::string& adUnit, const std::string& label, float amount)
{
    m_isRewardedReady = false;
    LoadRewardedVideo();
    // The fraction is dropped, not rounded: an amount of 2.9 is passed on as 2.
    OnRewardedVideoAdRewarded(AdPlacement(adUnit, label, static_cast<std::int32_t>(std::trunc(amount))));
}

void AdsProviderMoPub::RewardedVideoAdClosedEvent(const std::string&)
{
    // A video closed before its reward has been used up all the same: load the next one.
    if (m_isRewardedReady)
    {
        m_isRewardedReady = false;
        LoadRewardedVideo();
    }
    OnRewardedVideoAdClosed();
}

// Asks for the replacement before reporting the end, so the new load is under way when the manager
// reacts.
void AdsProviderMoPub::RewardedVideoEndEvent(const std::string&)
{
    m_isRewardedReady = false;
    LoadRewardedVideo();
    OnRewardedVideoAdEnded();
}

void AdsProviderMoPub::BannerAdLoadedEvent(const std::string&, float)
{
    OnBannerAdLoaded();
}

// No retry is started here; the waiting between banner attempts is in
// `AdsManager::FailedLoadBanner`.
void AdsProviderMoPub::BannerAdLoadFailedEvent(const std::string&, const std::string& error)
{
    OnBannerAdLoadFailed(error);
}

void AdsProviderMoPub::BannerAdClickedEvent(const std::string&)
{
    OnBannerAdClicked();
}

void AdsProviderMoPub::BannerAdScreenPresentedEvent(const std::string&)
{
    OnBannerAdScreenPresented();
}

void AdsProviderMoPub::BannerAdScreenDismissedEvent(const std::string&)
{
    OnBannerAdScreenDismissed();
}

void AdsProviderMoPub::BannerAdLeftApplicationEvent()
{
    OnBannerAdLeftApplication();
}

}
