#include <gtest/gtest.h>

#include "backend/Cache/FakeCacheOwner.h"
#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/QueueItem.h"
#include "backend/ServerObjects/TestRecords.h"
#include "support/TestApp.h"

using namespace QVServer::Server;
using namespace TestRecords;

namespace {

constexpr std::int64_t START_MS = 1700000000000;

std::shared_ptr<Item> MakeItem(const std::string& id, std::int64_t updatedOn, const std::string& kind = "gem")
{
    auto item = std::make_shared<Item>();
    item->objectID = id;
    item->objectType = "test_item";
    item->updatedOn = updatedOn;
    item->kind = kind;
    return item;
}

class ServerCacheTest : public ::testing::Test {
protected:
    ServerCacheTest()
        : m_app([this] {
              Platform::ApplicationConfig config;
              config.epochMillisecondsClock = [this] { return m_now; };
              return config;
          }())
    {
        Register();
    }

    QueueItem ItemFor(std::shared_ptr<Request> request, const std::string& key = "key-1")
    {
        QueueItem item;
        item.request = std::move(request);
        item.cacheKey = key;
        return item;
    }

    std::int64_t m_now = START_MS;
    TestSupport::TestApp m_app;
    FakeCacheOwner m_owner;
    ServerCache m_cache{&m_owner};
};

}

TEST_F(ServerCacheTest, AnEqualUpdateTimeKeepsTheCachedRecordAndRefreshesItsTime)
{
    const auto original = MakeItem("a", 5);
    m_cache.SetObject("a", original);
    m_cache.SetCacheItemImportant("a", true);
    m_now += 1000;
    const std::shared_ptr<CacheItem> returned = m_cache.SetObject("a", MakeItem("a", 5));
    EXPECT_EQ(m_cache.GetObject("a")->objectData, original);
    EXPECT_EQ(m_cache.GetObject("a")->createdTime, m_now);
    EXPECT_NE(returned, m_cache.GetObject("a")) << "the caller gets its own new item back";

    const auto newer = MakeItem("a", 6);
    m_cache.SetObject("a", newer);
    EXPECT_EQ(m_cache.GetObject("a")->objectData, newer);
    EXPECT_TRUE(m_cache.GetObject("a")->isImportant) << "a replacement keeps the importance";
    EXPECT_EQ(m_cache.GetObjectIds(), std::vector<std::string>{"a"});
}

TEST_F(ServerCacheTest, CachedIdsAnswerWithTheEarliestUpdateTime)
{
    m_owner.offset = 500;
    m_cache.SetObject("settings", MakeItem("settings", START_MS - 4000));
    auto request = std::make_shared<Request>();
    request->cacheObjectIDs = std::vector<std::string>{"settings"};
    const QueueItem item = ItemFor(request);
    const auto handler = m_cache.GetCachedObjectHandler(item);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetCreationTime(), START_MS - 4000);
    EXPECT_EQ(handler->GetHit("settings")->objectID, "settings");
    EXPECT_EQ(m_cache.GetRequest("key-1"), handler);

    // A document newer than the server's now is capped at now.
    m_cache.SetObject("future", MakeItem("future", START_MS + 99999));
    request->cacheObjectIDs = std::vector<std::string>{"future"};
    EXPECT_EQ(m_cache.GetCachedObjectHandler(ItemFor(request, "key-2"))->GetCreationTime(), START_MS + 500);

    request->cacheObjectIDs = std::vector<std::string>{"settings", "absent"};
    EXPECT_FALSE(m_cache.GetCachedObjectHandler(ItemFor(request, "key-3")));
}

TEST_F(ServerCacheTest, AStoredResponseAnswersTheSameKeyAgain)
{
    auto request = std::make_shared<Request>();
    const QueueItem item = ItemFor(request);
    EXPECT_FALSE(m_cache.GetCachedObjectHandler(item));
    const auto created =
        m_cache.CreateObjectHandler(*QVServer::JSON::JsonDecode(
                                         R"({"hits": {"a": {"object_type": "test_item", "object_id": "a"}},
                                         "order": ["a"]})")
                                         .AsTable(),
                                    item);
    EXPECT_EQ(m_cache.GetCachedObjectHandler(item), created);
    EXPECT_FALSE(created->ShouldWriteToDisk());

    request->cacheToDisk = true;
    const auto kept = m_cache.CreateObjectHandler(*QVServer::JSON::JsonDecode(R"({"hits": {}, "order": []})").AsTable(),
                                                  ItemFor(request, "key-disk"));
    EXPECT_TRUE(kept->ShouldWriteToDisk());
}

TEST_F(ServerCacheTest, SearchesMatchClassAndTextFields)
{
    m_cache.SetObject("a", MakeItem("a", 1, "gem"));
    m_cache.SetObject("b", MakeItem("b", 2, "coin"));
    auto derived = std::make_shared<DerivedRecord>();
    derived->objectID = "d";
    m_cache.SetObject("d", derived);

    struct Case {
        CacheSearchCriteria criteria;
        std::vector<std::string> ids;
    };
    CacheSearchCriteria gems = CacheSearchCriteria::Of<Item>();
    gems.fieldData.Set("kind", "gem");
    CacheSearchCriteria numeric = CacheSearchCriteria::Of<Item>();
    numeric.fieldData.Set("amount", "0");
    CacheSearchCriteria nullName = CacheSearchCriteria::Of<Record>();
    nullName.fieldData.Set("name", std::nullopt);
    const Case cases[] = {
        {gems, {"a"}},     {CacheSearchCriteria::Of<Item>(), {"a", "b"}},
        {numeric, {}},     {CacheSearchCriteria::Of<Record>(), {"d"}},
        {nullName, {"d"}}, {CacheSearchCriteria(), {}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> ids;
        for (const auto& record : m_cache.SearchCache(test.criteria)) {
            ids.push_back(*record->objectID);
        }
        EXPECT_EQ(ids, test.ids);
    }
}

TEST_F(ServerCacheTest, AHitSearchThatFindsNothingGivesNoAnswer)
{
    m_cache.SetObject("a", MakeItem("a", 10, "gem"));
    auto request = std::make_shared<Request>();
    CacheSearchCriteria hits = CacheSearchCriteria::Of<Item>();
    hits.fieldData.Set("kind", "none");
    request->hitCacheSearch = hits;
    request->helperCacheSearch = std::vector<CacheSearchCriteria>{CacheSearchCriteria::Of<Item>()};
    EXPECT_FALSE(m_cache.GetCachedObjectHandler(ItemFor(request)));

    request->hitCacheSearch->fieldData.Set("kind", "gem");
    const auto handler = m_cache.GetCachedObjectHandler(ItemFor(request));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetNumHits(), 1);
    EXPECT_TRUE(handler->GetHelperObject("a"));
    EXPECT_EQ(handler->GetCreationTime(), 10);
}

TEST_F(ServerCacheTest, ClearKeepsImportantItemsAndHandlers)
{
    m_cache.SetObject("plain", MakeItem("plain", 1));
    m_cache.SetObject("important", MakeItem("important", 1));
    m_cache.SetCacheItemImportant("important", true);
    auto dependant = MakeItem("dependant", 1);
    auto queued = std::make_shared<QueueItem>();
    queued->cacheKey = "dep-key";
    dependant->SetQueueItemDependancy(queued);
    m_cache.SetObject("dependant", dependant);
    auto request = std::make_shared<Request>();
    const DynamicTable empty = *QVServer::JSON::JsonDecode(R"({"hits": {}, "order": []})").AsTable();
    m_cache.CreateObjectHandler(empty, ItemFor(request, "dropped"));
    m_cache.CreateObjectHandler(empty, ItemFor(request, "dep-key"));
    m_cache.CreateObjectHandler(empty, ItemFor(request, "important-handler"))->SetImportant(true);

    m_cache.Clear();
    EXPECT_EQ(m_cache.GetObjectIds(), (std::vector<std::string>{"important", "dependant"}));
    EXPECT_FALSE(m_cache.GetRequest("dropped"));
    EXPECT_TRUE(m_cache.GetRequest("dep-key"));
    EXPECT_TRUE(m_cache.GetRequest("important-handler"));
}

TEST_F(ServerCacheTest, LocalDocumentsAreTemporaryWithAFreshId)
{
    const auto first = m_cache.CreateServerObject<Item>();
    const auto second = m_cache.CreateServerObject<Item>();
    ASSERT_TRUE(first->objectID);
    EXPECT_TRUE(first->isTempObject);
    EXPECT_EQ(first->objectType, "test_item");
    EXPECT_NE(first->objectID, second->objectID);
    EXPECT_EQ(m_cache.GetObject(*first->objectID)->objectData, first);
    EXPECT_TRUE(first->objectID->ends_with(std::to_string(START_MS)));
}
