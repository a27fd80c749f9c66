#include "backend/Dynamic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backend/DynamicPrinting.h"

namespace {

using Kind = Dynamic::Kind;

std::vector<std::string> KeysOf(const Dynamic::Table& table)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : table) {
        keys.emplace_back(key);
    }
    return keys;
}

TEST(DynamicTest, ConstructorsPickTheDeclaredWidth)
{
    const struct {
        Dynamic value;
        Kind kind;
    } cases[] = {
        {Dynamic(), Kind::Null},
        {Dynamic(nullptr), Kind::Null},
        {Dynamic(true), Kind::Bool},
        {Dynamic(std::int8_t{-1}), Kind::Int32},
        {Dynamic(std::uint16_t{65535}), Kind::Int32},
        {Dynamic(7), Kind::Int32},
        {Dynamic(std::uint32_t{4000000000u}), Kind::Int64},
        {Dynamic(std::int64_t{7}), Kind::Int64},
        {Dynamic(std::size_t{7}), Kind::Int64},
        {Dynamic(1.5f), Kind::Float},
        {Dynamic(1.5), Kind::Double},
        {Dynamic("text"), Kind::String},
        {Dynamic(std::string("text")), Kind::String},
        {Dynamic(std::string_view("text")), Kind::String},
        {Dynamic::MakeTable(), Kind::Table},
        {Dynamic::MakeList(), Kind::List},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.GetKind(), c.kind) << ::testing::PrintToString(c.value);
    }
    EXPECT_EQ(Dynamic(std::uint32_t{4000000000u}).AsInt64(), 4000000000);
}

TEST(DynamicTest, TypedReadsConvertOnlyWithoutLoss)
{
    const Dynamic big(std::int64_t{1} << 40);
    const Dynamic small(std::int64_t{-5});
    EXPECT_EQ(Dynamic(42).AsInt32(-1), 42);
    EXPECT_EQ(small.AsInt32(-1), -5);
    EXPECT_EQ(big.AsInt32(-1), -1);
    EXPECT_EQ(Dynamic(2.0f).AsInt32(-1), -1);
    EXPECT_EQ(Dynamic("42").AsInt32(-1), -1);
    EXPECT_EQ(Dynamic(42).AsInt64(-1), 42);
    EXPECT_EQ(big.AsInt64(-1), std::int64_t{1} << 40);
    EXPECT_EQ(Dynamic(1.5).AsInt64(-1), -1);

    EXPECT_EQ(Dynamic(1.5f).AsFloat(-1), 1.5f);
    EXPECT_EQ(Dynamic(3).AsFloat(-1), 3.0f);
    EXPECT_EQ(Dynamic(0.1).AsFloat(-1), 0.1f);
    EXPECT_EQ(Dynamic(true).AsFloat(-1), -1.0f);
    EXPECT_EQ(Dynamic(0.1f).AsDouble(-1), static_cast<double>(0.1f));
    EXPECT_EQ(big.AsDouble(-1), 1099511627776.0);
    EXPECT_EQ(Dynamic().AsDouble(-1), -1.0);

    EXPECT_TRUE(Dynamic(true).AsBool(false));
    EXPECT_TRUE(Dynamic(1).AsBool(true));
    EXPECT_FALSE(Dynamic(1).AsBool(false));
    EXPECT_EQ(Dynamic("abc").AsString("def"), "abc");
    EXPECT_EQ(Dynamic(1).AsString("def"), "def");
    EXPECT_EQ(Dynamic(1).AsTable(), nullptr);
    EXPECT_EQ(Dynamic(1).AsList(), nullptr);
}

TEST(DynamicTest, TableKeepsInsertionOrderAndReplacesInPlace)
{
    Dynamic table;
    table.Set("b", 1);
    table.Set("a", 2);
    table["c"] = 3;
    table.Set("b", "replaced");
    ASSERT_TRUE(table.IsTable());
    EXPECT_EQ(KeysOf(*table.AsTable()), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(table["b"], Dynamic("replaced"));
    EXPECT_EQ(table.Size(), 3u);

    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_EQ(KeysOf(*table.AsTable()), (std::vector<std::string>{"b", "c"}));
    table.Set("a", 4);
    EXPECT_EQ(KeysOf(*table.AsTable()), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(DynamicTest, ReadsOfAbsentMembersInsertNothing)
{
    const Dynamic table = Dynamic::MakeTable();
    EXPECT_EQ(table.Find("x"), nullptr);
    EXPECT_FALSE(table.Contains("x"));
    EXPECT_TRUE(table["x"].IsNull());
    EXPECT_EQ(table.Size(), 0u);

    const Dynamic number(5);
    EXPECT_EQ(number.Find("x"), nullptr);
    EXPECT_TRUE(number["x"].IsNull());
    EXPECT_TRUE(number[0].IsNull());

    Dynamic mutableTable = Dynamic::MakeTable();
    Dynamic& inserted = mutableTable["x"];
    EXPECT_TRUE(inserted.IsNull());
    EXPECT_TRUE(mutableTable.Contains("x"));
}

TEST(DynamicTest, WritesTurnOtherKindsIntoContainers)
{
    Dynamic value(5);
    value.Set("a", 1);
    EXPECT_TRUE(value.IsTable());
    EXPECT_EQ(value.Size(), 1u);
    value.Append(2);
    EXPECT_TRUE(value.IsList());
    EXPECT_EQ(value.Size(), 1u);
    EXPECT_FALSE(value.Remove("a"));
}

TEST(DynamicTest, ListAccess)
{
    Dynamic list = Dynamic::MakeList();
    list.Append(1);
    list.Append("two");
    list.Append(Dynamic::MakeTable()).Set("k", 3);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[0], Dynamic(1));
    EXPECT_EQ(list[1], Dynamic("two"));
    EXPECT_EQ(list[2]["k"], Dynamic(3));
    EXPECT_TRUE(list[3].IsNull());
    EXPECT_TRUE(list[-1].IsNull());
    EXPECT_EQ(list.At(3), nullptr);
    ASSERT_NE(list.At(1), nullptr);
    *list.At(1) = 2.5;
    EXPECT_EQ(list[std::size_t{1}], Dynamic(2.5));
}

TEST(DynamicTest, EqualityComparesKindsAndTablesAsMaps)
{
    Dynamic ab;
    ab.Set("a", 1);
    ab.Set("b", Dynamic::MakeList());
    Dynamic ba;
    ba.Set("b", Dynamic::MakeList());
    ba.Set("a", 1);
    EXPECT_EQ(ab, ba);

    Dynamic other = ab;
    other.Set("a", std::int64_t{1});
    EXPECT_NE(ab, other);
    other.Set("a", 1);
    EXPECT_EQ(ab, other);
    other.Set("c", nullptr);
    EXPECT_NE(ab, other);

    EXPECT_NE(Dynamic(1), Dynamic(1.0f));
    EXPECT_NE(Dynamic(1.0f), Dynamic(1.0));
    EXPECT_NE(Dynamic(), Dynamic(false));
    EXPECT_EQ(Dynamic("x"), Dynamic(std::string("x")));
    Dynamic list12 = Dynamic::MakeList();
    list12.Append(1);
    list12.Append(2);
    Dynamic list21 = Dynamic::MakeList();
    list21.Append(2);
    list21.Append(1);
    EXPECT_NE(list12, list21);
}

TEST(DynamicTest, CopiesAreDeepAndMovesLeaveNull)
{
    Dynamic original;
    original["inner"].Set("x", "text");
    Dynamic copy = original;
    copy["inner"].Set("x", "changed");
    EXPECT_EQ(original["inner"]["x"], Dynamic("text"));

    Dynamic moved = std::move(copy);
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(moved["inner"]["x"], Dynamic("changed"));

    const Dynamic& alias = moved;
    moved = alias;
    EXPECT_EQ(moved["inner"]["x"], Dynamic("changed"));
}

TEST(DynamicTest, AssigningAChildToItsParentKeepsTheChild)
{
    Dynamic parent;
    parent["child"].Set("leaf", "kept");
    parent = parent["child"];
    EXPECT_EQ(parent["leaf"], Dynamic("kept"));

    Dynamic list = Dynamic::MakeList();
    list.Append("only");
    list = std::move(*list.At(0));
    EXPECT_EQ(list, Dynamic("only"));
}

TEST(DynamicTest, StructuredBindingsVisitMembersInOrder)
{
    Dynamic table;
    table.Set("one", 1);
    table.Set("two", 2);
    int sum = 0;
    std::string keys;
    for (auto& [key, value] : *table.AsTable()) {
        keys += key;
        value = value.AsInt32() * 10;
        sum += value.AsInt32();
    }
    EXPECT_EQ(keys, "onetwo");
    EXPECT_EQ(sum, 30);
}

// Large tables switch to a hash index; a seeded run of random operations is checked against a
// reference map and the expected insertion order.
TEST(DynamicTest, LargeTableIndexAgreesWithAReference)
{
    std::mt19937 random(12345);
    Dynamic::Table table;
    std::map<std::string, int> reference;
    std::vector<std::string> order;
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "key" + std::to_string(random() % 300);
        const int action = static_cast<int>(random() % 10);
        if (action < 6) {
            const int value = static_cast<int>(random() % 1000);
            table.Set(key, value);
            if (reference.emplace(key, value).second) {
                order.push_back(key);
            } else {
                reference[key] = value;
            }
        } else if (action < 8) {
            const bool removed = table.Remove(key);
            EXPECT_EQ(removed, reference.erase(key) == 1);
            if (removed) {
                order.erase(std::find(order.begin(), order.end(), key));
            }
        } else {
            const Dynamic* found = table.Find(key);
            const auto it = reference.find(key);
            ASSERT_EQ(found != nullptr, it != reference.end()) << key;
            if (found) {
                EXPECT_EQ(found->AsInt32(), it->second);
            }
        }
    }
    EXPECT_EQ(KeysOf(table), order);
    Dynamic::Table copy = table;
    for (const auto& [key, value] : reference) {
        ASSERT_NE(copy.Find(key), nullptr) << key;
        EXPECT_EQ(copy.Find(key)->AsInt32(), value);
    }
    EXPECT_EQ(copy, table);
}

}
