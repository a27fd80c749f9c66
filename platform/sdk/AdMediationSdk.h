#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Platform {

class Application;

// The three kinds of advert the mediation SDK serves.
enum class AdFormat : std::int32_t {
    Interstitial = 0,
    Rewarded = 1,
    Banner = 2,
};

// How the stand-in answers a load request of a format.
enum class AdLoadAnswer : std::int32_t {
    Fill = 0,    // loaded
    NoFill = 1,  // failed with "no fill"
    Error = 2,   // failed with a network error
};

// What the scripted user does with a full-screen advert once it shows.
enum class AdUserChoice : std::int32_t {
    Watch = 0,       // watches to the end (a rewarded video pays its reward), then closes
    CloseEarly = 1,  // closes before the end (a rewarded video pays nothing)
    Click = 2,       // clicks, then watches to the end and closes
    FailToPlay = 3,  // the video cannot play (rewarded only; an interstitial then shows normally)
};

enum class AdBannerPosition : std::int32_t {
    TopCenter = 0,
    BottomCenter = 1,
};

// One mediated network of the start-up configuration: either a predefined entry of the SDK (by
// its name) or a generic entry naming the network's adapter configuration class, with text
// settings. The settings carry account keys: the stand-in never records or logs them.
struct MediatedNetworkConfig {
    std::string predefinedNetwork;
    std::string adapterConfigurationClassName;
    std::map<std::string, std::string> settings;
};

struct AdMediationSdkConfiguration {
    std::string adUnitId;       // any one ad unit of the app (a secret)
    std::int32_t logLevel = 0;  // 0 = none
    std::vector<MediatedNetworkConfig> mediatedNetworks;
};

// The SDK's impression-level data of one advert. `jsonRepresentation` is the whole record as
// JSON text, with the keys of `AdImpressionKeys`.
struct AdImpressionData {
    std::string appVersion;
    std::string adUnitID;
    std::string adUnitName;
    std::string adUnitFormat;
    std::string impressionID;
    std::string currency;
    std::optional<double> publisherRevenue;
    std::string adGroupID;
    std::string adGroupName;
    std::string adGroupType;
    std::optional<std::int32_t> adGroupPriority;
    std::string country;
    std::string precision;
    std::string networkName;
    std::string networkPlacementID;
    std::string jsonRepresentation;
};

// The keys of the impression JSON text, as the SDK's native side writes them.
struct AdImpressionKeys {
    static constexpr const char* APP_VERSION = "app_version";
    static constexpr const char* AD_UNIT_ID = "adunit_id";
    static constexpr const char* AD_UNIT_NAME = "adunit_name";
    static constexpr const char* AD_UNIT_FORMAT = "adunit_format";
    static constexpr const char* IMPRESSION_ID = "id";
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* PUBLISHER_REVENUE = "publisher_revenue";
    static constexpr const char* AD_GROUP_ID = "adgroup_id";
    static constexpr const char* AD_GROUP_NAME = "adgroup_name";
    static constexpr const char* AD_GROUP_TYPE = "adgroup_type";
    static constexpr const char* AD_GROUP_PRIORITY = "adgroup_priority";
    static constexpr const char* COUNTRY = "country";
    static constexpr const char* PRECISION = "precision";
    static constexpr const char* NETWORK_NAME = "network_name";
    static constexpr const char* NETWORK_PLACEMENT_ID = "network_placement_id";
};

// Stand-in of the ad mediation SDK. Start it with a configuration; it reports ready after the
// scripted delay. Each format's ad units are prepared, then requested, shown and reported by ad
// unit through the events below. Answers are scripted per test or host run: the load answer per
// format (fill, no fill, error), delays in frames, the user's choice at a show, expiry of a
// loaded advert and the revenue of its impressions.
//
// Ad units and network keys come from the SDK configuration file (`SdkConfiguration`, the names
// below); every call is recorded through `SdkRecorder` with an ad unit shown only as its format's
// label ("interstitial unit") and network settings only by count, so no configured key reaches a
// record or a log line. Impression data names the ad unit by its format's label too.
//
// Delays: a delay of N frames completes in the frame phase of the N-th frame after the call; 0
// answers within the call. Requests made before the SDK is ready, or for an empty ad unit, are
// refused and recorded without an answer. One per application (`Application::Service`); main
// thread only, and every report is raised on it.
class AdMediationSdk {
public:
    static constexpr const char* SDK_NAME = "AdMediation";
    // The names of the SDK configuration file's entries.
    static constexpr const char* INTERSTITIAL_AD_UNIT = "admediation.interstitial_ad_unit";
    static constexpr const char* REWARDED_AD_UNIT = "admediation.rewarded_ad_unit";
    static constexpr const char* BANNER_AD_UNIT = "admediation.banner_ad_unit";
    // The banner height the stand-in reports, in points.
    static constexpr float BANNER_HEIGHT = 50.0f;
    static constexpr const char* NO_FILL_ERROR = "No ads found.";
    static constexpr const char* NETWORK_ERROR = "Network error.";
    static constexpr const char* NO_INTERNET_ERROR = "No internet connection.";
    static constexpr const char* NOT_LOADED_ERROR = "No ad loaded.";

    explicit AdMediationSdk(Application& app);

    void InitializeSdk(const AdMediationSdkConfiguration& configuration);
    bool IsSdkInitialized() const { return m_initialized; }
    void EnableLocationSupport(bool enabled);
    bool IsLocationSupportEnabled() const { return m_locationSupport; }
    // Prepares the SDK for the ad units of one format.
    void LoadPluginsForAdUnits(AdFormat format, const std::vector<std::string>& adUnits);

    void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords);
    void ShowInterstitialAd(const std::string& adUnit);
    // `latitude` and `longitude` of 99999 stand for no location.
    void RequestRewardedVideo(const std::string& adUnit, const std::vector<std::string>& networks,
                              const std::string& keywords, const std::string& customerId, double latitude,
                              double longitude);
    void ShowRewardedVideo(const std::string& adUnit, const std::optional<std::string>& customData);
    bool HasRewardedVideo(const std::string& adUnit) const;
    void RequestBanner(const std::string& adUnit, AdBannerPosition position, float maxWidth, float maxHeight,
                       const std::string& keywords);
    void DestroyBanner(const std::string& adUnit);
    bool IsBannerShowing() const { return m_bannerShowing; }
    AdBannerPosition BannerPosition() const { return m_bannerPosition; }
    float BannerMaxWidth() const { return m_bannerMaxWidth; }
    float BannerMaxHeight() const { return m_bannerMaxHeight; }

    void GrantConsent();
    void RevokeConsent();
    bool IsConsentGranted() const { return m_consentGranted; }

    // The SDK's native side calls a method of the engine plugin by name with a JSON array of text
    // whose first element is the impression JSON. The plugin names the method it listens on for a
    // format's loaded-with-impression-data call; the call follows a filled load by the impression
    // delay. No name: no call.
    void SetNativeLoadedCall(AdFormat format, std::string methodName);

    // Reports. Ad units are passed as requested.
    Event<std::string> SdkInitialized;
    Event<std::string> InterstitialLoaded;
    Event<std::string, std::string> InterstitialFailed;
    Event<std::string> InterstitialShown;
    Event<std::string> InterstitialClicked;
    Event<std::string> InterstitialDismissed;
    Event<std::string> InterstitialExpired;
    Event<std::string> RewardedVideoLoaded;
    Event<std::string, std::string> RewardedVideoFailed;
    Event<std::string> RewardedVideoShown;
    Event<std::string> RewardedVideoClicked;
    Event<std::string, std::string> RewardedVideoFailedToPlay;
    Event<std::string, std::string, float> RewardedVideoReceivedReward;
    Event<std::string> RewardedVideoClosed;
    Event<std::string> RewardedVideoExpired;
    Event<std::string, float> BannerLoaded;
    Event<std::string, std::string> BannerFailed;
    Event<std::string> BannerClicked;
    Event<std::string> BannerExpanded;
    Event<std::string> BannerCollapsed;
    Event<std::string, AdImpressionData> ImpressionTracked;
    // A native call by name with its JSON argument text.
    Event<std::string, std::string> NativeCall;

    // Scripting.
    void SetInitializeDelayFrames(std::int32_t frames) { m_initializeDelayFrames = frames; }
    void SetLoadAnswer(AdFormat format, AdLoadAnswer answer) { m_formats[Index(format)].answer = answer; }
    void SetLoadAnswerForAll(AdLoadAnswer answer);
    void SetLoadDelayFrames(std::int32_t frames) { m_loadDelayFrames = frames; }
    void SetUserChoice(AdUserChoice choice) { m_userChoice = choice; }
    // Frames from a show to the end of the advert (the reward, the close).
    void SetAdDurationFrames(std::int32_t frames) { m_durationFrames = frames; }
    // Whether a watched rewarded video reports its reward before its close (default) or after.
    void SetRewardBeforeClose(bool rewardFirst) { m_rewardBeforeClose = rewardFirst; }
    void SetReward(std::string label, float amount);
    // The error text of a rewarded video that fails to play.
    void SetFailToPlayError(std::string error) { m_failToPlayError = std::move(error); }
    // The revenue of every impression from now on; none = the network gives no revenue.
    void SetImpressionRevenue(std::optional<double> revenue) { m_revenue = revenue; }
    void SetImpressionDelayFrames(std::int32_t frames) { m_impressionDelayFrames = frames; }
    // The loaded advert of the format expires now (nothing when none is loaded).
    void ExpireLoaded(AdFormat format);
    // The user taps the shown banner / opens its full-screen page / dismisses that page.
    void ClickBanner();
    void ExpandBanner();
    void CollapseBanner();

    // What the SDK was asked and what it answered, over all formats.
    bool IsLoaded(AdFormat format) const { return m_formats[Index(format)].loaded; }
    std::int32_t RequestCount() const { return m_requests; }
    std::int32_t ShowCount() const { return m_shows; }
    std::int32_t FailureCount() const { return m_failures; }
    std::int32_t BannerLoadCount() const { return m_bannerLoads; }
    const std::vector<std::string>& PreparedAdUnits(AdFormat format) const { return m_formats[Index(format)].prepared; }
    std::size_t MediatedNetworkCount() const { return m_networkCount; }

    static const char* FormatName(AdFormat format);

private:
    struct FormatState {
        AdLoadAnswer answer = AdLoadAnswer::Fill;
        bool loaded = false;
        std::int32_t generation = 0;  // counts loads, so that a late answer of an old one is dropped
        std::vector<std::string> prepared;
        std::string nativeLoadedCall;
    };

    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    std::string UnitLabel(const std::string& adUnit) const;
    bool Accepts(const char* callName, const std::string& adUnit);
    void Record(const char* callName, std::vector<std::string> arguments);
    void AnswerLoad(AdFormat format, const std::string& adUnit);
    void Loaded(AdFormat format, const std::string& adUnit);
    void Failed(AdFormat format, const std::string& adUnit, const std::string& error);
    AdImpressionData MakeImpression(AdFormat format);
    void SendImpressionTracked(AdFormat format, const std::string& adUnit);
    void PlayInterstitial(const std::string& adUnit);
    void PlayRewarded(const std::string& adUnit);

    Application& m_app;
    bool m_initializeCalled = false;
    bool m_initialized = false;
    bool m_locationSupport = true;
    bool m_consentGranted = false;
    bool m_bannerShowing = false;
    AdBannerPosition m_bannerPosition = AdBannerPosition::BottomCenter;
    float m_bannerMaxWidth = 0.0f;
    float m_bannerMaxHeight = 0.0f;
    std::size_t m_networkCount = 0;
    FormatState m_formats[3];

    // A frame by default: the SDK reports ready after its caller has finished its own set-up.
    std::int32_t m_initializeDelayFrames = 1;
    std::int32_t m_loadDelayFrames = 1;
    std::int32_t m_durationFrames = 1;
    std::int32_t m_impressionDelayFrames = 0;
    AdUserChoice m_userChoice = AdUserChoice::Watch;
    bool m_rewardBeforeClose = true;
    std::string m_rewardLabel = "coins";
    float m_rewardAmount = 1.0f;
    std::string m_failToPlayError = NOT_LOADED_ERROR;
    std::optional<double> m_revenue = 0.01;
    std::int32_t m_impressionCount = 0;

    std::int32_t m_requests = 0;
    std::int32_t m_shows = 0;
    std::int32_t m_failures = 0;
    std::int32_t m_bannerLoads = 0;
};

}
