/*
 * Sends cross-promotion and promotion-query requests to a back end running in the rig and checks
 * what comes back through the delegates. Each test starts the rig, hands a Recorder to a server
 * object, issues the request, and then steps the rig until a recorder has heard something. The
 * first two tests inspect the queued request between issuing and stepping, while it is still
 * waiting. Answers arrive as a Handler, which gives the main records as hits and the records they
 * refer to by id as helper objects.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/CrossPromotion/CrossPromotionAd.h"
#include "records/CrossPromotion/CrossPromotionLocationInfo.h"
#include "records/CrossPromotion/CrossPromotionServer.h"
#include "records/CrossPromotion/XPromoCreative.h"
#include "records/CrossPromotion/XPromoExtensions.h"
#include "records/CrossPromotion/XPromoServer.h"
#include "records/CrossPromotion/XPromoStruct.h"
#include "records/QueuedRequest.h"

namespace
{

using EconomyTest::Handler;
using QVServer::Requests::CrossPromotionAd;
using QVServer::Requests::CrossPromotionLocationExtension;
using QVServer::Requests::CrossPromotionLocationInfo;
using QVServer::Requests::CrossPromotionServer;
using QVServer::Requests::XPromoCreative;
using QVServer::Requests::XPromoCreativeExtensions;
using QVServer::Requests::XPromoServer;
using QVServer::Requests::XPromoStruct;
using RecordsTest::FlagsOf;
using RecordsTest::Queued;
using RecordsTest::RequestFlags;

// Acts as delegate for both servers and writes down the order of their calls, so a test can
// compare the whole sequence at once. A failure adds to calls but not to handlers, so the two
// lists share indexes only as long as nothing has failed.
class Recorder : public CrossPromotionServer::IDelegate, public XPromoServer::IDelegate
{
public:
    std::vector<std::string> calls;
    std::vector<Handler> handlers;

    void GetCrossPromotionSuccess(const Handler& handler) override { Add("success", handler); }
    void GetCrossPromotionCache(const Handler& handler) override { Add("cache", handler); }
    void GetCrossPromotionFailed() override { calls.push_back("failed"); }
    void GetXPromoFromServerSuccess(const Handler& handler) override { Add("success", handler); }
    void GetXPromoCacheFromServer(const Handler& handler) override { Add("cache", handler); }
    void GetXPromoFromServerFail() override { calls.push_back("failed"); }

private:
    void Add(const char* call, const Handler& handler)
    {
        calls.push_back(call);
        handlers.push_back(handler);
    }
};

// The arguments both requests carry even with nothing else set; a test adds its own keys on top.
Dynamic BaseArgs()
{
    return QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new"})");
}

TEST(CrossPromotionLoopbackTest, CampaignRequestIsCachedToDiskAndParsesAdsAndLocations)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    Recorder recorder;
    // The server is given a bare pointer and calls through it later, so the recorder is declared
    // first and outlives it.
    auto server = std::make_shared<CrossPromotionServer>(&recorder);
    server->GetCrossPromotion(0);

    const auto item = Queued(rig.Client(), "cross-promotion");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "GET");
    EXPECT_FALSE(item->request->uriObject);
    EXPECT_EQ(FlagsOf(*item->request), (RequestFlags{.cacheToDisk = true}));
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_FALSE(item->callbacks[0].group);
    EXPECT_TRUE(item->callbacks[0].cache);

    // Any call ends the wait, a failure included; the comparison after it then tells which one
    // came.
    ASSERT_TRUE(rig.StepUntil([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"success"});
    EXPECT_EQ(rig.LastArgs("GET", "cross-promotion"), BaseArgs());

    // Refers into the recorder's vector, which may reallocate when the next answer is added, so it
    // must not be used after the second request.
    const Handler& handler = recorder.handlers.at(0);
    ASSERT_TRUE(handler);
    // Every promo names its location record by id, and each location record carries its rules.
    EXPECT_EQ(handler->GetNumHits(), 7);
    std::vector<std::string> named;
    for (int i = 0; i < handler->GetNumHits(); ++i)
    {
        const auto promo = handler->GetHitFromIndex<CrossPromotionAd>(i);
        ASSERT_TRUE(promo);
        const auto location = handler->GetHelperObject<CrossPromotionLocationInfo>(promo->locationId);
        ASSERT_TRUE(location) << promo->locationId;
        // Adds a name only when it differs from the one before, so runs of ads at one location
        // shrink to one entry: seven ads give four names. A location that came back after another
        // would be listed twice, so the check also proves that the ads arrive grouped.
        if (named.empty() || named.back() != location->name)
        {
            named.push_back(location->name);
        }
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Boot", "Interstitial", "Ambient", "Banner"}));

    const auto boot = handler->GetHit<CrossPromotionAd>("xp_boot_1");
    ASSERT_TRUE(boot);
    EXPECT_EQ(boot->locationId, "xp_location_boot");
    EXPECT_EQ(boot->actionUrl, "https://apps.example.com/harbour-haulers");
    // The fixtures' videos are served by the back-end that answered, whatever its port.
    EXPECT_EQ(boot->videoUrl, rig.Backend().BaseAddress() + "cross-promotion-media/harbour-haulers.qvv");
    EXPECT_EQ(boot->backupImageUrl, "harbour-haulers.png");
    const auto gap = handler->GetHit<CrossPromotionAd>("xp_ambient_gap");
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->status, "empty");
    EXPECT_EQ(gap->timer, 5000);
    const auto ambient = handler->GetHelperObject<CrossPromotionLocationInfo>("xp_location_ambient");
    ASSERT_TRUE(ambient);
    EXPECT_TRUE(ambient->dailyReset);
    // The fallbacks passed here and below differ from the expected values, so a missing rule
    // cannot pass for a stored one.
    EXPECT_TRUE(CrossPromotionLocationExtension::GetParam<bool>(*ambient, "loopList", false));
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*ambient, "timeBefore", 0), 20000);
    const auto banner = handler->GetHelperObject<CrossPromotionLocationInfo>("xp_location_banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*banner, "adsBeforeFirst", 0), 2);
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*banner, "adsBetween", 0), 3);
    const auto interstitial = handler->GetHelperObject<CrossPromotionLocationInfo>("xp_location_interstitial");
    ASSERT_TRUE(interstitial);
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*interstitial, "delayBeforeClose", 0), 3500);
    const auto bootRules = handler->GetHelperObject<CrossPromotionLocationInfo>("xp_location_boot");
    ASSERT_TRUE(bootRules);
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*bootRules, "bootsBeforeFirst", 0), 2);
    EXPECT_EQ(CrossPromotionLocationExtension::GetParam<std::int32_t>(*bootRules, "bootsBetween", 0), 3);

    // Asked again with cache time-out 0, the stored answer comes first through the cache path and
    // the request still goes out.
    server->GetCrossPromotion(0);
    // The recorder already holds one call, so three means the second request has brought both its
    // cache call and its fresh answer.
    ASSERT_TRUE(rig.StepUntil([&] { return recorder.calls.size() >= 3; }));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"success", "cache", "success"}));
    // Two requests against three calls: the cache call did not come from the back end.
    EXPECT_EQ(rig.Backend().RequestCount("GET", "cross-promotion"), 2u);
}

TEST(CrossPromotionLoopbackTest, PromotionQuerySendsTheVersionAndIsNotCachedToDisk)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    Recorder recorder;
    auto server = std::make_shared<XPromoServer>(&recorder);
    server->GetXPromo("1.1.0.2094");

    const auto item = Queued(rig.Client(), "xpromo/query");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "GET");
    // Compares with all flags at their defaults, so this fails if the query is ever cached to disk
    // like the campaign request.
    EXPECT_EQ(FlagsOf(*item->request), RequestFlags{});
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_FALSE(item->callbacks[0].group);

    ASSERT_TRUE(rig.StepUntil([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"success"});
    Dynamic expected = BaseArgs();
    expected.Set("quorvin_sdk_version", Dynamic("1.1.0.2094"));
    EXPECT_EQ(rig.LastArgs("GET", "xpromo/query"), expected);

    const Handler& handler = recorder.handlers.at(0);
    ASSERT_TRUE(handler);
    const auto query = handler->GetHit<XPromoStruct>("xpromo_query");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->cooldownMs, 120000);
    ASSERT_EQ(query->orderedCampaigns.size(), 1u);
    EXPECT_EQ(query->orderedCampaigns[0]->creativeID, "creative_harbour");
    // The campaign holds the creative's id; the creative itself travels as a helper object.
    const auto creative = handler->GetHelperObject<XPromoCreative>("creative_harbour");
    ASSERT_TRUE(creative);
    EXPECT_EQ(XPromoCreativeExtensions::GetAdType(*creative), XPromoCreativeExtensions::AdType::INTERSTITIAL);
    ASSERT_EQ(creative->stages.size(), 2u);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*creative->stages[0], XPromoCreativeExtensions::TimerType::SKIP),
              3000);
}

TEST(CrossPromotionLoopbackTest, AnswersReachNoServerThatIsGone)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    Recorder recorder;
    auto server = std::make_shared<CrossPromotionServer>(&recorder);
    server->GetCrossPromotion(0);
    // Drops the test's reference before the rig is stepped, so the answer cannot have arrived
    // while the server was alive. The recorder outlives it, and a call made by mistake would be
    // recorded.
    server.reset();
    // A live server asking the same joins the same request: once it hears, the dead one would have.
    Recorder live;
    auto other = std::make_shared<CrossPromotionServer>(&live);
    other->GetCrossPromotion(0);
    ASSERT_TRUE(rig.StepUntil([&] { return !live.calls.empty(); }));
    // Looks at the last call alone, so a cache call ahead of it would not matter.
    EXPECT_EQ(live.calls.back(), "success");
    EXPECT_TRUE(recorder.calls.empty());
}

}
