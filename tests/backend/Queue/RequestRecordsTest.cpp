#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Queue/QueueItem.h"
#include "backend/Queue/Request.h"
#include "support/TestApp.h"

using namespace QVServer::Server;

TEST(RequestRecordsTest, AFreshRequestHashesAsArgsTimeAndANullUri)
{
    TestSupport::TestApp app;
    const Request request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.requireCacheDependencies);
    EXPECT_FALSE(request.forceDoRequest);
    const DynamicTable table = request.requestData.GenerateHashTable();
    ASSERT_EQ(table.Size(), 3u);
    EXPECT_TRUE(table.Find("args")->IsTable());
    EXPECT_EQ(table.Find("args")->Size(), 0u);
    EXPECT_TRUE(table.Find("time")->IsInt64());
    EXPECT_EQ(table.Find("time")->AsInt64(), TestSupport::TestApp::EPOCH_MILLISECONDS);
    EXPECT_TRUE(table.Find("uri")->IsNull());
    EXPECT_EQ(QVServer::JSON::JsonEncode(Dynamic(table)), "{\"args\":{}, \"time\":1700000000000, \"uri\":null}");
}

TEST(RequestRecordsTest, RequestDataReadsBackItsTableForm)
{
    TestSupport::TestApp app;
    RequestData data;
    data.args->Set("a", Dynamic("x y"));
    data.uri = "https://example.test/users";
    RequestData read;
    read.FromHashtable(data.GenerateHashTable());
    EXPECT_EQ(read.args, data.args);
    EXPECT_EQ(read.time, data.time);
    EXPECT_EQ(read.uri, data.uri);

    // Kinds that do not fit leave the fields empty; a 32-bit time is read as well.
    RequestData odd;
    odd.FromHashtable(*QVServer::JSON::JsonDecode(R"({"args": [1], "time": 12, "uri": 5})").AsTable());
    EXPECT_FALSE(odd.args);
    EXPECT_EQ(odd.time, 12);
    EXPECT_FALSE(odd.uri);
}

TEST(RequestRecordsTest, AQueueItemStartsNewWithoutCallbacks)
{
    TestSupport::TestApp app;
    const QueueItem item;
    EXPECT_EQ(item.status, QueueStatus::NEW_REQUEST);
    EXPECT_EQ(item.creationTimeStamp, TestSupport::TestApp::EPOCH_MILLISECONDS);
    EXPECT_TRUE(item.callbacks.empty());
    EXPECT_TRUE(item.options.Empty());
    EXPECT_EQ(item.numRetries, 0);
    EXPECT_TRUE(item.timeoutRoutine.IsEmpty());
    const QueueStatus sendable[] = {QueueStatus::NEW_REQUEST, QueueStatus::REPEAT, QueueStatus::REFRESH};
    for (QueueStatus status : sendable) {
        EXPECT_TRUE(IsSendable(status));
        EXPECT_TRUE(IsUnfinished(status));
    }
    EXPECT_TRUE(IsUnfinished(QueueStatus::IN_PROGRESS));
    EXPECT_FALSE(IsSendable(QueueStatus::IN_PROGRESS));
    for (QueueStatus status :
         {QueueStatus::CANCELED, QueueStatus::TIMEOUT, QueueStatus::ERROR, QueueStatus::FINISHED}) {
        EXPECT_FALSE(IsUnfinished(status));
    }
}
