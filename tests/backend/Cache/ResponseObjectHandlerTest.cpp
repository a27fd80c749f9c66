#include <gtest/gtest.h>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Server/ServerEvents.h"
#include "backend/ServerObjects/TestRecords.h"
#include "support/TestApp.h"

using namespace QVServer::Server;
using namespace TestRecords;

namespace {

class ResponseObjectHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { Register(); }

    TestSupport::TestApp m_app;
    ServerCache m_cache;
};

}

TEST_F(ResponseObjectHandlerTest, ABareSettingsTableBecomesOneHelperOfTypeGame)
{
    ResponseObjectHandler handler(Table(R"({"settings": {"version": 4}})"), &m_cache);
    EXPECT_EQ(handler.GetNumHits(), 0);
    const auto settings = handler.GetHelperObject("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->objectType, "game");
    EXPECT_EQ(settings->objectID, "settings");
    EXPECT_EQ(m_cache.GetObject("settings")->objectData, settings);
}

TEST_F(ResponseObjectHandlerTest, HitsFollowTheOrderOnly)
{
    ResponseObjectHandler withoutOrder(Table(R"({"hits": {"a": {"object_type": "test_item"}}})"), &m_cache);
    EXPECT_EQ(withoutOrder.GetNumHits(), 0);
    EXPECT_FALSE(withoutOrder.GetHit("a"));

    ResponseObjectHandler handler(Table(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a", "amount": 2},
                                                     "u": {"object_type": "not_registered"}},
                                            "order": ["a", "missing", "u", 5]})"),
                                  &m_cache);
    EXPECT_EQ(handler.GetNumHits(), 4);
    EXPECT_EQ(handler.GetNumHitIDs(), 1);
    ASSERT_TRUE(handler.GetHitFromIndex(0));
    EXPECT_EQ(handler.GetHit<Item>("a")->amount, 2);
    EXPECT_FALSE(handler.GetHitFromIndex(1));
    EXPECT_FALSE(handler.GetHitFromIndex(2)) << "an unregistered type makes no record";
    EXPECT_FALSE(handler.GetHitFromIndex(3));
    EXPECT_FALSE(handler.GetHitFromIndex(4));
    EXPECT_FALSE(handler.GetHitFromIndex(-1));
    EXPECT_EQ(handler.GetObjectId(), "a");
    EXPECT_FALSE(m_cache.GetObject("u"));
}

TEST_F(ResponseObjectHandlerTest, TypedReadsReturnNullForOtherClasses)
{
    ResponseObjectHandler handler(Table(R"({"hits": {"d": {"object_type": "test_derived", "extra": "e"}},
                                            "order": ["d"],
                                            "helper_objects": {"i1": {"object_type": "test_item"},
                                                               "r1": {"object_type": "test_record"},
                                                               "d2": {"object_type": "test_derived"},
                                                               "skip": 7}})"),
                                  &m_cache);
    EXPECT_TRUE(handler.GetHit<Record>("d")) << "a derived class counts";
    EXPECT_EQ(handler.GetHit<DerivedRecord>("d")->extra, "e");
    EXPECT_FALSE(handler.GetHit<Item>("d"));
    EXPECT_FALSE(handler.GetHelperObject("skip"));
    EXPECT_EQ(handler.GetHelperObject<Record>()->objectType, "test_record");
    EXPECT_EQ(handler.GetHelperObjects<Record>().size(), 2u);
    const auto exact = handler.GetHelperObjectsDictionary<Record>();
    EXPECT_EQ(exact.size(), 1u);
    EXPECT_TRUE(exact.Contains("r1"));
    // Helper records the cache dropped are skipped by the class reads, but GetHelperObject falls back.
    m_cache.RemoveObject("i1");
    EXPECT_FALSE(handler.GetHelperObject<Item>());
    EXPECT_TRUE(handler.GetHelperObject("i1"));
}

TEST_F(ResponseObjectHandlerTest, ExtraDataWinsTheCreationKeyAndIsRaised)
{
    std::vector<std::string> raised;
    const Platform::EventConnection connection = ServerEvents::ExtraData.Connect(
        [&](const DynamicTable& extra) { raised.emplace_back(extra.Find("segment")->AsString()); });
    ResponseObjectHandler handler(Table(R"({"hits": {}, "order": [], "creation_key": "top",
                                            "extra_data": {"creation_key": "inner", "segment": "s"}})"),
                                  &m_cache);
    EXPECT_EQ(handler.GetCreationKey(), "inner");
    EXPECT_EQ(raised, std::vector<std::string>{"s"});
    EXPECT_EQ(handler.ToString().find("inner"), std::string::npos) << "the creation key is a secret";
}

TEST_F(ResponseObjectHandlerTest, TheNewestCachedCopyWinsAndTheFallbackCoversDroppedRecords)
{
    ResponseObjectHandler first(Table(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a",
                                                         "updated_on": 1, "amount": 1}}, "order": ["a"]})"),
                                &m_cache);
    ResponseObjectHandler second(Table(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a",
                                                          "updated_on": 2, "amount": 2}}, "order": ["a"]})"),
                                 &m_cache);
    EXPECT_EQ(first.GetHit<Item>("a")->amount, 2) << "the cache holds the newer copy";
    m_cache.RemoveObject("a");
    EXPECT_EQ(first.GetHit<Item>("a")->amount, 1) << "the fallback is the entry the handler was made with";
    EXPECT_EQ(second.GetHit<Item>("a")->amount, 2);
}

TEST_F(ResponseObjectHandlerTest, TheTableFormRoundTrips)
{
    ResponseObjectHandler handler(Table(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a"}},
                                            "order": ["a", "gone"], "creation_key": "k",
                                            "helper_objects": {"h": {"object_type": "test_item"}}})"),
                                  &m_cache);
    const DynamicTable table = handler.GenerateHashTable();
    EXPECT_TRUE(m_cache.GetObject("a")->objectData->ShouldWriteToDisk());
    ResponseObjectHandler loaded(&m_cache);
    loaded.LoadFromHashtable(table);
    EXPECT_EQ(loaded.GetCreationTime(), handler.GetCreationTime());
    EXPECT_EQ(loaded.GetCreationKey(), "k");
    EXPECT_EQ(loaded.GetOrder(), handler.GetOrder());
    EXPECT_TRUE(loaded.GetHit("a"));
    EXPECT_TRUE(loaded.GetHelperObject("h"));

    DynamicTable narrow = Table(R"({"creation_time": 5, "order": ["x", 3], "hit_ids": ["x"]})");
    ResponseObjectHandler fromInt(&m_cache);
    fromInt.LoadFromHashtable(narrow);
    EXPECT_EQ(fromInt.GetCreationTime(), 5);
    ASSERT_EQ(fromInt.GetOrder().size(), 2u);
    EXPECT_FALSE(fromInt.GetOrder()[1].has_value());
}

TEST_F(ResponseObjectHandlerTest, ASearchPutsStoredRecordsInFrontOfTheOrder)
{
    m_cache.SetObject("s1", [] {
        auto item = std::make_shared<Item>();
        item->objectID = "s1";
        item->kind = "gem";
        return item;
    }());
    m_cache.SetObject("s2", [] {
        auto item = std::make_shared<Item>();
        item->objectID = "s2";
        item->kind = "gem";
        return item;
    }());
    ResponseObjectHandler handler(Table(R"({"hits": {"a": {"object_type": "test_item", "object_id": "a",
                                                         "kind": "gem"}}, "order": ["a"]})"),
                                  &m_cache);
    CacheSearchCriteria criteria = CacheSearchCriteria::Of<Item>();
    criteria.fieldData.Set("kind", "gem");
    handler.SearchCache(criteria, std::nullopt);
    const std::vector<std::optional<std::string>> expected = {"s2", "s1", "a"};
    EXPECT_EQ(handler.GetOrder(), expected);
    EXPECT_EQ(handler.GetNumHitIDs(), 3);
}
