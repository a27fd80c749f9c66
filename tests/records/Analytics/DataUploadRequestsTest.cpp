#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "records/Analytics/MutationHistoryData.h"
#include "records/Analytics/PartialOnlineData.h"
#include "records/Analytics/ServerAnalytics.h"
#include "records/Bank/EconomyFixtureRig.h"
#include "records/QueuedRequest.h"

namespace
{

using QVServer::Requests::MutationHistoryData;
using QVServer::Requests::PartialOnlineData;
using QVServer::Requests::ServerAnalytics;
using RecordsTest::FlagsOf;
using RecordsTest::Queued;
using RecordsTest::RequestFlags;

Dynamic ArgsOf(const QVServer::Server::BaseOptions& options)
{
    Dynamic::Table args;
    options.UpdateArgs(args);
    return Dynamic(args);
}

Dynamic::List OneEvent()
{
    return *QVServer::JSON::JsonDecode(R"([{"order": 1, "device_time_ms": 1767000000000, "event_type": "level_start",)"
                                       R"( "parameters": {"level": 3}, "cumulative_session_time": 12}])")
                .AsList();
}

std::vector<PartialOnlineData::Mutation> TwoEntries()
{
    return {
        {.mutationIndex = 7,
         .amount = 1,
         .type = "grant",
         .description = "unlock",
         .objectType = PartialOnlineData::ObjectType::INVENTORY,
         .objectKey = "H"},
        {.mutationIndex = 8,
         .amount = -250,
         .type = "spend",
         .description = "upgrade",
         .objectType = PartialOnlineData::ObjectType::BANK,
         .objectKey = "coins"},
    };
}

TEST(DataUploadRequestsTest, OptionsBuildTheirArguments)
{
    EXPECT_EQ(ArgsOf(ServerAnalytics::AnalyticsOptions(OneEvent(), false)),
              QVServer::JSON::JsonDecode(
                  R"({"limit":1000,"sort_by":"new","events":[{"order":1,"device_time_ms":1767000000000,)"
                  R"("event_type":"level_start","parameters":{"level":3},"cumulative_session_time":12}]})"));
    const Dynamic forced = ArgsOf(ServerAnalytics::AnalyticsOptions({}, true));
    EXPECT_EQ(forced, QVServer::JSON::JsonDecode(
                          R"({"limit":1000,"sort_by":"new","events":[],"force_record_analytics":true})"));

    const std::string entries =
        R"("queue":[{"mutation_index":7,"parameters":{"type":"grant","amount":1,"description":"unlock",)"
        R"("item_code":"H"},"object_type":"base_inventory"},{"mutation_index":8,"parameters":{"type":"spend",)"
        R"("amount":-250,"description":"upgrade","currency_code":"coins"},"object_type":"bank"}])";
    EXPECT_EQ(ArgsOf(PartialOnlineData::PartialOnlineDataOptions(TwoEntries(), std::nullopt)),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new",)" + entries + "}"));
    EXPECT_EQ(ArgsOf(PartialOnlineData::PartialOnlineDataOptions(TwoEntries(),
                                                                 std::vector<std::string>{"bank", "base_inventory"})),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new",)" + entries +
                                         R"(,"returned_object_types":["bank","base_inventory"]})"));
}

TEST(DataUploadRequestsTest, AnalyticsBatchIsPostedRetriedFromDiskWithoutCachePath)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    BackendTest::Outcome outcome;
    ServerAnalytics::Send(ServerAnalytics::AnalyticsOptions(OneEvent(), false), outcome.OnError(),
                          outcome.OnFinished());

    const auto item = Queued(rig.Client(), "analytics_events");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "POST");
    EXPECT_EQ(FlagsOf(*item->request), (RequestFlags{.retryRequestFromDisk = true, .ignoreFrozenRequestsFlag = true}));
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_FALSE(item->callbacks[0].group);
    EXPECT_FALSE(item->callbacks[0].cache);

    ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }));
    EXPECT_EQ(outcome.finished.size(), 1u);
    EXPECT_EQ(rig.LastArgs("POST", "analytics_events"), ArgsOf(ServerAnalytics::AnalyticsOptions(OneEvent(), false)));
}

TEST(DataUploadRequestsTest, JournalUploadAnswersTheAppliedIndexAndTheAskedBalances)
{
    EconomyTest::EconomyRig rig;
    rig.Start();
    const PartialOnlineData::PartialOnlineDataOptions options(TwoEntries(),
                                                              std::vector<std::string>{"bank", "base_inventory"});
    BackendTest::Outcome outcome;
    PartialOnlineData::SendPartialOnlineData(options, outcome.OnError(), outcome.OnFinished());

    const auto item = Queued(rig.Client(), "partial-online-data");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->request->method, "POST");
    EXPECT_EQ(FlagsOf(*item->request), RequestFlags{});
    EXPECT_EQ(item->cacheTimeout, 0);
    EXPECT_LE(item->responseTimeout, 0.0f);
    ASSERT_EQ(item->callbacks.size(), 1u);
    EXPECT_FALSE(item->callbacks[0].cache);

    ASSERT_TRUE(rig.StepUntil([&] { return outcome.Total() > 0; }));
    ASSERT_EQ(outcome.finished.size(), 1u);
    EXPECT_EQ(rig.LastArgs("POST", "partial-online-data"), ArgsOf(options));
    const auto& handler = outcome.finished[0];
    ASSERT_TRUE(handler);
    const auto history = handler->GetHitFromIndex<MutationHistoryData>(0);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->currentMutationIndex, 8);
    EXPECT_TRUE(handler->GetHelperObject("bank"));
    EXPECT_TRUE(handler->GetHelperObject("inventory"));

    // A later upload of older entries never moves the applied index back.
    BackendTest::Outcome older;
    PartialOnlineData::SendPartialOnlineData(PartialOnlineData::PartialOnlineDataOptions({TwoEntries()[0]},
                                                                                         std::nullopt),
                                             older.OnError(), older.OnFinished());
    ASSERT_TRUE(rig.StepUntil([&] { return older.Total() > 0; }));
    ASSERT_EQ(older.finished.size(), 1u);
    EXPECT_EQ(older.finished[0]->GetHitFromIndex<MutationHistoryData>(0)->currentMutationIndex, 8);
}

}
