/*
 * Follows rewarded requests from ShowUserRequestedAd to their single result, with the SDK's
 * answers, the player's choice and the clock set by the test. A close without reward is not a
 * result yet: it opens a wait of two seconds in which a late reward still gives Finished, and only
 * after that is the request Skipped. The table runs one request per case and then checks that
 * audio, input gate and popups are back to normal. The remaining tests cover two requests in a row
 * on one manager and the provider's own skipped event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/UI/PopUpBase.h"
#include "monetisation/Ads/AdsProviderBase.h"
#include "monetisation/Ads/AdsRig.h"
#include "platform/engine/Time.h"

namespace AdsTest
{
namespace
{

using Platform::AdLoadAnswer;
using Platform::AdUserChoice;
using VideoResult = QVAds::Ads::VideoResult;

// One rewarded request's story: how the stand-in (and at times the test) answers, what the player's
// callback receives and which advert events are raised.
struct RewardedCase
{
    const char* name;
    // Runs before the manager is created, so the SDK's answers and the settings are in place when
    // it is built. Null means the defaults, under which the video is watched to the end and
    // rewarded.
    std::function<void(AdsRig&)> arrange;
    std::function<void(AdsRig&)> during;  // after the request, before the frames run
    std::vector<VideoResult> results;
    std::vector<std::string> adEvents;
    bool startsPaired = true;  // false where no advert ever reached a provider
    bool endsAtOnce = false;   // the request ends before it returns
};

void PrintTo(const RewardedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RewardedOutcomes : public ::testing::TestWithParam<RewardedCase>
{
};

TEST_P(RewardedOutcomes, DeliverOneResultAndPairTheEvents)
{
    const RewardedCase& c = GetParam();
    AdsRig rig;
    AdEventLog log;
    rig.Sdk().SetAdDurationFrames(6);
    // A std::function made from nullptr is empty and tests false; calling it would throw, hence
    // the check here and for the later step.
    if (c.arrange)
    {
        c.arrange(rig);
    }
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);

    std::vector<VideoResult> results;
    EXPECT_EQ(rig.AudioSnapshot(), "All");
    manager->ShowUserRequestedAd("refill", [&](VideoResult result) { results.push_back(result); });
    // The mix is silenced while the advert is up.
    EXPECT_EQ(rig.AudioSnapshot(), c.endsAtOnce ? "All" : "None");
    if (c.during)
    {
        c.during(rig);
    }
    // Long enough for the two-second wait and for the blocker to give up; the blocker case has by
    // then had 10 s, counting the 2 s it steps itself.
    rig.StepSeconds(8.0);

    EXPECT_EQ(results, c.results);
    EXPECT_EQ(log.events, c.adEvents);
    // Compared with the case's flag instead of plain true: without a provider the log holds
    // AdFailedShow alone, with no AdStartedShow before it.
    EXPECT_EQ(log.StartsAndEndsPair(), c.startsPaired);
    EXPECT_FALSE(manager->AdStarted());
    EXPECT_FALSE(rig.InputGate()->IsInterstitialShowing());
    EXPECT_EQ(rig.AudioSnapshot(), "All");
    EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 0);
    // The time scale is global and one case sets it to zero, which would carry over into later
    // tests. The expectations above do not return on failure, so this line is reached even if one
    // of them fails.
    Platform::Time::SetTimeScale(1.0f);
}

const std::vector<std::string> FINISHED = {"AdStartedShow", "RewardAdShown:refill", "AdShown:refill"};
// A skipped video raises RewardAdSkipped but still closes with AdShown; AdFailedShow is kept for
// requests that end in failure.
const std::vector<std::string> SKIPPED = {"AdStartedShow", "RewardAdSkipped:refill", "AdShown:refill"};
const std::vector<std::string> FAILED = {"AdStartedShow", "AdFailedShow"};

INSTANTIATE_TEST_SUITE_P(
    Table, RewardedOutcomes,
    ::testing::Values(RewardedCase{"RewardedThenClosed", nullptr, nullptr, {VideoResult::Finished}, FINISHED},
                      RewardedCase{"ClosedThenRewardedWithinTwoSeconds",
                                   [](AdsRig& rig) { rig.Sdk().SetUserChoice(AdUserChoice::CloseEarly); },
                                   [](AdsRig& rig) {
                                       // The player has closed early and the wait is running; the
                                       // reward sent by hand one second in falls inside the two
                                       // seconds and turns the pending skip into Finished.
                                       rig.StepSeconds(1.0);
                                       QVAds::Ads::AdsProviderBase::OnRewardedVideoAdRewardedEvent.Send(
                                           QVAds::Ads::AdPlacement("unit", std::string("coins"), 1));
                                   },
                                   {VideoResult::Finished},
                                   FINISHED},
                      RewardedCase{"ClosedAloneAtTimeScaleZero",
                                   [](AdsRig& rig) {
                                       rig.Sdk().SetUserChoice(AdUserChoice::CloseEarly);
                                       // Scaled time stands still here, so Skipped can arrive only
                                       // if the wait counts unscaled time; a wait on scaled time
                                       // would leave the results empty.
                                       Platform::Time::SetTimeScale(0.0f);
                                   },
                                   nullptr,
                                   {VideoResult::Skipped},
                                   SKIPPED},
                      RewardedCase{"FailedToPlay",
                                   [](AdsRig& rig) { rig.Sdk().SetUserChoice(AdUserChoice::FailToPlay); },
                                   nullptr,
                                   {VideoResult::Failed},
                                   FAILED,
                                   true,
                                   true},
                      RewardedCase{"NoInternetCode520",
                                   [](AdsRig& rig) {
                                       rig.Sdk().SetUserChoice(AdUserChoice::FailToPlay);
                                       // Playback fails just as in the case above; this error code
                                       // alone changes the result from Failed to FailedNoInternet,
                                       // and the events stay the same.
                                       rig.Sdk().SetFailToPlayError(Platform::AdMediationSdk::NO_INTERNET_ERROR);
                                   },
                                   nullptr,
                                   {VideoResult::FailedNoInternet},
                                   FAILED,
                                   true,
                                   true},
                      RewardedCase{"BlockerRetriesThenKills",
                                   [](AdsRig& rig) {
                                       rig.Sdk().SetLoadAnswer(Platform::AdFormat::Rewarded, AdLoadAnswer::NoFill);
                                       // With the blocker enabled, a missing video does not fail
                                       // the request at once: a popup is up right after the
                                       // request and still there 2 s later, and Failed follows
                                       // during the remaining time. The final popup count of zero
                                       // shows that it was removed.
                                       rig.EnableBlocker(3000, 1000, 1000);
                                   },
                                   [](AdsRig& rig) {
                                       EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);
                                       rig.StepSeconds(2.0);
                                       EXPECT_EQ(QVCore::UI::PopUpBase::NumPopupsActive(), 1);
                                   },
                                   {VideoResult::Failed},
                                   FAILED},
                      RewardedCase{"NoRewardedProvider",
                                   [](AdsRig& rig) { rig.Settings()->adPlacementProviderWaterfall->reward.clear(); },
                                   nullptr,
                                   {VideoResult::Failed},
                                   {"AdFailedShow"},
                                   false,
                                   true},
                      RewardedCase{"UnavailableWithoutBlocker",
                                   [](AdsRig& rig) {
                                       // The same missing fill as in the blocker case, but with no
                                       // blocker the request fails before it returns, after
                                       // raising AdStartedShow.
                                       rig.Sdk().SetLoadAnswer(Platform::AdFormat::Rewarded, AdLoadAnswer::NoFill);
                                   },
                                   nullptr,
                                   {VideoResult::Failed},
                                   FAILED,
                                   true,
                                   true}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.name); });

TEST(AdsManagerRewarded, ANewRequestDuringTheSkippedWaitCancelsItAndTheFirstCallbackNeverRuns)
{
    AdsRig rig;
    AdEventLog log;
    rig.Sdk().SetUserChoice(AdUserChoice::CloseEarly);
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    std::vector<VideoResult> first;
    std::vector<VideoResult> second;
    manager->ShowUserRequestedAd("refill", [&](VideoResult r) { first.push_back(r); });
    // Stops about halfway through the two-second wait, so the first request is closed but still
    // undecided when the second one arrives.
    rig.StepSeconds(1.0);
    rig.Sdk().SetUserChoice(AdUserChoice::Watch);
    manager->ShowUserRequestedAd("refill", [&](VideoResult r) { second.push_back(r); });
    // Longer than the rest of the first wait, so an empty first list means that the wait was
    // cancelled and not merely late. A caller whose request is replaced in this way gets no result
    // at all.
    rig.StepSeconds(4.0);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<VideoResult>{VideoResult::Finished});
    EXPECT_TRUE(rig.Analytics().Named("ad_reward_skipped").empty());
}

TEST(AdsManagerRewarded, AfterAFinishedVideoAVideoClosedWithoutRewardIsSkipped)
{
    AdsRig rig;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    std::vector<VideoResult> results;
    manager->ShowUserRequestedAd("refill", [&](VideoResult r) { results.push_back(r); });
    rig.StepSeconds(1.0);
    // Changed only for the second video: the reward of the first must not carry over, or this
    // early close would be reported as Finished too.
    rig.Sdk().SetUserChoice(AdUserChoice::CloseEarly);
    manager->ShowUserRequestedAd("refill", [&](VideoResult r) { results.push_back(r); });
    // Covers the two-second wait that has to pass before the second result is delivered.
    rig.StepSeconds(3.0);
    EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Finished, VideoResult::Skipped}));
    ASSERT_EQ(rig.Analytics().Named("ad_reward_skipped").size(), 1u);
}

TEST(AdsManagerRewarded, TheProvidersSkippedEventBehavesLikeClosed)
{
    AdsRig rig;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    // Keeps the video up while the event is sent by hand, so the skip is the report that ends it
    // and not the SDK's own close.
    rig.Sdk().SetAdDurationFrames(600);
    std::vector<VideoResult> results;
    manager->ShowUserRequestedAd("refill", [&](VideoResult r) { results.push_back(r); });
    QVAds::Ads::AdsProviderBase::OnRewardedVideoAdSkippedEvent.Send();
    // The skip goes through the same two-second wait as a close, so the result is looked at only
    // after 3 s.
    rig.StepSeconds(3.0);
    EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Skipped});
    // Logged under the name of a close, which shows that the provider's skip takes the close path.
    EXPECT_EQ(rig.Analytics().Named("ad_reward_closed").size(), 1u);
}

}
}
