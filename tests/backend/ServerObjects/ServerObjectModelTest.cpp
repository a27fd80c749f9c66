#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "backend/ServerObjects/TestRecords.h"

using namespace QVServer::Server;
using namespace TestRecords;

namespace {

std::shared_ptr<Record> Parse(std::string_view json, bool initEmptyArrays = false)
{
    auto record = std::make_shared<Record>();
    record->ParseResponseInternal(Table(json), initEmptyArrays);
    return record;
}

class ServerObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
};

}

TEST_F(ServerObjectModelTest, ScalarConversionsFollowTheTable)
{
    struct Case {
        const char* json;
        std::int32_t count;
        std::int64_t big;
        float ratio;
        const char* label;
    };
    const Case cases[] = {
        {R"({"count": "15"})", 15, 0, 0.5f, "default"},
        {R"({"count": " -4 "})", -4, 0, 0.5f, "default"},
        {R"({"count": 2.5})", 2, 0, 0.5f, "default"},
        {R"({"count": 3.5})", 4, 0, 0.5f, "default"},
        {R"({"count": 5000000000})", 3, 0, 0.5f, "default"},
        {R"({"count": true})", 3, 0, 0.5f, "default"},
        {R"({"count": "twelve"})", 3, 0, 0.5f, "default"},
        {R"({"count": null})", 3, 0, 0.5f, "default"},
        {R"({"count": [1]})", 3, 0, 0.5f, "default"},
        {R"({"big": 12})", 3, 12, 0.5f, "default"},
        {R"({"big": "9000000000"})", 3, 9000000000, 0.5f, "default"},
        {R"({"big": 6.5})", 3, 6, 0.5f, "default"},
        {R"({"ratio": 2})", 3, 0, 2.0f, "default"},
        {R"({"ratio": "0.25"})", 3, 0, 0.25f, "default"},
        {R"({"ratio": "1e40"})", 3, 0, 0.5f, "default"},
        {R"({"label": 12})", 3, 0, 0.5f, "12"},
        {R"({"label": 2.5})", 3, 0, 0.5f, "2.5"},
        {R"({"label": 9000000000})", 3, 0, 0.5f, "9000000000"},
        {R"({"label": {"a": 1}})", 3, 0, 0.5f, "default"},
        {R"({"label": false})", 3, 0, 0.5f, "default"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        const auto record = Parse(test.json);
        EXPECT_EQ(record->count, test.count);
        EXPECT_EQ(record->big, test.big);
        EXPECT_FLOAT_EQ(record->ratio, test.ratio);
        EXPECT_EQ(record->label, test.label);
    }
}

TEST_F(ServerObjectModelTest, AFieldThatFailsToConvertCostsOnlyThatField)
{
    const auto record = Parse(R"({"count": 5000000000, "name": "kept", "big": "nope", "flag": true,
                                  "by_key": {"k": {"a": 1}, "bad": 5}})");
    EXPECT_EQ(record->count, 3);
    EXPECT_EQ(record->big, 0);
    EXPECT_EQ(record->name, "kept");
    EXPECT_TRUE(record->flag);
}

TEST_F(ServerObjectModelTest, TheFirstRegistrationOfAKeyStaysAndNestedClassesAreMappedEarly)
{
    auto record = std::make_shared<Record>();
    const ClassMappings& mappings = record->Mappings();
    ASSERT_NE(mappings.Find("count"), nullptr);
    std::size_t counts = 0;
    for (const MapObject& entry : mappings.Entries()) {
        counts += entry.serverKey == "count" ? 1 : 0;
    }
    EXPECT_EQ(counts, 1u);
    EXPECT_EQ(Parse(R"({"count": 8})")->countAgain, 0);
    // The document keys come first, in their order.
    EXPECT_EQ(mappings.Entries()[0].serverKey, "object_id");
    EXPECT_EQ(mappings.Entries()[4].serverKey, "updated_on");
    // Mapping the block field registered the block class before any block was used.
    EXPECT_NE(ServerObjectMappings::GetKeys(typeid(Block)), nullptr);
    // A second record of the class does not register again.
    EXPECT_EQ(&std::make_shared<Record>()->Mappings(), &mappings);
}

TEST_F(ServerObjectModelTest, NestedBlocksFilledInPartKeepTheirOtherValues)
{
    auto record = Parse(R"({"block": {"a": 1, "b": "y"}})");
    ASSERT_TRUE(record->block);
    const std::shared_ptr<Block> first = record->block;
    EXPECT_EQ(record->block->a, 1);
    EXPECT_EQ(record->block->b, "y");
    EXPECT_FLOAT_EQ(record->block->c, 1.5f);
    EXPECT_EQ(record->block->d, 9);
    EXPECT_TRUE(record->block->e);
    record->ParseResponseInternal(Table(R"({"block": {"d": 2}})"), false);
    EXPECT_EQ(record->block, first);
    EXPECT_EQ(record->block->a, 1);
    EXPECT_EQ(record->block->d, 2);
    // A value that is no table fills a default block.
    EXPECT_EQ(Parse(R"({"block": 5})")->block->a, 7);
}

TEST_F(ServerObjectModelTest, ArraysFollowTheEmptyAndNullRules)
{
    EXPECT_EQ(Parse(R"({"numbers": []})")->numbers, std::vector<std::int32_t>{1});
    EXPECT_TRUE(Parse(R"({"numbers": []})", true)->numbers.empty());
    EXPECT_EQ(Parse(R"({"numbers": "no list"})")->numbers, std::vector<std::int32_t>{1});
    EXPECT_EQ(Parse(R"({"numbers": [4, "5", 6.5, true, null]})")->numbers, (std::vector<std::int32_t>{4, 5, 6, 0, 0}));
    EXPECT_EQ(Parse(R"({"grid": [[1, 2], [], [3]]})")->grid, (std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}));
    EXPECT_FALSE(Parse(R"({"tags": []})")->tags.has_value());
    EXPECT_EQ(*Parse(R"({"tags": ["a", 1]})")->tags, (std::vector<std::string>{"a", "1"}));

    const auto withNull = Parse(R"({"items": [{"a": 2}, null, {"b": "z"}]})");
    ASSERT_EQ(withNull->items.size(), 3u);
    EXPECT_EQ(withNull->items[0]->a, 2);
    ASSERT_TRUE(withNull->items[1]) << "a null element becomes a default record";
    EXPECT_EQ(withNull->items[1]->a, 7);
    EXPECT_EQ(withNull->items[2]->b, "z");
}

TEST_F(ServerObjectModelTest, DictionariesUpdateRecordsInPlace)
{
    auto record = Parse(R"({"by_key": {"k": {"a": 1}}, "nested_dict": {"x": {"p": 1, "q": "2"}}})");
    ASSERT_EQ(record->byKey.size(), 1u);
    const std::shared_ptr<Block> first = *record->byKey.Find("k");
    record->ParseResponseInternal(Table(R"({"by_key": {"k": {"b": "w"}, "m": {}}, "nested_dict": {"x": {"r": 3}}})"),
                                  false);
    ASSERT_EQ(record->byKey.size(), 2u);
    EXPECT_EQ(*record->byKey.Find("k"), first);
    EXPECT_EQ(first->a, 1);
    EXPECT_EQ(first->b, "w");
    const ServerDictionary<std::int32_t>* inner = record->nestedDict.Find("x");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->size(), 3u);
    EXPECT_EQ(*inner->Find("q"), 2);
}

TEST_F(ServerObjectModelTest, TablesGivePlaceholdersForNullFieldsAndFilterUploadableKeys)
{
    auto record = std::make_shared<Record>();
    const DynamicTable table = record->GenerateHashTable(false);
    ASSERT_NE(table.Find("block"), nullptr);
    EXPECT_TRUE(table.Find("block")->IsTable());
    EXPECT_EQ(table.Find("block")->Size(), 0u);
    ASSERT_NE(table.Find("tags"), nullptr);
    EXPECT_TRUE(table.Find("tags")->IsNull());
    EXPECT_TRUE(table.Find("name")->IsNull());
    EXPECT_TRUE(table.Find("big")->IsInt64());

    ConsentRecord consent;
    consent.ParseResponseInternal(Table(R"({"consents": [{"consent_id": "c", "status": "consented",
                                                           "device_time": 5, "note": "n"}]})"),
                                  false);
    EXPECT_TRUE(consent.GenerateHashTable(true).Empty()) << "the consents key itself is not uploadable";
    const DynamicTable element = consent.consents[0]->GenerateHashTable(true);
    EXPECT_EQ(element.Size(), 3u);
    EXPECT_EQ(element.Find("consent_id")->AsString(), "c");
    EXPECT_FALSE(element.Contains("note"));
}

TEST_F(ServerObjectModelTest, CloneCopiesThroughTheTableAndKeepsEmptyArrays)
{
    auto source = Parse(R"({"object_id": "r1", "count": 11, "numbers": [], "items": [{"a": 4}],
                            "by_key": {"k": {"a": 2}}, "raw": {"deep": [1]}, "any": "free"})",
                        true);
    Record copy;
    copy.Clone(*source);
    EXPECT_EQ(copy.objectID, "r1");
    EXPECT_EQ(copy.count, 11);
    EXPECT_TRUE(copy.numbers.empty());
    ASSERT_EQ(copy.items.size(), 1u);
    EXPECT_NE(copy.items[0], source->items[0]);
    EXPECT_EQ(copy.items[0]->a, 4);
    EXPECT_EQ(copy.raw, source->raw);
    EXPECT_EQ(copy.any.AsString(), "free");
    EXPECT_FALSE(copy.IsPopulated());
}

TEST_F(ServerObjectModelTest, DocumentsAreNewerOnlyByAGreaterUpdateTime)
{
    Record five;
    five.updatedOn = 5;
    Record four;
    four.updatedOn = 4;
    Record alsoFive;
    alsoFive.updatedOn = 5;
    Block block;
    EXPECT_TRUE(five.IsNewer(&four));
    EXPECT_FALSE(five.IsNewer(&alsoFive));
    EXPECT_FALSE(four.IsNewer(&five));
    EXPECT_TRUE(five.IsNewer(nullptr));
    EXPECT_TRUE(five.IsNewer(&block));
}

TEST_F(ServerObjectModelTest, ParseResponseDefersAllButTheDocumentKeys)
{
    auto record = std::make_shared<Record>();
    record->ParseResponse(std::make_shared<const DynamicTable>(Table(R"({"object_id": "p", "updated_on": 77,
                                                                          "count": 9})")),
                          false);
    EXPECT_EQ(record->objectID, "p");
    EXPECT_EQ(record->updatedOn, 77);
    EXPECT_EQ(record->count, 3);
    EXPECT_FALSE(record->IsPopulated());
    record->Populate();
    EXPECT_TRUE(record->IsPopulated());
    EXPECT_EQ(record->count, 9);
}

TEST_F(ServerObjectModelTest, TheFactoryKeepsTheFirstClassPerNameAndMatchesExactClasses)
{
    ServerObjectFactory::RegisterType<Item>("test_record");
    EXPECT_NE(std::dynamic_pointer_cast<Record>(ServerObjectFactory::CreateInstance("test_record")), nullptr);
    EXPECT_EQ(ServerObjectFactory::CreateInstance("test_unknown"), nullptr);
    EXPECT_EQ(ServerObjectFactory::CreateInstance(""), nullptr);
    EXPECT_EQ(ServerObjectFactory::GetObjectType<Record>(), "test_record");
    EXPECT_EQ(ServerObjectFactory::GetObjectType<DerivedRecord>(), "test_derived");
    EXPECT_EQ(ServerObjectFactory::GetObjectType<Item>(), "test_item");
    EXPECT_EQ(ServerObjectFactory::GetObjectType<Block>(), std::nullopt);

    Item local;
    local.Initialise("local-1");
    EXPECT_EQ(local.objectID, "local-1");
    EXPECT_TRUE(local.isTempObject);
    EXPECT_EQ(local.objectType, "test_item");
}

TEST_F(ServerObjectModelTest, TheBinaryFormKeepsEveryFieldAndSkipsWhatItDoesNotKnow)
{
    auto source = Parse(R"({"object_id": "r1", "object_type": "test_record", "updated_on": 123456789012,
                            "count": -2, "big": 9000000000, "ratio": 0.125, "flag": true, "name": "n",
                            "label": "l", "block": {"a": 5}, "numbers": [3, 4], "tags": ["t"],
                            "grid": [[1], []], "items": [{"b": "q"}], "by_key": {"k": {"c": 2.5}},
                            "nested_dict": {"o": {"i": 1}}, "raw": {"r": [true, null]}, "any": [1, "two"]})",
                        true);
    source->isTempObject = true;
    ObjectWriter out;
    source->WriteBinaryBody(out);

    Record read;
    ObjectReader in(out.Bytes());
    read.ReadBinaryBody(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(read.IsPopulated());
    EXPECT_TRUE(read.isTempObject);
    EXPECT_EQ(read.GenerateHashTable(false), source->GenerateHashTable(false));

    // A body written by a class with a field this class lacks, and one of another kind.
    ObjectWriter foreign;
    foreign.WriteByte(0);
    foreign.WriteCount(2);
    foreign.WriteRawText("gone");
    foreign.WriteDynamic(Dynamic(DynamicList{Dynamic(1), Dynamic("x")}));
    foreign.WriteRawText("count");
    foreign.WriteString("not an int");
    Record tolerant;
    ObjectReader foreignIn(foreign.Bytes());
    tolerant.ReadBinaryBody(foreignIn);
    EXPECT_EQ(tolerant.count, 3);
    EXPECT_EQ(foreignIn.Remaining(), 0u);
}
