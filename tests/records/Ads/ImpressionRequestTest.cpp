#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/VendorID.h"
#include "records/Ads/AdsRequests.h"
#include "records/Ads/AdsServer.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/QueuedRequest.h"

namespace
{

using QVServer::Requests::AdsRequests;
using QVServer::Requests::AdsServer;
using RecordsTest::FlagsOf;
using RecordsTest::Queued;
using RecordsTest::RequestFlags;

TEST(ImpressionRequestTest, ImpressionDataTravelsAsOneUnparsedText)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    const std::string impression = R"({"adunit_id":"int_1","publisher_revenue":0.0042,"currency":"USD"})";
    const std::int64_t before = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    AdsServer server;
    server.SendMopubILRD(impression, "ad-7");
    const std::int64_t after = QVCore::Utils::TimeUtils::GetEpochTimeMills();

    const auto item = Queued(rig.Client(), "mopub-impressions");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "POST");
    EXPECT_EQ(FlagsOf(*item->request), RequestFlags{});
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_FALSE(item->callbacks[0].group);
    EXPECT_FALSE(item->callbacks[0].cache);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.LastArgs("POST", "mopub-impressions").IsTable(); }));
    const Dynamic args = rig.LastArgs("POST", "mopub-impressions");
    ASSERT_TRUE(args["device_time_ms"].IsInteger());
    const std::int64_t sentAt = args["device_time_ms"].AsInt64();
    EXPECT_GE(sentAt, before);
    EXPECT_LE(sentAt, after);
    Dynamic expected = QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new"})");
    expected.Set("vendor_id", Dynamic(QVCore::Utils::VendorID::get()));
    expected.Set("ildr_response", Dynamic(impression));
    expected.Set("device_time_ms", Dynamic(sentAt));
    expected.Set("client_unique_id", Dynamic("ad-7"));
    EXPECT_EQ(args, expected);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Client().GetRequestQueue().empty(); }, 5.0));
}

}
