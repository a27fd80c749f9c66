#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetisation/Ads/AdsProviderChecker.h"
#include "monetisation/Ads/AdsProviderMoPub.h"
#include "monetisation/Ads/AdsRig.h"
#include "monetisation/Ads/ExponentialRetry.h"
#include "monetisation/Ads/QuorvinMoPub.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SdkRecorder.h"

namespace AdsTest
{
namespace
{

using Platform::AdFormat;
using Platform::AdLoadAnswer;

// Names match by exact case, so "mopub" is passed over like "Other". A waterfall with no usable
// name, or an empty one, never calls the callback.
TEST(AdsProviderChecker, ReportsTheFirstUsableNameOnly)
{
    struct Case
    {
        std::vector<std::string> waterfall;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {{"Other", "Mopub"}, {"Mopub"}},
        {{"Mopub", "Other"}, {"Mopub"}},
        {{"Other", "mopub"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        QVAds::Ads::AdsProviderChecker checker;
        std::vector<std::string> reported;
        checker.BeginProviderChecks(c.waterfall, [&](const std::string& name) { reported.push_back(name); });
        EXPECT_EQ(reported, c.reported);
    }
}

// The expected delays fit 5 * (2^n - 1) capped at 60: 5, 15, 35, then 75 cut to 60. The timer is
// restarted here without ticking, so growth depends on the number of starts and not on time spent
// waiting.
TEST(ExponentialRetry, DelaysGrowToSixtyAndASuccessStartsOver)
{
    int fired = 0;
    ExponentialRetry retry([&] { ++fired; }, 6);
    std::vector<float> delays;
    for (int i = 0; i < 6; ++i)
    {
        retry.StartRetryTimer();
        delays.push_back(retry.RetryTimer());
    }
    EXPECT_EQ(delays, (std::vector<float>{5.0f, 15.0f, 35.0f, 60.0f, 60.0f, 60.0f}));
    retry.ResetPow();
    retry.StartRetryTimer();
    EXPECT_EQ(retry.RetryTimer(), 5.0f);

    // A frame longer than what is left fires once; later frames do nothing.
    retry.Tick(4.0f);
    // 4 of the 5 seconds are used up, so 1 is left for the 30 s frame to overrun.
    EXPECT_EQ(fired, 0);
    retry.Tick(30.0f);
    EXPECT_EQ(fired, 1);
    retry.Tick(30.0f);
    EXPECT_EQ(fired, 1);
}

// The interstitial fails to load in a row; the retries come after 5, 15, 35, 60, 60 s of real time
// while the game's time scale is 0, and a success resets the count.
TEST(AdsProviderMoPub, LoadRetriesRunOnUnscaledTimeAndResetOnSuccess)
{
    AdsRig rig;
    // Set before the manager exists, so that the very first interstitial load already fails and
    // starts the retry series.
    rig.Sdk().SetLoadAnswer(AdFormat::Interstitial, AdLoadAnswer::Error);
    rig.CreateManager();
    rig.Step(3);
    Platform::Time::SetTimeScale(0.0f);
    ASSERT_EQ(rig.Sdk().RequestCount(), 2);  // the interstitial and the rewarded video
    // Returns the running total after stepping, not the requests made during the step. With 0.0 it
    // steps no frame and just reads the count.
    auto requestsAt = [&](double seconds) {
        rig.StepSeconds(seconds);
        return rig.App().Service<Platform::SdkRecorder>().CountOf("AdMediation", "RequestInterstitialAd");
    };
    // Retries are due 5, 20, 55, 115 and 175 s after the first failure; look between them.
    const int first = requestsAt(0.0);
    // The steps add up to 4.8, 5.3, 19.5, 20.5, 54.5, 56.5, 114.5, 116.5, 174.5 and 176.5 s, one
    // reading on either side of each due time. The margins absorb the few frames between the
    // failure and the first reading.
    EXPECT_EQ(requestsAt(4.8), first);
    EXPECT_EQ(requestsAt(0.5), first + 1);
    EXPECT_EQ(requestsAt(14.2), first + 1);
    EXPECT_EQ(requestsAt(1.0), first + 2);
    EXPECT_EQ(requestsAt(34.0), first + 2);
    EXPECT_EQ(requestsAt(2.0), first + 3);
    EXPECT_EQ(requestsAt(58.0), first + 3);
    EXPECT_EQ(requestsAt(2.0), first + 4);
    EXPECT_EQ(requestsAt(58.0), first + 4);
    EXPECT_EQ(requestsAt(2.0), first + 5);
    rig.Sdk().SetLoadAnswer(AdFormat::Interstitial, AdLoadAnswer::Fill);
    // The sixth retry is due at 235 s and this step ends at 236.5 s, so it is the first one to be
    // filled.
    EXPECT_EQ(requestsAt(60.0), first + 6);
    EXPECT_TRUE(rig.Manager()->IsInterstitialReady());
    // After the success the next failure waits 5 s again.
    rig.Sdk().SetLoadAnswer(AdFormat::Interstitial, AdLoadAnswer::Error);
    rig.Sdk().ExpireLoaded(AdFormat::Interstitial);
    // Expiry asks for a new advert at once, which is request 7, and that one fails. Request 8 then
    // falls inside the 5.5 s stepped here; without the reset it would be 60 s away.
    EXPECT_EQ(requestsAt(4.5), first + 7);
    EXPECT_EQ(requestsAt(1.0), first + 8);
    // The scale is set through a static call, not on the rig, so the test puts it back itself.
    Platform::Time::SetTimeScale(1.0f);
}

TEST(AdsProviderMoPub, OneProviderServesThreeFormatsInitialisedOnceAndTickedOncePerFrame)
{
    AdsRig rig;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    EXPECT_EQ(manager->ProviderCount(), 1u);
    EXPECT_EQ(manager->GetBannerAdsProvider(), manager->GetInterstitialAdsProvider());
    EXPECT_EQ(manager->GetRewardsAdsProvider(), manager->GetInterstitialAdsProvider());
    auto& recorder = rig.App().Service<Platform::SdkRecorder>();
    EXPECT_EQ(recorder.CountOf("AdMediation", "InitializeSdk"), 1);

    // Ticked once per frame: a 5 s retry fires after 5 s, not 2.5 or 1.7.
    rig.Sdk().SetLoadAnswer(AdFormat::Rewarded, AdLoadAnswer::Error);
    rig.Step(2);
    const int before = recorder.CountOf("AdMediation", "RequestRewardedVideo");
    rig.StepSeconds(4.5);
    // 4.5 s and then 0.6 s more bracket the 5 s delay.
    EXPECT_EQ(recorder.CountOf("AdMediation", "RequestRewardedVideo"), before);
    rig.StepSeconds(0.6);
    EXPECT_EQ(recorder.CountOf("AdMediation", "RequestRewardedVideo"), before + 1);
}

TEST(AdsProviderMoPub, ABannerAskedBeforeReadyLoadsAfterAndStays320By50)
{
    AdsRig rig;
    // Has to precede CreateManager, which already starts the SDK.
    rig.Sdk().SetInitializeDelayFrames(5);
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    manager->GetBannerAdsProvider()->LoadBanner();
    manager->GetBannerAdsProvider()->SetBannerSize(QVAds::Ads::BannerSize::RECTANGULAR);
    manager->GetBannerAdsProvider()->SetBannerPosition(QVAds::Ads::BannerPosition::TOP);
    rig.Step(4);
    EXPECT_EQ(rig.Sdk().BannerLoadCount(), 0);
    rig.Step(3);
    EXPECT_EQ(rig.Sdk().BannerLoadCount(), 1);
    // The RECTANGULAR request leaves the size limits unchanged, whereas the position set after
    // LoadBanner is still honoured by the delayed load.
    EXPECT_EQ(rig.Sdk().BannerMaxWidth(), 320.0f);
    EXPECT_EQ(rig.Sdk().BannerMaxHeight(), 50.0f);
    EXPECT_EQ(rig.Sdk().BannerPosition(), Platform::AdBannerPosition::TopCenter);
    manager->GetBannerAdsProvider()->SetBannerPosition(QVAds::Ads::BannerPosition::BOTTOM);
    manager->GetBannerAdsProvider()->LoadBanner();
    rig.Step(2);
    EXPECT_EQ(rig.Sdk().BannerPosition(), Platform::AdBannerPosition::BottomCenter);
}

TEST(AdsProviderMoPub, ExpiryAndARewardedCloseWithoutRewardReload)
{
    AdsRig rig;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(3);
    auto& recorder = rig.App().Service<Platform::SdkRecorder>();
    ASSERT_TRUE(manager->IsInterstitialReady());
    rig.Sdk().ExpireLoaded(AdFormat::Interstitial);
    // Readiness drops without a frame being stepped; the reload needs frames but no retry delay.
    EXPECT_FALSE(manager->IsInterstitialReady());
    rig.Step(2);
    EXPECT_TRUE(manager->IsInterstitialReady());
    EXPECT_EQ(recorder.CountOf("AdMediation", "RequestInterstitialAd"), 2);

    ASSERT_TRUE(manager->CanShowUserRequestedAd("refill"));
    rig.Sdk().ExpireLoaded(AdFormat::Rewarded);
    EXPECT_FALSE(manager->CanShowUserRequestedAd("refill"));
    rig.Step(2);
    EXPECT_TRUE(manager->CanShowUserRequestedAd("refill"));

    rig.Sdk().SetUserChoice(Platform::AdUserChoice::CloseEarly);
    manager->ShowUserRequestedAd("refill", {});
    rig.Step(3);
    // One request at start, one after the expiry and one after the early close.
    EXPECT_EQ(recorder.CountOf("AdMediation", "RequestRewardedVideo"), 3);
    EXPECT_TRUE(manager->CanShowUserRequestedAd("refill"));
}

TEST(QuorvinMoPub, FifteenNetworksInOrderWithKeysFromTheConfigurationFile)
{
    // Not used by name below, but constructing it loads the configuration text that holds the
    // AppLovin key.
    AdsRig rig;
    const auto networks = QVAds::Ads::QuorvinMoPub::GetMediatedNetworks();
    ASSERT_EQ(networks.size(), 15u);
    // Entries are checked by position, so inserting or moving a network shifts every later index.
    EXPECT_EQ(networks[0].predefinedNetwork, "AppLovin");
    EXPECT_EQ(networks[0].settings.at("sdk_key"), NETWORK_SECRET);
    EXPECT_EQ(networks[1].settings.size(), 0u);
    EXPECT_EQ(networks[7].settings.at("siteId"), "");
    EXPECT_EQ(networks[8].settings.size(), 2u);
    EXPECT_EQ(networks[11].adapterConfigurationClassName, "com.mopub.mobileads.PangleAdapterConfiguration");
    EXPECT_EQ(networks[14].adapterConfigurationClassName, "com.mopub.mobileads.MyTargetAdapterConfiguration");
    EXPECT_TRUE(networks[14].predefinedNetwork.empty());
}

}
}
