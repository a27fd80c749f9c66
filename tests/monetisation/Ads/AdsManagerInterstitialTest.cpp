/*
 * Sends interstitial requests to an ads manager and checks that a request's finish callback runs
 * exactly once, whether the advert is shown, has no fill or is refused by the rules. The SDK's
 * load answer and the location select the path, and the frames stepped afterwards let a shown
 * advert run out. A request made while another is pending is the exception: it is dropped and its
 * callback stays silent. Further tests cover a missing waterfall, a callback that throws, and the
 * access object through which adverts are requested without touching the manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/AdsProviderBase.h"
#include "monetisation/Ads/AdsRig.h"

namespace AdsTest
{
namespace
{

using Platform::AdLoadAnswer;

// The counter comes from the save data; with 0 as the default, a key that was never written reads
// the same as no interstitial watched.
std::int32_t InterstitialsWatched()
{
    return QVCore::Zazoruze::Core()->GetInt(QVCore::SaveData::BucketUseStats::INTERSTITIALS_WATCHED, 0);
}

struct InterstitialCase
{
    const char* name;
    AdLoadAnswer answer;
    const char* location;
    bool duplicate;  // a second request while the first is pending
    bool loadFailureWhilePending;
    int expectedCalls;       // calls of the first request's callback, after the advert ran
    int callsWithinRequest;  // of which made before the request returned
    int watched;             // "interstitials_watched" afterwards
    std::vector<std::string> adEvents;
    const char* namedEvent;  // an analytics event the path must log, or null
};

void PrintTo(const InterstitialCase& c, std::ostream* os)
{
    *os << c.name;
}

class InterstitialPaths : public ::testing::TestWithParam<InterstitialCase>
{
};

TEST_P(InterstitialPaths, CallBackExactlyOnce)
{
    const InterstitialCase& c = GetParam();
    AdsRig rig;
    AdEventLog log;
    rig.Sdk().SetLoadAnswer(Platform::AdFormat::Interstitial, c.answer);
    // Thirty frames keep the advert up while the second request and the load failure are sent; the
    // 60 frames stepped later let it finish.
    rig.Sdk().SetAdDurationFrames(30);
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);

    int calls = 0;
    int duplicateCalls = 0;
    manager->TryToShowInterstitial(c.location, [&] { ++calls; });
    // Taken before any further frame runs, so it holds only the calls made inside the request: 1
    // for no fill or a refusal, 0 while an advert is up.
    const int callsWithin = calls;
    if (c.duplicate)
    {
        // This callback must stay at zero calls: the second request is neither queued nor
        // answered, so a caller cannot rely on its callback while an advert is pending.
        manager->TryToShowInterstitial(c.location, [&] { ++duplicateCalls; });
    }
    if (c.loadFailureWhilePending)
    {
        // A load failure reported while the advert is already up must not finish the request; the
        // case expects the same single late call and watched count as a normal show.
        QVAds::Ads::AdsProviderBase::OnInterstitialAdLoadFailedEvent.Send("load failed");
    }
    rig.Step(60);

    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(callsWithin, c.callsWithinRequest);
    EXPECT_EQ(duplicateCalls, 0);
    EXPECT_EQ(InterstitialsWatched(), c.watched);
    EXPECT_EQ(log.events, c.adEvents);
    EXPECT_TRUE(log.StartsAndEndsPair());
    if (c.namedEvent != nullptr)
    {
        EXPECT_EQ(rig.Analytics().Named(c.namedEvent).size(), 1u) << c.namedEvent;
    }
    EXPECT_FALSE(manager->AdStarted());
}

// NoFill and RefusedUnlisted expect an empty event list: the request is answered before
// AdStartedShow is raised, and an empty log still counts as paired.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialPaths,
    ::testing::Values(
        InterstitialCase{"Shown",
                         AdLoadAnswer::Fill,
                         "GameWon",
                         false,
                         false,
                         1,
                         0,
                         1,
                         {"AdStartedShow", "InterstitialAdShown:GameWon", "AdShown:GameWon"},
                         "ad_interstitial_closed"},
        InterstitialCase{"DuplicateIgnored",
                         AdLoadAnswer::Fill,
                         "GameWon",
                         true,
                         false,
                         1,
                         0,
                         1,
                         {"AdStartedShow", "InterstitialAdShown:GameWon", "AdShown:GameWon"},
                         "ad_interstitial_displayed"},
        InterstitialCase{"NoFill", AdLoadAnswer::NoFill, "GameWon", false, false, 1, 1, 0, {}, nullptr},
        InterstitialCase{"RefusedUnlisted", AdLoadAnswer::Fill, "Elsewhere", false, false, 1, 1, 0, {}, nullptr},
        InterstitialCase{"LoadFailureWhilePending",
                         AdLoadAnswer::Fill,
                         "GameWon",
                         false,
                         true,
                         1,
                         0,
                         1,
                         {"AdStartedShow", "InterstitialAdShown:GameWon", "AdShown:GameWon"},
                         nullptr}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return std::string(info.param.name); });

TEST(AdsManagerInterstitial, NoFillLogsTheNoFillSchemaAndCappedSendsNotLoaded)
{
    AdsRig rig;
    rig.Sdk().SetLoadAnswer(Platform::AdFormat::Interstitial, AdLoadAnswer::NoFill);
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    // An empty callback is passed on a path that finishes at once, so the manager has to cope with
    // having nothing to call.
    manager->TryToShowInterstitial("GameWon", {});
    const auto noFill = rig.Analytics().Schemas("no_fill");
    ASSERT_EQ(noFill.size(), 1u);
    EXPECT_TRUE(rig.Analytics().Named("ad_interstitial_not_loaded").empty());
    EXPECT_FALSE(manager->CanShowIntersitial("GameWon"));
}

TEST(AdsManagerInterstitial, WithoutWaterfallEveryRequestIsRefusedAtOnce)
{
    AdsRig rig;
    // Removed before the manager is created, which then has no providers; the request never
    // reaches the SDK, yet the caller still gets its one call.
    rig.Settings()->adPlacementProviderWaterfall.reset();
    AdEventLog log;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    int calls = 0;
    manager->TryToShowInterstitial("GameWon", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->ProviderCount(), 0u);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(rig.Sdk().RequestCount(), 0);
}

TEST(AdsManagerInterstitial, AThrowingCallbackIsLoggedAndClearedAndTheNextRequestWorks)
{
    AdsRig rig;
    // Announced beforehand, because the manager catches the exception and logs it as an error
    // instead of letting it escape into the frame loop.
    rig.Test().ExpectError("Interstitial finish callback failed");
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    manager->TryToShowInterstitial("GameWon", [] { throw std::runtime_error("boom"); });
    rig.Step(10);
    int calls = 0;
    rig.StepSeconds(1.0);
    // If the throw had left the first request pending, this one would be dropped as a duplicate
    // and its callback would not run.
    manager->TryToShowInterstitial("GameWon", [&] { ++calls; });
    rig.Step(10);
    EXPECT_EQ(calls, 1);
    // The first advert counts as well, although its callback threw.
    EXPECT_EQ(InterstitialsWatched(), 2);
}

TEST(AdsManagerInterstitial, AccessForwardsTheCallbackAndAnswersWithoutManager)
{
    AdsRig rig;
    int calls = 0;
    // No manager registered yet: the access object is absent, the facade finishes at once.
    EXPECT_EQ(QVCore::Zazoruze::Ads(), nullptr);
    rig.CreateManager();
    rig.Step(5);
    QVCore::AdsAccess* ads = QVCore::Zazoruze::Ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->CanShowInterstitialAd("GameWon"));
    ads->ShowInterstitialAd("GameWon", [&] { ++calls; });
    // The advert is up but not finished, so the callback is still outstanding; ten frames later it
    // has run once.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads->IsAdShowing());
    rig.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ads->IsAdShowing());

    // Wraps an empty reference: the interstitial callback then runs at once, raising the count to
    // 2, and a rewarded request is answered with Failed.
    QVCore::AdsAccess empty{Platform::Ref<QVAds::Ads::AdsManager>()};
    empty.ShowInterstitialAd("GameWon", [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // Starts at a value other than the expected one, so a callback that never ran would be
    // noticed.
    QVAds::Ads::VideoResult result = QVAds::Ads::VideoResult::Finished;
    empty.ShowRewardAd("refill", [&](QVAds::Ads::VideoResult r) { result = r; });
    EXPECT_EQ(result, QVAds::Ads::VideoResult::Failed);
}

}
}
