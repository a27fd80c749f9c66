/*
 * Follows an advert's impression data from load to show and on to its receivers: analytics
 * schemas, the early-impression event, the attribution totals and the back-end post. A load gives
 * the provider a pending record with its own id; showing the advert sends that record early, and
 * the next load then replaces it. Tests therefore read the pending id before showing and compare
 * later events with that copy. Other tests cover the watched-advert counter, the absence of
 * configured keys from all recorded text, and the decoding of plugin event arguments.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "backend/JSON.h"
#include "core/Attribution/TenjinConversionValue.h"
#include "core/Utils/VendorID.h"
#include "monetisation/Ads/AdsProviderMoPub.h"
#include "monetisation/Ads/AdsRig.h"
#include "monetisation/Ads/FirebaseAdsTracker.h"
#include "monetisation/Ads/MopubEvents.h"
#include "monetisation/Ads/MopubPluginEvents.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/storage/PreferenceStore.h"

namespace AdsTest
{
namespace
{

const QVAds::Ads::AdsProviderMoPub& Provider(AdsRig& rig)
{
    // Needs a manager created beforehand whose rewards provider really is the MoPub one, because
    // the cast result is dereferenced directly.
    return *dynamic_cast<const QVAds::Ads::AdsProviderMoPub*>(rig.Manager()->GetRewardsAdsProvider());
}

TEST(Impressions, LoadTimeIsArrivalMinusRequestAndEveryLoadGetsANewId)
{
    AdsRig rig;
    rig.CreateManager();
    rig.Step(1);  // the SDK is ready and both full-screen loads are asked for
    // The clock moves between the request and the next frame, in which the load is answered. Both
    // full-screen formats therefore report exactly 2500 ms.
    rig.AdvanceClockMs(2500);
    rig.Step(1);
    const auto loaded = rig.Analytics().Schemas("ad_impression_loaded");
    ASSERT_EQ(loaded.size(), 2u);
    for (const auto& event : loaded)
    {
        EXPECT_EQ(event.data["app_ad_load_time"].AsInt64(), 2500);
    }
    const std::optional<std::string> firstId = Provider(rig).PendingRVData().GetAdUniqueID();
    ASSERT_TRUE(firstId);
    // Five groups of 8, 4, 4, 4 and 12 lower-case hex digits, joined by hyphens. The whole text
    // must match, so a longer id fails as well.
    EXPECT_TRUE(std::regex_match(*firstId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // The rewarded load is the second of the two events; its schema must carry the same id as the
    // provider's pending record.
    EXPECT_EQ(loaded[1].data["app_ad_unique_id"].AsString(), *firstId);

    rig.Manager()->ShowUserRequestedAd("refill", {});
    rig.Step(3);
    const std::optional<std::string> secondId = Provider(rig).PendingRVData().GetAdUniqueID();
    ASSERT_TRUE(secondId);
    EXPECT_NE(*secondId, *firstId);
}

TEST(Impressions, TheEarlySendsCarryTheShownAdvertsRecordAndTheAttributionCountsItsRevenue)
{
    AdsRig rig;
    rig.Sdk().SetImpressionRevenue(0.5);
    rig.CreateManager();
    auto* conversion =
        Platform::SceneObject::Create("Conversion")->AddComponent<QVAttribution::Attribution::TenjinConversionValue>();
    // The attribution listens for early impressions from its own start-up.
    conversion->Initialise();
    std::vector<std::pair<std::string, std::optional<std::string>>> early;
    auto connection =
        QVAds::Ads::MopubEvents::EarlyImpression.Connect([&](const QVAds::Ads::MopubImpressionDataWrapper& record) {
            // Text and id are copied out here, because the record is only a reference for the
            // length of the call.
            early.emplace_back(record.GetJsonRepresenation(), record.GetAdUniqueID());
        });
    rig.Step(3);
    const auto& provider = Provider(rig);
    // Read before the show: by the end of the test the pending record belongs to the next load and
    // has another id.
    const std::optional<std::string> rewardedId = provider.PendingRVData().GetAdUniqueID();
    rig.Manager()->ShowUserRequestedAd("refill", {});
    rig.Step(3);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].second, rewardedId);
    EXPECT_NE(early[0].first.find("publisher_revenue\":0.5"), std::string::npos) << early[0].first;
    const auto earlySchemas = rig.Analytics().Schemas("ad_impression_early");
    ASSERT_EQ(earlySchemas.size(), 1u);
    EXPECT_EQ(earlySchemas[0].data["app_ad_unique_id"].AsString(), *rewardedId);
    // The shown advert's own events keep its id after the next load has begun.
    const auto rewardEvents = rig.Analytics().Schemas("ad_reward");
    ASSERT_GE(rewardEvents.size(), 2u);
    for (const auto& event : rewardEvents)
    {
        EXPECT_EQ(event.data["app_ad_unique_id"].AsString(), *rewardedId);
    }
    EXPECT_NE(provider.PendingRVData().GetAdUniqueID(), rewardedId);
    // One advert at 0.5 gives a stored total of 0.5 and one impression. Both defaults are zero, so
    // a total that was never written fails the check.
    EXPECT_FLOAT_EQ(rig.App().Service<Platform::PreferenceStore>().GetFloat(
                        QVAttribution::Attribution::TenjinConversionValue::TOTAL_REVENUE_KEY, 0.0f),
                    0.5f);
    EXPECT_EQ(rig.App().Service<Platform::PreferenceStore>().GetInt(
                  QVAttribution::Attribution::TenjinConversionValue::TOTAL_IMPRESSIONS_KEY, 0),
              1);
}

// The early send of a shown advert as the back-end receives it: the device, the SDK's impression
// data as one unparsed text, the device time and the shown advert's own id.
TEST(Impressions, TheEarlyPostReachesTheBackEndWithItsFourFields)
{
    AdsRig rig;
    rig.ConnectBackend();
    rig.Sdk().SetImpressionRevenue(0.5);
    rig.CreateManager();
    rig.Step(3);
    const std::optional<std::string> rewardedId = Provider(rig).PendingRVData().GetAdUniqueID();
    ASSERT_TRUE(rewardedId);
    // Filters everything the back-end has received afresh on each call, so it can serve both as
    // the wait condition and as the final result.
    auto posts = [&rig] {
        std::vector<Dynamic> found;
        for (const auto& request : rig.Backend().Received())
        {
            if (request.method == "POST" && request.path == "mopub-impressions")
            {
                found.push_back(request.args);
            }
        }
        return found;
    };
    rig.Manager()->ShowUserRequestedAd("refill", {});
    // The post travels to the back-end over an unknown number of frames, so the test waits for its
    // arrival instead of stepping a fixed count.
    ASSERT_TRUE(rig.StepUntil([&] { return !posts().empty(); }));
    const std::vector<Dynamic> received = posts();
    ASSERT_EQ(received.size(), 1u);
    const Dynamic& args = received[0];
    EXPECT_EQ(args["vendor_id"].AsString(), QVCore::Utils::VendorID::get());
    // The impression data must arrive as a string inside the arguments, not as a nested object,
    // which is why it takes a second decode to reach the revenue.
    ASSERT_TRUE(args["ildr_response"].IsString());
    const Dynamic impression = QVServer::JSON::JsonDecode(args["ildr_response"].AsString());
    EXPECT_DOUBLE_EQ(impression["publisher_revenue"].AsDouble(), 0.5) << args["ildr_response"].AsString();
    EXPECT_EQ(args["device_time_ms"].AsInt64(), rig.NowMs());
    EXPECT_EQ(args["client_unique_id"].AsString(), *rewardedId);
}

// An advert shown before its own impression data arrived reports "empty", no revenue and no id
// of the advert before it.
TEST(Impressions, AnAdvertShownBeforeItsDataSendsEmptyAndNoStaleId)
{
    AdsRig rig;
    // A delay of 600 frames is far beyond the six stepped below, so the advert is shown and
    // finished with its data still outstanding.
    rig.Sdk().SetImpressionDelayFrames(600);
    rig.CreateManager();
    std::vector<std::pair<std::string, std::optional<std::string>>> early;
    auto connection =
        QVAds::Ads::MopubEvents::EarlyImpression.Connect([&](const QVAds::Ads::MopubImpressionDataWrapper& record) {
            early.emplace_back(record.GetJsonRepresenation(), record.GetAdUniqueID());
        });
    rig.Step(3);
    rig.Manager()->ShowUserRequestedAd("refill", {});
    rig.Step(3);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].first, "empty");
    EXPECT_FALSE(early[0].second);
    const auto earlySchemas = rig.Analytics().Schemas("ad_impression_early");
    ASSERT_EQ(earlySchemas.size(), 1u);
    // The fields must be absent altogether; an empty id or a revenue of zero would not do.
    EXPECT_FALSE(earlySchemas[0].data.Contains("app_ad_unique_id"));
    EXPECT_FALSE(earlySchemas[0].data.Contains("app_ad_publisher_revenue"));
}

TEST(Impressions, WatchedAdvertsLogEveryFifthAcrossARestart)
{
    AdsRig rig;
    auto watch = [&](int times) {
        // Each call builds a new tracker, so the running count can only carry over through
        // storage, not through the object.
        QVAds::Ads::FirebaseAdsTracker tracker;
        for (int i = 0; i < times; ++i)
        {
            tracker.FirebaseAdWatchedEvent();
        }
        return tracker.count;
    };
    EXPECT_EQ(watch(4), 4);
    auto& log = rig.App().Service<Platform::AppAnalyticsSdk>();
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(watch(3), 7);
    // The count went from 4 to 7 and passed 5 once, which gives one event. From 7 to 10 after the
    // restart it reaches the next multiple, and 10 is logged.
    EXPECT_EQ(log.CountOf("ads_watched_5"), 1);
    rig.Restart();
    EXPECT_EQ(watch(3), 10);
    // Fetched again because the restart gives the app a fresh log: it holds just the new event and
    // no longer the one for 5.
    auto& after = rig.App().Service<Platform::AppAnalyticsSdk>();
    ASSERT_EQ(after.Events().size(), 1u);
    EXPECT_EQ(after.Events()[0].name, "ads_watched_10");
}

TEST(Impressions, NoConfiguredKeyReachesALogLineARecordedCallOrAnAnalyticsEvent)
{
    AdsRig rig;
    std::vector<std::string> lines;
    // The sink goes in before the manager exists, so lines written during its start-up are caught
    // too.
    rig.App().Service<Platform::SdkRecorder>().SetLogSink([&](const std::string& line) { lines.push_back(line); });
    QVAds::Ads::AdsManager* manager = rig.CreateManager();
    manager->EnableBannerAds(true);
    // Six seconds cover the 5 s wait before the first banner request. With the interstitial and
    // the rewarded advert below, all three ad units get used.
    rig.StepSeconds(6.0);
    manager->TryToShowInterstitial("GameWon", {});
    rig.StepSeconds(1.0);
    manager->ShowUserRequestedAd("refill", {});
    rig.StepSeconds(1.0);
    rig.Sdk().ClickBanner();

    std::vector<std::string> texts = lines;
    for (const auto& call : rig.App().Service<Platform::SdkRecorder>().Calls())
    {
        texts.push_back(call.name);
        texts.insert(texts.end(), call.arguments.begin(), call.arguments.end());
    }
    for (const auto& event : rig.Analytics().Schemas())
    {
        texts.push_back(QVServer::JSON::JsonEncode(event.data).value_or(""));
    }
    for (const auto& event : rig.Analytics().Named())
    {
        texts.push_back(event.name + QVServer::JSON::JsonEncode(event.parameters).value_or(""));
    }
    // Guards against an empty pass: if logging or recording stopped working, the search below
    // would find nothing and succeed.
    ASSERT_GT(texts.size(), 30u);
    for (const std::string& text : texts)
    {
        for (const char* secret : {INTERSTITIAL_UNIT, REWARDED_UNIT, BANNER_UNIT, NETWORK_SECRET})
        {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

TEST(MopubPluginEvents, MalformedArgumentsRaiseNothing)
{
    AdsRig rig;
    int raised = 0;
    auto connection =
        QVAds::Ads::MopubPluginEvents::OnQuorvinIntLoaded.Connect([&](const Platform::AdImpressionData&) { ++raised; });
    // A valid argument is a JSON array whose only element is a string, and that string is itself a
    // JSON object. The cases break this at each level: no array, an empty array, a number as
    // element, a string that is not JSON, a string holding an array, and a second element too
    // many.
    for (const char* args : {"", "{}", "[]", "[1]", "[\"not json\"]", "[\"[]\"]", "[\"{}\", 2]", "nonsense"})
    {
        QVAds::Ads::MopubPluginEvents::EmitQuorvinIntLoadedEvent(args);
    }
    EXPECT_EQ(raised, 0);
    QVAds::Ads::MopubPluginEvents::EmitQuorvinIntLoadedEvent(
        R"(["{\"publisher_revenue\":0.1,\"adgroup_priority\":3}"])");
    EXPECT_EQ(raised, 1);
    // DecodeImpression takes the inner object's text, without the array and the extra quoting that
    // the event argument has.
    const auto data =
        QVAds::Ads::MopubPluginEvents::DecodeImpression(R"({"publisher_revenue":0.1,"adgroup_priority":3})");
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->publisherRevenue);
    // 0.1 has no exact binary form, so it is compared within a tolerance.
    EXPECT_NEAR(*data->publisherRevenue, 0.1, 1e-6);
    EXPECT_EQ(data->adGroupPriority, 3);
}

}
}
