/*
 * Sends the in-house promotion's advert reports to an ads manager and checks that they end a
 * request as the mediation provider's reports do. Each story in the table goes through RunStory
 * twice, once per source: the in-house run is held against the expected values, and the mediation
 * run against the in-house one. The adverts in these runs stay up far longer than the test steps,
 * so the reports sent are what end the request. Separate tests pin down the wait after a close
 * without reward, the immediate skip, and the silence once the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/AdsProviderBase.h"
#include "monetisation/Ads/AdsRig.h"
#include "monetisation/XPromo/XPromoEvents.h"

namespace AdsTest
{
namespace
{

using QVXPromo::Events::XPromoEvents;
using VideoResult = QVAds::Ads::VideoResult;

// A report of the advert being shown, as either source raises it.
enum class Report
{
    Opened,
    Clicked,
    Rewarded,
    Closed,
    Skipped,
    ShowFailed,
    ShowFailedNoInternet,
    WaitOneSecond,
    WaitThreeSeconds,
};

// A show failure that must not be taken for a missing connection: the table expects Failed for
// this code and FailedNoInternet for the manager's own constant.
constexpr std::int32_t OTHER_ERROR = 3;

// A missing key gives "-", so an absent field turns up as a readable mismatch in the compared text
// instead of a null dereference.
std::string Text(const Dynamic& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? std::string(value->AsString()) : std::string("-");
}

// Picks the promotion's event by format. Rewarded, Skipped and ShowFailedNoInternet have only a
// rewarded event here and ignore the flag, so an interstitial story must not use them. The two
// waits reach the default and send nothing, because RunStory turns them into clock steps.
void SendInHouse(bool rewarded, Report report)
{
    using E = XPromoEvents;
    switch (report)
    {
    case Report::Opened:
        rewarded ? E::SendOnRewardAdOpenedEvent() : E::SendOnInterstitialAdOpenedEvent();
        break;
    case Report::Clicked:
        rewarded ? E::SendOnRewardAdClickedEvent() : E::SendOnInterstitialAdClickedEvent();
        break;
    case Report::Rewarded:
        E::SendOnRewardAdRewardedEvent();
        break;
    case Report::Closed:
        rewarded ? E::SendOnRewardAdClosedEvent() : E::SendOnInterstitialAdClosedEvent();
        break;
    case Report::Skipped:
        E::SendOnRewardAdSkippedEvent();
        break;
    case Report::ShowFailed:
        rewarded ? E::SendOnRewardAdShowFailedEvent(OTHER_ERROR, "broken")
                 : E::SendOnInterstitialAdShowFailedEvent("broken");
        break;
    case Report::ShowFailedNoInternet:
        E::SendOnRewardAdShowFailedEvent(QVAds::Ads::AdsManager::ERROR_CODE_NO_INTERNET, "offline");
        break;
    default:
        break;
    }
}

// The counterpart of SendInHouse: it raises the provider base's static events directly, without
// going through the SDK. A new report needs a case in both functions, or one of the two runs of a
// story would silently leave it out through the default.
void SendMediation(bool rewarded, Report report)
{
    using P = QVAds::Ads::AdsProviderBase;
    const QVAds::Ads::AdPlacement placement("unit", std::string("coins"), 1);
    switch (report)
    {
    case Report::Opened:
        rewarded ? P::OnRewardedVideoAdOpenedEvent.Send() : P::OnInterstitialAdOpenedEvent.Send();
        break;
    case Report::Clicked:
        rewarded ? P::OnRewardedVideoAdClickedEvent.Send(placement) : P::OnInterstitialAdClickedEvent.Send();
        break;
    case Report::Rewarded:
        P::OnRewardedVideoAdRewardedEvent.Send(placement);
        break;
    case Report::Closed:
        rewarded ? P::OnRewardedVideoAdClosedEvent.Send() : P::OnInterstitialAdClosedEvent.Send("unit");
        break;
    case Report::Skipped:
        P::OnRewardedVideoAdSkippedEvent.Send();
        break;
    case Report::ShowFailed:
        rewarded ? P::OnRewardedVideoAdShowFailedEvent.Send(OTHER_ERROR, "broken")
                 : P::OnInterstitialAdShowFailedEvent.Send("broken");
        break;
    case Report::ShowFailedNoInternet:
        P::OnRewardedVideoAdShowFailedEvent.Send(QVAds::Ads::AdsManager::ERROR_CODE_NO_INTERNET, "offline");
        break;
    default:
        break;
    }
}

// What one advert's reports led to, seen from the game and from analytics.
struct Outcome
{
    std::vector<VideoResult> results;  // rewarded
    int calls = 0;                     // interstitial finish callbacks
    std::vector<std::string> adEvents;
    // Both flags start at the value the tests reject, so a run that failed to fill them in could
    // not pass.
    bool paired = false;
    bool adStartedAfter = true;
    std::int32_t watched = 0;
    // The advert schemas sent while the reports ran: "context/location/interaction", and whether
    // any carried a unique id.
    std::vector<std::string> schemas;
    bool anyUniqueId = false;
    std::vector<std::string> namedEvents;
};

// A manager over adverts that stay up once shown, so that only the reports a test sends end them.
struct HeldAdvertRig
{
    HeldAdvertRig()
    {
        // A million frames is far more than any story steps through, so the SDK does not close the
        // advert by itself and add a report the test did not send. It is set before the manager
        // exists and before any request.
        rig.Sdk().SetAdDurationFrames(1'000'000);
        manager = rig.CreateManager();
        rig.Step(5);
    }
    void RequestReward()
    {
        // The callback captures this, so the struct has to stay in place while a request is
        // pending.
        manager->ShowUserRequestedAd("refill", [this](VideoResult result) { results.push_back(result); });
    }

    AdsRig rig;
    // A plain pointer to the manager the rig created; it is not owned here.
    QVAds::Ads::AdsManager* manager = nullptr;
    std::vector<VideoResult> results;
};

// A request at a location the rules allow, ended by the reports given.
Outcome RunStory(bool rewarded, const std::vector<Report>& reports, bool inHouse)
{
    HeldAdvertRig held;
    AdsRig& rig = held.rig;
    QVAds::Ads::AdsManager* manager = held.manager;
    Outcome outcome;
    // Created before the request, so that it also catches the AdStartedShow which the request
    // raises before any report is sent.
    AdEventLog log;
    if (rewarded)
    {
        held.RequestReward();
    }
    else
    {
        manager->TryToShowInterstitial("GameWon", [&] { ++outcome.calls; });
    }
    rig.Step(2);
    // Drops what the request itself logged, so the schemas and named events gathered below come
    // from the reports alone. The advert event log is left untouched, which is why the expected
    // lists begin with AdStartedShow.
    rig.Analytics().Clear();
    for (Report report : reports)
    {
        if (report == Report::WaitOneSecond || report == Report::WaitThreeSeconds)
        {
            // Steps the clock between two reports: one second stays inside the 2 s wait that
            // follows a close without reward, three seconds outlast it.
            rig.StepSeconds(report == Report::WaitOneSecond ? 1.0 : 3.0);
            continue;
        }
        inHouse ? SendInHouse(rewarded, report) : SendMediation(rewarded, report);
    }
    rig.Step(2);
    outcome.results = held.results;
    outcome.adEvents = log.events;
    outcome.paired = log.StartsAndEndsPair();
    outcome.adStartedAfter = manager->AdStarted();
    // Read with 0 as the default, so a story that counts nothing, such as a failed show, gives 0
    // even if the key was never written.
    outcome.watched = QVCore::Zazoruze::Core()->GetInt(QVCore::SaveData::BucketUseStats::INTERSTITIALS_WATCHED, 0);
    for (const auto& schema : rig.Analytics().Schemas(rewarded ? "ad_reward" : "ad_interstitial"))
    {
        outcome.schemas.push_back(Text(schema.data, "app_ad_context") + "/" + Text(schema.data, "app_ad_location") +
                                  "/" + Text(schema.data, "app_ad_type"));
        // Accumulated over all schemas, so a single one carrying the id is enough to fail the
        // check.
        outcome.anyUniqueId = outcome.anyUniqueId || schema.data.Contains("app_ad_unique_id");
    }
    for (const auto& event : rig.Analytics().Named())
    {
        outcome.namedEvents.push_back(event.name);
    }
    return outcome;
}

struct InHouseCase
{
    const char* name;
    bool rewarded;
    std::vector<Report> reports;
    std::vector<VideoResult> results;
    int calls;
    // The request's own AdStartedShow first.
    std::vector<std::string> adEvents;
    // The last part of each expected schema text; the test puts context and location in front, so
    // "shown" for an interstitial becomes "Quorvin/GameWon/shown".
    std::vector<std::string> interactions;
    std::int32_t watched;
    // The mediation provider's same reports raise the same advert events.
    bool sameEventsAsMediation;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const InHouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class InHouseReports : public ::testing::TestWithParam<InHouseCase>
{
};

TEST_P(InHouseReports, MirrorTheMediationHandlersAsQuorvin)
{
    const InHouseCase& c = GetParam();
    const Outcome inHouse = RunStory(c.rewarded, c.reports, true);
    const char* location = c.rewarded ? "refill" : "GameWon";

    EXPECT_EQ(inHouse.results, c.results);
    EXPECT_EQ(inHouse.calls, c.calls);
    EXPECT_EQ(inHouse.adEvents, c.adEvents);
    EXPECT_TRUE(inHouse.paired);
    EXPECT_FALSE(inHouse.adStartedAfter);
    EXPECT_EQ(inHouse.watched, c.watched);
    std::vector<std::string> schemas;
    for (const std::string& interaction : c.interactions)
    {
        schemas.push_back(std::string("Quorvin/") + location + "/" + interaction);
    }
    EXPECT_EQ(inHouse.schemas, schemas);
    EXPECT_FALSE(inHouse.anyUniqueId);
    // The mediation path's named events ("ad_reward_closed", "ad_interstitial_closed", ...) are
    // not sent for the in-house promotion.
    EXPECT_TRUE(inHouse.namedEvents.empty()) << inHouse.namedEvents.front();

    // The same reports from the mediation provider end the request the same way.
    const Outcome mediation = RunStory(c.rewarded, c.reports, false);
    EXPECT_EQ(mediation.results, inHouse.results);
    EXPECT_EQ(mediation.calls, inHouse.calls);
    if (c.sameEventsAsMediation)
    {
        EXPECT_EQ(mediation.adEvents, inHouse.adEvents);
    }
    // Only the number of schemas is compared between the sources, while results and callback
    // counts must be equal in every case.
    EXPECT_EQ(mediation.schemas.size(), inHouse.schemas.size());
}

const std::vector<std::string> INTERSTITIAL_SHOWN = {"AdStartedShow", "InterstitialAdShown:GameWon", "AdShown:GameWon"};
// Also expected for the promotion's immediate skip: the player's result is Skipped there, yet the
// events are RewardAdShown and AdShown as for a finished video, not RewardAdSkipped.
const std::vector<std::string> REWARD_FINISHED = {"AdStartedShow", "RewardAdShown:refill", "AdShown:refill"};
// A failed show ends with AdFailedShow where a shown advert ends with AdShown; either one pairs
// with the opening AdStartedShow.
const std::vector<std::string> FAILED = {"AdStartedShow", "AdFailedShow"};

// No name generator is passed, so the cases run under numbers and PrintTo supplies the readable
// name. In ClosedThenRewardedWithinTheWait the close starts the 2 s wait, the reward comes after 1
// s and gives Finished, and the last 3 s prove that no Skipped follows; its events name "xpromo"
// instead of "refill". A failed show differs by format: the rewarded one sends a "failed" schema,
// the interstitial one sends none.
INSTANTIATE_TEST_SUITE_P(
    Table, InHouseReports,
    ::testing::Values(
        InHouseCase{"InterstitialShownClickedClosed",
                    false,
                    {Report::Opened, Report::Clicked, Report::Closed},
                    {},
                    1,
                    INTERSTITIAL_SHOWN,
                    {"shown", "clicked", "closed"},
                    1,
                    true},
        InHouseCase{"InterstitialShowFailed", false, {Report::ShowFailed}, {}, 1, FAILED, {}, 0, true},
        InHouseCase{"RewardedThenClosed",
                    true,
                    {Report::Opened, Report::Clicked, Report::Rewarded, Report::Closed},
                    {VideoResult::Finished},
                    0,
                    REWARD_FINISHED,
                    {"shown", "clicked", "rewarded", "closed"},
                    0,
                    true},
        // A reward reported after the close is counted for the promotion itself.
        InHouseCase{"ClosedThenRewardedWithinTheWait",
                    true,
                    {Report::Opened, Report::Closed, Report::WaitOneSecond, Report::Rewarded, Report::WaitThreeSeconds},
                    {VideoResult::Finished},
                    0,
                    {"AdStartedShow", "RewardAdShown:xpromo", "AdShown:xpromo"},
                    {"shown", "closed", "rewarded"},
                    0,
                    false},
        InHouseCase{"ClosedWithoutRewardSkipsAfterTheWait",
                    true,
                    {Report::Opened, Report::Closed, Report::WaitThreeSeconds},
                    {VideoResult::Skipped},
                    0,
                    {"AdStartedShow", "RewardAdSkipped:refill", "AdShown:refill"},
                    {"shown", "closed"},
                    0,
                    true},
        // Unlike the mediation provider's skip (handled as a close), the promotion's skip ends the
        // request at once.
        InHouseCase{"SkippedAtOnce",
                    true,
                    {Report::Opened, Report::Skipped, Report::WaitThreeSeconds},
                    {VideoResult::Skipped},
                    0,
                    REWARD_FINISHED,
                    {"shown", "skipped"},
                    0,
                    false},
        InHouseCase{
            "RewardedShowFailed", true, {Report::ShowFailed}, {VideoResult::Failed}, 0, FAILED, {"failed"}, 0, true},
        InHouseCase{"RewardedNoInternet",
                    true,
                    {Report::ShowFailedNoInternet},
                    {VideoResult::FailedNoInternet},
                    0,
                    FAILED,
                    {"failed"},
                    0,
                    true}));

// A close without reward waits for the reward as the mediation close does, 2 s, and then skips
// without the named event.
TEST(AdsManagerInHouse, ACloseWithoutRewardWaitsTwoSecondsBeforeSkipping)
{
    HeldAdvertRig held;
    held.RequestReward();
    XPromoEvents::SendOnRewardAdOpenedEvent();
    // No frame has been stepped since the request, so the manager already counts the advert as
    // started.
    EXPECT_TRUE(held.manager->AdStarted());
    XPromoEvents::SendOnRewardAdClosedEvent();
    // 1.9 s lies inside the 2 s wait, so nothing may be delivered yet; the next 0.2 s brings the
    // total to 2.1 s and the skip must have arrived.
    held.rig.StepSeconds(1.9);
    EXPECT_TRUE(held.results.empty());
    held.rig.StepSeconds(0.2);
    EXPECT_EQ(held.results, std::vector<VideoResult>{VideoResult::Skipped});
    EXPECT_TRUE(held.rig.Analytics().Named("ad_reward_skipped").empty());
    EXPECT_FALSE(held.manager->AdStarted());
}

TEST(AdsManagerInHouse, ASkipEndsTheRequestAtOnce)
{
    HeldAdvertRig held;
    held.RequestReward();
    XPromoEvents::SendOnRewardAdOpenedEvent();
    XPromoEvents::SendOnRewardAdSkippedEvent();
    // No frame runs between the report and this check, so the callback has to be called inside the
    // send itself; a skip that went through the wait would leave the list empty here.
    EXPECT_EQ(held.results, std::vector<VideoResult>{VideoResult::Skipped});
    EXPECT_FALSE(held.manager->AdStarted());
}

// The handlers end with the manager: a report after it is gone reaches nothing.
TEST(AdsManagerInHouse, ReportsAfterTheManagerIsGoneDoNothing)
{
    AdsRig rig;
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    rig.Step(5);
    // Destroys the object that owns the manager, so the manager pointer dangles from here on and
    // must not be used again.
    Platform::DestroyNow(&manager->Owner());
    // The event is static and outlives the manager, so a handler left subscribed would be called
    // on a destroyed object; a count of zero shows that the interstitial close handler was
    // removed.
    EXPECT_EQ(XPromoEvents::OnInterstitialAdClosedEvent.Count(), 0u);
    XPromoEvents::SendOnInterstitialAdClosedEvent();
    XPromoEvents::SendOnRewardAdClosedEvent();
    EXPECT_TRUE(rig.Analytics().Schemas("ad_interstitial").empty());
}

}
}
