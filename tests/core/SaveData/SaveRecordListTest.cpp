/*
 * Converts lists of records and of plain values to the holder's JSON text and back without a
 * manager or store. A record type takes part by offering ToSaveTable and FromSaveTable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData/ListSaveHolder.h"

namespace
{

using QVCore::SaveData::ListSaveHolder;

// A record of the kind saved lists hold: an id and a count.
struct Item
{
    std::string clientID;
    std::int32_t count = 0;

    Dynamic::Table ToSaveTable() const
    {
        Dynamic::Table table;
        table.Set("clientID", Dynamic(clientID));
        table.Set("count", Dynamic(count));
        return table;
    }
    // Fields absent from the table keep their initial values, so a partial record still loads.
    static Item FromSaveTable(const Dynamic::Table& table)
    {
        Item item;
        if (const Dynamic* id = table.Find("clientID"))
        {
            item.clientID = std::string(id->AsString());
        }
        if (const Dynamic* count = table.Find("count"))
        {
            item.count = count->AsInt32();
        }
        return item;
    }
    friend bool operator==(const Item&, const Item&) = default;
};

TEST(SaveRecordListTest, RecordsRoundTripAsTablesAndDamagedEntriesReadAsDefaults)
{
    const ListSaveHolder<Item> saved{{{"BODY_1", 2}, {"WHEEL_3", 0}}};
    const std::optional<std::string> json = saved.ToJson();
    ASSERT_TRUE(json);
    // The exact text fixes the field names and their order.
    EXPECT_EQ(*json, R"({"savedList":[{"clientID":"BODY_1", "count":2}, {"clientID":"WHEEL_3", "count":0}]})");
    EXPECT_EQ(ListSaveHolder<Item>::FromJson(*json)->savedList, saved.savedList);

    // Elements that are no tables become default records and keep their positions, so 7,
    // {"clientID":"X"} and "text" give three items, the middle one with count 0.
    const auto damaged = ListSaveHolder<Item>::FromJson(R"({"savedList":[7,{"clientID":"X"},"text"]})");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->savedList, (std::vector<Item>{{}, {"X", 0}, {}}));
}

TEST(SaveRecordListTest, ListsOfPlainValuesKeepTheirStoredForm)
{
    const ListSaveHolder<std::string> texts{{"a", "b"}};
    const ListSaveHolder<std::int32_t> numbers{{1, -2}};
    EXPECT_EQ(*texts.ToJson(), R"({"savedList":["a", "b"]})");
    EXPECT_EQ(*numbers.ToJson(), R"({"savedList":[1, -2]})");
}

}
