/*
 * Drives the advert SDK through scripted answers and checks which events it reports, in which
 * order and after how many frames. The fixture connects a callback to the SDK's events, and each
 * callback appends to a list that the tests compare at the end. A test normally calls Start,
 * scripts an outcome, requests an advert, steps the app until it is loaded, shows it and steps
 * again. Requests made before the SDK is ready are dropped, so that order matters. Two further
 * tests cover the masking of keys and the analytics event log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"
#include "support/TestApp.h"

namespace {

using Platform::AdFormat;
using Platform::AdLoadAnswer;
using Platform::AdMediationSdk;
using Platform::AdUserChoice;

// The three units differ so that formats cannot be mixed up unnoticed. Together with the network
// key they are also the values that the masking test searches for in recorded calls and log lines.
constexpr const char* INTERSTITIAL = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* REWARDED = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
constexpr const char* BANNER = "cccccccccccccccccccccccccccccccc";
constexpr const char* NETWORK_KEY = "placeholder-secret-key";

// A started stand-in with placeholder ad units, recording what it reports in order.
class AdMediationSdkTest : public ::testing::Test {
protected:
    // Loads the ad units and connects the callbacks but leaves the SDK uninitialised, so a test
    // can look at the time before it is ready.
    AdMediationSdkTest()
    {
        m_app->Service<Platform::SdkConfiguration>().LoadText(
            std::string("admediation.interstitial_ad_unit = ") + INTERSTITIAL +
            "\nadmediation.rewarded_ad_unit = " + REWARDED + "\nadmediation.banner_ad_unit = " + BANNER);
        auto& sdk = Sdk();
        m_connections.push_back(sdk.InterstitialLoaded.Connect([this](const std::string&) { Log("int loaded"); }));
        m_connections.push_back(sdk.InterstitialFailed.Connect(
            [this](const std::string&, const std::string& e) { Log("int failed: " + e); }));
        m_connections.push_back(sdk.InterstitialShown.Connect([this](const std::string&) { Log("int shown"); }));
        m_connections.push_back(sdk.InterstitialClicked.Connect([this](const std::string&) { Log("int clicked"); }));
        m_connections.push_back(
            sdk.InterstitialDismissed.Connect([this](const std::string&) { Log("int dismissed"); }));
        m_connections.push_back(sdk.InterstitialExpired.Connect([this](const std::string&) { Log("int expired"); }));
        m_connections.push_back(sdk.RewardedVideoLoaded.Connect([this](const std::string&) { Log("rv loaded"); }));
        m_connections.push_back(sdk.RewardedVideoShown.Connect([this](const std::string&) { Log("rv shown"); }));
        m_connections.push_back(sdk.RewardedVideoClicked.Connect([this](const std::string&) { Log("rv clicked"); }));
        m_connections.push_back(sdk.RewardedVideoFailedToPlay.Connect(
            [this](const std::string&, const std::string& e) { Log("rv failed to play: " + e); }));
        m_connections.push_back(
            sdk.RewardedVideoReceivedReward.Connect([this](const std::string&, const std::string& label, float amount) {
                // The cast drops the fraction, so a scripted reward of 2.9 is logged as "rv reward
                // coins 2".
                Log("rv reward " + label + " " + std::to_string(static_cast<int>(amount)));
            }));
        m_connections.push_back(sdk.RewardedVideoClosed.Connect([this](const std::string&) { Log("rv closed"); }));
        m_connections.push_back(
            sdk.BannerLoaded.Connect([this](const std::string&, float h) { Log("banner " + std::to_string(int(h))); }));
        m_connections.push_back(
            sdk.ImpressionTracked.Connect([this](const std::string&, const Platform::AdImpressionData& d) {
                // An impression without revenue is stored as an empty optional, not skipped, so
                // the list also shows how many impressions came in.
                revenues.push_back(d.publisherRevenue);
            }));
        m_connections.push_back(sdk.NativeCall.Connect([this](const std::string& name, const std::string& args) {
            nativeCalls.push_back({name, args});
        }));
    }

    AdMediationSdk& Sdk() { return m_app->Service<AdMediationSdk>(); }
    void Log(std::string line) { reports.push_back(std::move(line)); }
    // Initialises the SDK and runs two frames, which is enough for the start delay a test has not
    // changed. Tests that set their own delay call InitializeSdk themselves.
    void Start()
    {
        Platform::AdMediationSdkConfiguration configuration;
        configuration.adUnitId = INTERSTITIAL;
        // One network is given by name with a secret option, the other by class name with no
        // options, so both forms pass through initialisation. The option's value must not turn up
        // in any record.
        configuration.mediatedNetworks.push_back({"AppLovin", "", {{"sdk_key", NETWORK_KEY}}});
        configuration.mediatedNetworks.push_back({"", "com.example.AdapterConfiguration", {}});
        Sdk().InitializeSdk(configuration);
        m_app.Step(2);
    }

    // Members are destroyed in reverse order: the connections go first, then the lists their
    // callbacks write to, and the app with its services last.
    TestSupport::TestApp m_app;
    std::vector<std::string> reports;
    std::vector<std::optional<double>> revenues;
    std::vector<std::pair<std::string, std::string>> nativeCalls;

private:
    std::vector<Platform::EventConnection> m_connections;
};

TEST_F(AdMediationSdkTest, RequestsBeforeReadyAreRefusedAndReadyComesAfterTheDelay)
{
    Sdk().SetInitializeDelayFrames(3);
    // Asked for before InitializeSdk, this request must be refused outright and not queued.
    Sdk().RequestInterstitialAd(INTERSTITIAL, "");
    Platform::AdMediationSdkConfiguration configuration;
    configuration.adUnitId = INTERSTITIAL;
    Sdk().InitializeSdk(configuration);
    m_app.Step(2);
    EXPECT_FALSE(Sdk().IsSdkInitialized());
    // The delay is 3 frames: after two the SDK is still not ready, and the third makes it ready.
    m_app.Step(1);
    EXPECT_TRUE(Sdk().IsSdkInitialized());
    // Further frames give a wrongly queued request time to answer; there must be no report and no
    // counted request.
    m_app.Step(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Sdk().RequestCount(), 0);
}

// One scripted load answer with the reports and the failure count it must lead to.
struct LoadCase {
    AdLoadAnswer answer;
    std::vector<std::string> reports;
    int failures;
};

// Adding the parameter interface to the fixture runs the test once per table row, each time with a
// new app and empty lists.
class LoadAnswers : public AdMediationSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadAnswers, AnswerAsScriptedAfterTheLoadDelay)
{
    Start();
    Sdk().SetLoadAnswer(AdFormat::Interstitial, GetParam().answer);
    Sdk().SetLoadDelayFrames(2);
    Sdk().RequestInterstitialAd(INTERSTITIAL, "");
    // With a delay of 2 the first frame must stay silent, and the second brings exactly one
    // report.
    m_app.Step(1);
    EXPECT_TRUE(reports.empty());
    m_app.Step(1);
    EXPECT_EQ(reports, GetParam().reports);
    EXPECT_EQ(Sdk().FailureCount(), GetParam().failures);
    EXPECT_EQ(Sdk().RequestCount(), 1);
}

// No fill and an error differ in their message but both add one failure; the request is counted
// whatever the answer.
INSTANTIATE_TEST_SUITE_P(Table, LoadAnswers,
                         ::testing::Values(LoadCase{AdLoadAnswer::Fill, {"int loaded"}, 0},
                                           LoadCase{AdLoadAnswer::NoFill, {"int failed: No ads found."}, 1},
                                           LoadCase{AdLoadAnswer::Error, {"int failed: Network error."}, 1}));

// One thing the player may do with a rewarded video and the full list of reports expected from it.
// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct ChoiceCase {
    const char* name;
    AdUserChoice choice;
    bool rewardFirst;
    std::vector<std::string> reports;
};

class UserChoices : public AdMediationSdkTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Loads the video in one frame, shows it, then runs the 3 frames the advert lasts. All reports,
// the closing one included, must have arrived by then.
TEST_P(UserChoices, RewardedVideoReportsFollowTheChoice)
{
    Start();
    Sdk().SetUserChoice(GetParam().choice);
    Sdk().SetRewardBeforeClose(GetParam().rewardFirst);
    Sdk().SetReward("coins", 2.9f);
    Sdk().SetAdDurationFrames(3);
    Sdk().RequestRewardedVideo(REWARDED, {}, "", "", 99999.0, 99999.0);
    m_app.Step(1);
    Sdk().ShowRewardedVideo(REWARDED, std::nullopt);
    m_app.Step(3);
    EXPECT_EQ(reports, GetParam().reports);
    // The loaded video is used up after each of these choices, even when it failed to play.
    EXPECT_FALSE(Sdk().HasRewardedVideo(REWARDED));
}

// The reward's place before or after the close matters just where a reward is given. CloseEarly
// and FailToPlay expect none, although their flag is set to true.
INSTANTIATE_TEST_SUITE_P(
    Table, UserChoices,
    ::testing::Values(
        ChoiceCase{"Watch", AdUserChoice::Watch, true, {"rv loaded", "rv shown", "rv reward coins 2", "rv closed"}},
        ChoiceCase{"WatchCloseFirst",
                   AdUserChoice::Watch,
                   false,
                   {"rv loaded", "rv shown", "rv closed", "rv reward coins 2"}},
        ChoiceCase{"CloseEarly", AdUserChoice::CloseEarly, true, {"rv loaded", "rv shown", "rv closed"}},
        ChoiceCase{"Click",
                   AdUserChoice::Click,
                   true,
                   {"rv loaded", "rv shown", "rv clicked", "rv reward coins 2", "rv closed"}},
        ChoiceCase{"FailToPlay", AdUserChoice::FailToPlay, true, {"rv loaded", "rv failed to play: No ad loaded."}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(AdMediationSdkTest, ExpiryDropsTheLoadedAdvertAndAShowThenDoesNothing)
{
    Start();
    Sdk().RequestInterstitialAd(INTERSTITIAL, "");
    m_app.Step(1);
    Sdk().ExpireLoaded(AdFormat::Interstitial);
    EXPECT_FALSE(Sdk().IsLoaded(AdFormat::Interstitial));
    // Nothing is loaded any more, so the show must neither report nor count; the three frames
    // after it would let a late report appear.
    Sdk().ShowInterstitialAd(INTERSTITIAL);
    m_app.Step(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"int loaded", "int expired"}));
    EXPECT_EQ(Sdk().ShowCount(), 0);
}

TEST_F(AdMediationSdkTest, ImpressionsCarryTheScriptedRevenueAndTheNativeCallCarriesTheJsonArray)
{
    Start();
    // The native call and the revenue are scripted before the request, because the native call is
    // made on loading and already contains the revenue.
    Sdk().SetNativeLoadedCall(AdFormat::Interstitial, "LoadedCall");
    Sdk().SetImpressionRevenue(0.25);
    Sdk().RequestInterstitialAd(INTERSTITIAL, "");
    m_app.Step(1);
    ASSERT_EQ(nativeCalls.size(), 1u);
    EXPECT_EQ(nativeCalls[0].first, "LoadedCall");
    EXPECT_EQ(nativeCalls[0].second.front(), '[');
    // The impression data is JSON held as a string inside the array, so its quotes are escaped:
    // the text searched for is publisher_revenue, a backslash, a quote, a colon and 0.25.
    EXPECT_NE(nativeCalls[0].second.find("publisher_revenue\\\":0.25"), std::string::npos) << nativeCalls[0].second;
    Sdk().ShowInterstitialAd(INTERSTITIAL);
    // Changed right after the show and before the next frame, yet the interstitial must still
    // report 0.25. The value is thus settled by the time the show call returns, and the empty one
    // belongs to the banner.
    Sdk().SetImpressionRevenue(std::nullopt);
    Sdk().RequestBanner(BANNER, Platform::AdBannerPosition::TopCenter, 320.0f, 50.0f, "");
    m_app.Step(2);
    EXPECT_EQ(revenues, (std::vector<std::optional<double>>{0.25, std::nullopt}));
    EXPECT_EQ(Sdk().BannerLoadCount(), 1);
    EXPECT_EQ(Sdk().BannerPosition(), Platform::AdBannerPosition::TopCenter);
}

TEST_F(AdMediationSdkTest, NoConfiguredKeyReachesARecordedCallOrALogLine)
{
    std::vector<std::string> lines;
    m_app->Service<Platform::SdkConfiguration>().Set("admediation.network.applovin.sdk_key", NETWORK_KEY);
    // The sink is set before Start so that the lines written during initialisation are searched
    // too.
    m_app->Service<Platform::SdkRecorder>().SetLogSink([&](const std::string& line) { lines.push_back(line); });
    Start();
    Sdk().RequestInterstitialAd(INTERSTITIAL, "");
    Sdk().RequestRewardedVideo(REWARDED, {}, "", "", 99999.0, 99999.0);
    Sdk().RequestBanner(BANNER, Platform::AdBannerPosition::BottomCenter, 320.0f, 50.0f, "");
    m_app.Step(1);
    Sdk().ShowInterstitialAd(INTERSTITIAL);
    Sdk().ShowRewardedVideo(REWARDED, std::nullopt);
    Sdk().GrantConsent();
    Sdk().DestroyBanner(BANNER);
    m_app.Step(3);
    const auto calls = m_app->Service<Platform::SdkRecorder>().CallsOf(AdMediationSdk::SDK_NAME);
    // Guards the loops below, which would pass without checking anything if no calls had been
    // recorded.
    ASSERT_GT(calls.size(), 10u);
    for (const auto& call : calls) {
        for (const std::string& argument : call.arguments) {
            for (const char* secret : {INTERSTITIAL, REWARDED, BANNER, NETWORK_KEY}) {
                EXPECT_EQ(argument.find(secret), std::string::npos) << call.name;
            }
        }
    }
    for (const std::string& line : lines) {
        for (const char* secret : {INTERSTITIAL, REWARDED, BANNER, NETWORK_KEY}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_EQ(calls.front().name, "InitializeSdk");
    // A readable label takes the place of the ad unit, so the record still tells which unit was
    // meant.
    EXPECT_EQ(calls.front().arguments[0], "interstitial unit");
}

// Events with and without parameters are both kept and can be counted by name, and both reach the
// shared recorder as LogEvent calls.
TEST_F(AdMediationSdkTest, TheAppAnalyticsLogKeepsEventsByName)
{
    auto& log = m_app->Service<Platform::AppAnalyticsSdk>();
    log.LogEvent("ads_watched_5");
    log.LogEvent("ads_watched_10", {{"count", std::int64_t{10}}});
    EXPECT_EQ(log.CountOf("ads_watched_5"), 1);
    ASSERT_EQ(log.Events().size(), 2u);
    EXPECT_EQ(m_app->Service<Platform::SdkRecorder>().CountOf(Platform::AppAnalyticsSdk::SDK_NAME, "LogEvent"), 2);
}

}
