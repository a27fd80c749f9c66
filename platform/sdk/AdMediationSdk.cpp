/*
 * Simulates an ad mediation SDK in-process: calls are recorded, and results come back as events
 * some frames later through SdkRecorder's schedule. The usual path is InitializeSdk, a request,
 * AnswerLoad, which ends in Loaded or Failed, and then a show that plays and closes the ad. Each
 * format keeps one state with a loaded flag and a generation number; a request, a show, an expiry
 * or a banner's destruction raises the number, and scheduled loads that carry an older one do
 * nothing. Setters choose the answers and the reward beforehand.
 */
#include "platform/sdk/AdMediationSdk.h"

#include "platform/engine/Application.h"
#include "platform/engine/JsonText.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SdkValue.h"

namespace Platform {

namespace {

void AppendMember(std::string& out, const char* key, const std::string& value)
{
    // The text starts as a lone "{", so a length above 1 means that a member is already there and
    // a comma is due.
    out += out.size() > 1 ? "," : "";
    AppendJsonString(out, key);
    out += ':';
    AppendJsonString(out, value);
}

// For values that are already JSON, such as a number or null: quoting 0.5 would turn it into a
// string.
void AppendRawMember(std::string& out, const char* key, const std::string& rawValue)
{
    out += out.size() > 1 ? "," : "";
    AppendJsonString(out, key);
    out += ':';
    out += rawValue;
}

std::string ImpressionJson(const AdImpressionData& data)
{
    std::string out = "{";
    AppendMember(out, AdImpressionKeys::APP_VERSION, data.appVersion);
    AppendMember(out, AdImpressionKeys::AD_UNIT_ID, data.adUnitID);
    AppendMember(out, AdImpressionKeys::AD_UNIT_NAME, data.adUnitName);
    AppendMember(out, AdImpressionKeys::AD_UNIT_FORMAT, data.adUnitFormat);
    AppendMember(out, AdImpressionKeys::IMPRESSION_ID, data.impressionID);
    AppendMember(out, AdImpressionKeys::CURRENCY, data.currency);
    AppendRawMember(out, AdImpressionKeys::PUBLISHER_REVENUE,
                    data.publisherRevenue ? SdkValueText(*data.publisherRevenue) : "null");
    AppendMember(out, AdImpressionKeys::AD_GROUP_ID, data.adGroupID);
    AppendMember(out, AdImpressionKeys::AD_GROUP_NAME, data.adGroupName);
    AppendMember(out, AdImpressionKeys::AD_GROUP_TYPE, data.adGroupType);
    AppendRawMember(out, AdImpressionKeys::AD_GROUP_PRIORITY,
                    data.adGroupPriority ? std::to_string(*data.adGroupPriority) : "null");
    AppendMember(out, AdImpressionKeys::COUNTRY, data.country);
    AppendMember(out, AdImpressionKeys::PRECISION, data.precision);
    AppendMember(out, AdImpressionKeys::NETWORK_NAME, data.networkName);
    AppendMember(out, AdImpressionKeys::NETWORK_PLACEMENT_ID, data.networkPlacementID);
    out += '}';
    return out;
}

const char* AnswerName(AdLoadAnswer answer)
{
    switch (answer) {
    case AdLoadAnswer::Fill:
        return "fill";
    case AdLoadAnswer::NoFill:
        return "no fill";
    case AdLoadAnswer::Error:
        return "error";
    }
    return "fill";
}

}

AdMediationSdk::AdMediationSdk(Application& app) : m_app(app) {}

const char* AdMediationSdk::FormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    }
    return "interstitial";
}

// Gives the name under which a unit appears in the recorded calls, so that the id itself stays out
// of them. If two configured names share an id, the first in the list wins.
std::string AdMediationSdk::UnitLabel(const std::string& adUnit) const
{
    if (adUnit.empty()) {
        return "no unit";
    }
    const auto& configuration = m_app.Service<SdkConfiguration>();
    for (const auto* name : {INTERSTITIAL_AD_UNIT, REWARDED_AD_UNIT, BANNER_AD_UNIT}) {
        if (configuration.Value(name) == adUnit) {
            // The prefix "admediation." is 12 characters long. In the example below "_ad_unit" is
            // found at 24, and 24 - 12 leaves the 12 characters of "interstitial".
            const std::string label = name;
            // "admediation.interstitial_ad_unit" gives "interstitial unit".
            return label.substr(12, label.find("_ad_unit") - 12) + " unit";
        }
    }
    return "unlisted unit";
}

void AdMediationSdk::Record(const char* callName, std::vector<std::string> arguments)
{
    m_app.Service<SdkRecorder>().Record(SDK_NAME, callName, std::move(arguments));
}

// Gate for the request and show calls. A refusal is recorded under the caller's name but raises no
// event, so a listener waiting for a failure event hears nothing.
bool AdMediationSdk::Accepts(const char* callName, const std::string& adUnit)
{
    if (!m_initialized) {
        Record(callName, {UnitLabel(adUnit), "refused: not initialised"});
        return false;
    }
    if (adUnit.empty()) {
        Record(callName, {UnitLabel(adUnit), "refused: no ad unit"});
        return false;
    }
    return true;
}

// Each call is recorded and updates the network count, but the first alone schedules the
// SdkInitialized event. Networks are logged in two space-separated lists: those with a predefined
// name, and the rest by adapter class name.
void AdMediationSdk::InitializeSdk(const AdMediationSdkConfiguration& configuration)
{
    m_networkCount = configuration.mediatedNetworks.size();
    std::string predefined;
    std::string generic;
    for (const MediatedNetworkConfig& network : configuration.mediatedNetworks) {
        if (!network.predefinedNetwork.empty()) {
            predefined += (predefined.empty() ? "" : " ") + network.predefinedNetwork;
        } else {
            generic += (generic.empty() ? "" : " ") + network.adapterConfigurationClassName;
        }
    }
    Record("InitializeSdk", {UnitLabel(configuration.adUnitId), "log level " + std::to_string(configuration.logLevel),
                             std::to_string(m_networkCount) + " networks", predefined, generic});
    if (m_initializeCalled) {
        return;
    }
    m_initializeCalled = true;
    const std::string adUnit = configuration.adUnitId;
    // Requests are refused until this callback runs, even though InitializeSdk has returned by
    // then.
    m_app.Service<SdkRecorder>().Schedule(m_initializeDelayFrames, [this, adUnit] {
        m_initialized = true;
        Record("SdkInitialized", {UnitLabel(adUnit)});
        SdkInitialized.Send(adUnit);
    });
}

void AdMediationSdk::EnableLocationSupport(bool enabled)
{
    m_locationSupport = enabled;
    Record("EnableLocationSupport", {enabled ? "true" : "false"});
}

// Units are appended on each call, and the first one added for a format later stands for it in
// ExpireLoaded and the banner events. Works before initialisation too.
void AdMediationSdk::LoadPluginsForAdUnits(AdFormat format, const std::vector<std::string>& adUnits)
{
    std::vector<std::string> labels{FormatName(format)};
    for (const std::string& unit : adUnits) {
        labels.push_back(UnitLabel(unit));
        m_formats[Index(format)].prepared.push_back(unit);
    }
    Record("LoadPluginsForAdUnits", std::move(labels));
}

// Affects later requests; a load already under way keeps the answer it was made with.
void AdMediationSdk::SetLoadAnswerForAll(AdLoadAnswer answer)
{
    for (FormatState& state : m_formats) {
        state.answer = answer;
    }
}

void AdMediationSdk::SetReward(std::string label, float amount)
{
    m_rewardLabel = std::move(label);
    m_rewardAmount = amount;
}

// An empty name turns the native call off for that format, even one already scheduled.
void AdMediationSdk::SetNativeLoadedCall(AdFormat format, std::string methodName)
{
    m_formats[Index(format)].nativeLoadedCall = std::move(methodName);
}

// Schedules the result of a request. Generation and answer are copied now, so the newest request
// wins: if a second one raises the generation from 1 to 2 while the first waits, the first
// callback finds 2 instead of 1 and returns without an event.
void AdMediationSdk::AnswerLoad(AdFormat format, const std::string& adUnit)
{
    FormatState& state = m_formats[Index(format)];
    const std::int32_t generation = ++state.generation;
    const AdLoadAnswer answer = state.answer;
    m_app.Service<SdkRecorder>().Schedule(m_loadDelayFrames, [this, format, adUnit, generation, answer] {
        if (m_formats[Index(format)].generation != generation) {
            return;
        }
        switch (answer) {
        case AdLoadAnswer::Fill:
            Loaded(format, adUnit);
            break;
        case AdLoadAnswer::NoFill:
            Failed(format, adUnit, NO_FILL_ERROR);
            break;
        case AdLoadAnswer::Error:
            Failed(format, adUnit, NETWORK_ERROR);
            break;
        }
    });
}

AdImpressionData AdMediationSdk::MakeImpression(AdFormat format)
{
    AdImpressionData data;
    data.appVersion = "1.0";
    // The impression names the ad unit by its format only: the id is a configured secret.
    data.adUnitID = FormatName(format);
    data.adUnitName = std::string(FormatName(format)) + " unit";
    data.adUnitFormat = format == AdFormat::Interstitial ? "Fullscreen"
                        : format == AdFormat::Rewarded   ? "Rewarded Video"
                                                         : "Banner";
    data.impressionID = "impression-" + std::to_string(++m_impressionCount);
    data.currency = "USD";
    data.publisherRevenue = m_revenue;
    data.adGroupID = "group-1";
    data.adGroupName = "stand-in group";
    data.adGroupType = "network";
    data.adGroupPriority = 1;
    data.country = "GB";
    data.precision = m_revenue ? "estimated" : "undisclosed";
    data.networkName = "stand-in network";
    data.networkPlacementID = "placement-1";
    // Has to stay last, because the JSON is built from the fields set above; a value set later
    // would not reach it.
    data.jsonRepresentation = ImpressionJson(data);
    return data;
}

// Marks the format as loaded before sending the event, so a listener that shows the ad from its
// handler is not refused. A banner needs no show call: it counts as showing at once, sends its
// impression and returns. The other formats send theirs when shown.
void AdMediationSdk::Loaded(AdFormat format, const std::string& adUnit)
{
    FormatState& state = m_formats[Index(format)];
    state.loaded = true;
    Record("Loaded", {FormatName(format), UnitLabel(adUnit)});
    switch (format) {
    case AdFormat::Interstitial:
        InterstitialLoaded.Send(adUnit);
        break;
    case AdFormat::Rewarded:
        RewardedVideoLoaded.Send(adUnit);
        break;
    case AdFormat::Banner:
        m_bannerShowing = true;
        ++m_bannerLoads;
        BannerLoaded.Send(adUnit, BANNER_HEIGHT);
        SendImpressionTracked(format, adUnit);
        return;
    }
    if (state.nativeLoadedCall.empty()) {
        return;
    }
    const std::int32_t generation = state.generation;
    m_app.Service<SdkRecorder>().Schedule(m_impressionDelayFrames, [this, format, generation] {
        FormatState& current = m_formats[Index(format)];
        // Dropped if a request, show or expiry has changed the generation since scheduling, or if
        // the native call was switched off meanwhile.
        if (current.generation != generation || current.nativeLoadedCall.empty()) {
            return;
        }
        // The arguments are a JSON array with one string, and that string is itself JSON, so the
        // impression's quotes get escaped and its fields take a second parse to reach.
        std::string args = "[";
        AppendJsonString(args, MakeImpression(format).jsonRepresentation);
        args += "]";
        Record("NativeCall", {current.nativeLoadedCall});
        NativeCall.Send(current.nativeLoadedCall, args);
    });
}

// Clears the loaded flag too, so a failed reload also discards an ad of that format that was still
// waiting to be shown.
void AdMediationSdk::Failed(AdFormat format, const std::string& adUnit, const std::string& error)
{
    m_formats[Index(format)].loaded = false;
    ++m_failures;
    Record("LoadFailed", {FormatName(format), UnitLabel(adUnit), error});
    switch (format) {
    case AdFormat::Interstitial:
        InterstitialFailed.Send(adUnit, error);
        break;
    case AdFormat::Rewarded:
        RewardedVideoFailed.Send(adUnit, error);
        break;
    case AdFormat::Banner:
        BannerFailed.Send(adUnit, error);
        break;
    }
}

void AdMediationSdk::SendImpressionTracked(AdFormat format, const std::string& adUnit)
{
    ImpressionTracked.Send(adUnit, MakeImpression(format));
}

void AdMediationSdk::RequestInterstitialAd(const std::string& adUnit, const std::string& keywords)
{
    if (!Accepts("RequestInterstitialAd", adUnit)) {
        return;
    }
    ++m_requests;
    Record("RequestInterstitialAd", {UnitLabel(adUnit), keywords, AnswerName(m_formats[0].answer)});
    AnswerLoad(AdFormat::Interstitial, adUnit);
}

void AdMediationSdk::ShowInterstitialAd(const std::string& adUnit)
{
    if (!Accepts("ShowInterstitialAd", adUnit)) {
        return;
    }
    FormatState& state = m_formats[Index(AdFormat::Interstitial)];
    if (!state.loaded) {
        Record("ShowInterstitialAd", {UnitLabel(adUnit), "refused: nothing loaded"});
        return;
    }
    // Uses up the ad before any event goes out, so a second show is refused until another load
    // succeeds, even from inside a handler.
    state.loaded = false;
    ++state.generation;
    ++m_shows;
    Record("ShowInterstitialAd", {UnitLabel(adUnit)});
    PlayInterstitial(adUnit);
}

void AdMediationSdk::PlayInterstitial(const std::string& adUnit)
{
    InterstitialShown.Send(adUnit);
    SendImpressionTracked(AdFormat::Interstitial, adUnit);
    // Copied at the start, so a choice changed during the ad applies to the next one. A click is
    // sent before the dismissal; any other choice ends in a plain dismissal.
    const AdUserChoice choice = m_userChoice;
    m_app.Service<SdkRecorder>().Schedule(m_durationFrames, [this, adUnit, choice] {
        if (choice == AdUserChoice::Click) {
            Record("InterstitialClicked", {UnitLabel(adUnit)});
            InterstitialClicked.Send(adUnit);
        }
        Record("InterstitialDismissed", {UnitLabel(adUnit)});
        InterstitialDismissed.Send(adUnit);
    });
}

void AdMediationSdk::RequestRewardedVideo(const std::string& adUnit, const std::vector<std::string>& networks,
                                          const std::string& keywords, const std::string& customerId, double latitude,
                                          double longitude)
{
    if (!Accepts("RequestRewardedVideo", adUnit)) {
        return;
    }
    ++m_requests;
    Record("RequestRewardedVideo",
           {UnitLabel(adUnit), std::to_string(networks.size()) + " networks", keywords, customerId,
            SdkValueText(latitude), SdkValueText(longitude), AnswerName(m_formats[1].answer)});
    AnswerLoad(AdFormat::Rewarded, adUnit);
}

// The loaded flag belongs to the format, not to a unit, so any non-empty unit gets the same
// answer.
bool AdMediationSdk::HasRewardedVideo(const std::string& adUnit) const
{
    return m_initialized && !adUnit.empty() && m_formats[Index(AdFormat::Rewarded)].loaded;
}

// Unlike an interstitial, a rewarded video that is not loaded is not refused here; PlayRewarded
// reports it as a failure to play, with an event.
void AdMediationSdk::ShowRewardedVideo(const std::string& adUnit, const std::optional<std::string>& customData)
{
    if (!Accepts("ShowRewardedVideo", adUnit)) {
        return;
    }
    Record("ShowRewardedVideo", {UnitLabel(adUnit), customData.value_or("no custom data")});
    PlayRewarded(adUnit);
}

void AdMediationSdk::PlayRewarded(const std::string& adUnit)
{
    FormatState& state = m_formats[Index(AdFormat::Rewarded)];
    const bool wasLoaded = state.loaded;
    // Cleared before the outcome is known, so a failed play uses up the video as well and a new
    // request is needed.
    state.loaded = false;
    ++state.generation;
    if (!wasLoaded || m_userChoice == AdUserChoice::FailToPlay) {
        ++m_failures;
        const std::string error = wasLoaded ? m_failToPlayError : NOT_LOADED_ERROR;
        Record("RewardedVideoFailedToPlay", {UnitLabel(adUnit), error});
        RewardedVideoFailedToPlay.Send(adUnit, error);
        return;
    }
    ++m_shows;
    RewardedVideoShown.Send(adUnit);
    SendImpressionTracked(AdFormat::Rewarded, adUnit);
    // Choice, order and reward are copied here, so calling SetReward while the video runs changes
    // the next one.
    const AdUserChoice choice = m_userChoice;
    const bool rewardFirst = m_rewardBeforeClose;
    const std::string label = m_rewardLabel;
    const float amount = m_rewardAmount;
    m_app.Service<SdkRecorder>().Schedule(m_durationFrames, [this, adUnit, choice, rewardFirst, label, amount] {
        if (choice == AdUserChoice::Click) {
            Record("RewardedVideoClicked", {UnitLabel(adUnit)});
            RewardedVideoClicked.Send(adUnit);
        }
        // Closing early is the one choice that loses the reward; a click still earns it.
        const bool rewarded = choice != AdUserChoice::CloseEarly;
        auto reward = [&] {
            Record("RewardedVideoReceivedReward", {UnitLabel(adUnit), label, SdkValueText(double{amount})});
            RewardedVideoReceivedReward.Send(adUnit, label, amount);
        };
        // The reward goes out at most once, on one side of the close: with rewardFirst the order
        // is reward, closed; without it closed, reward.
        if (rewarded && rewardFirst) {
            reward();
        }
        Record("RewardedVideoClosed", {UnitLabel(adUnit)});
        RewardedVideoClosed.Send(adUnit);
        if (rewarded && !rewardFirst) {
            reward();
        }
    });
}

// The load answer puts the banner on screen, so there is no separate show call. Position and
// limits are stored after Accepts, so a refused request leaves the earlier ones in place.
void AdMediationSdk::RequestBanner(const std::string& adUnit, AdBannerPosition position, float maxWidth,
                                   float maxHeight, const std::string& keywords)
{
    if (!Accepts("RequestBanner", adUnit)) {
        return;
    }
    ++m_requests;
    m_bannerPosition = position;
    m_bannerMaxWidth = maxWidth;
    m_bannerMaxHeight = maxHeight;
    Record("RequestBanner",
           {UnitLabel(adUnit), position == AdBannerPosition::TopCenter ? "top centre" : "bottom centre",
            SdkValueText(double{maxWidth}) + " x " + SdkValueText(double{maxHeight}), keywords,
            AnswerName(m_formats[2].answer)});
    AnswerLoad(AdFormat::Banner, adUnit);
}

// Needs no initialisation and no existing banner. Raising the generation cancels a load still
// under way, which would otherwise bring the banner back after its destruction.
void AdMediationSdk::DestroyBanner(const std::string& adUnit)
{
    Record("DestroyBanner", {UnitLabel(adUnit)});
    FormatState& state = m_formats[Index(AdFormat::Banner)];
    state.loaded = false;
    ++state.generation;
    m_bannerShowing = false;
}

void AdMediationSdk::GrantConsent()
{
    m_consentGranted = true;
    Record("GrantConsent", {});
}

void AdMediationSdk::RevokeConsent()
{
    m_consentGranted = false;
    Record("RevokeConsent", {});
}

void AdMediationSdk::ExpireLoaded(AdFormat format)
{
    FormatState& state = m_formats[Index(format)];
    if (!state.loaded || format == AdFormat::Banner) {
        return;
    }
    state.loaded = false;
    // Also stops a native call still waiting for this ad.
    ++state.generation;
    Record("Expired", {FormatName(format)});
    // The state does not keep the unit that was loaded, so the first prepared one is named, or an
    // empty string when none was prepared.
    const std::string adUnit = state.prepared.empty() ? std::string() : state.prepared.front();
    if (format == AdFormat::Interstitial) {
        InterstitialExpired.Send(adUnit);
    } else {
        RewardedVideoExpired.Send(adUnit);
    }
}

// Ignored while no banner is showing. The event names the first prepared banner unit, which may
// differ from the one requested.
void AdMediationSdk::ClickBanner()
{
    if (!m_bannerShowing) {
        return;
    }
    Record("BannerClicked", {});
    const auto& prepared = m_formats[Index(AdFormat::Banner)].prepared;
    BannerClicked.Send(prepared.empty() ? std::string() : prepared.front());
}

// No expanded state is kept, so expanding twice sends two events.
void AdMediationSdk::ExpandBanner()
{
    if (!m_bannerShowing) {
        return;
    }
    Record("BannerExpanded", {});
    const auto& prepared = m_formats[Index(AdFormat::Banner)].prepared;
    BannerExpanded.Send(prepared.empty() ? std::string() : prepared.front());
}

// Needs a showing banner but no earlier expansion.
void AdMediationSdk::CollapseBanner()
{
    if (!m_bannerShowing) {
        return;
    }
    Record("BannerCollapsed", {});
    const auto& prepared = m_formats[Index(AdFormat::Banner)].prepared;
    BannerCollapsed.Send(prepared.empty() ? std::string() : prepared.front());
}

}
