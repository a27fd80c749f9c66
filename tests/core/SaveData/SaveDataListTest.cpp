/*
 * Keeps lists and dictionaries as JSON text under one declared key, with the sub-key telling
 * entries apart, and checks both directions of that conversion. Some tests write containers, save,
 * restart on the same directory and compare, so their reads come from the file and not from
 * memory. Others plant hand-written text with SetString and read it through GetList or
 * GetDictionary, which shows what malformed text turns into. Containers and strings share the same
 * stored values, so StoredText can show the exact text a container produced.
 */
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"

#include "SaveDataFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace QVCore::SaveData;
using SaveDataTest::SaveDataFixture;

// Lists and maps are kept as text, so any key that holds text will do.
constexpr std::string_view KEY = BucketAnalyticsProviderLocalStorage::ITEM_JSON;

class SaveDataListTest : public SaveDataFixture
{
protected:
    // Delegate() is called during construction here, so an override in a class derived from this
    // one would not be reached and the manager would still get null.
    SaveDataListTest() { Initialise(); }

    std::string StoredText(std::string_view subKey)
    {
        // A missing entry gives the empty default, while a stored null comes back as nullopt and
        // is shown as "<null>", which keeps the two apart in a failure message.
        return Manager().GetString(KEY, subKey, "").value_or("<null>");
    }
};

TEST_F(SaveDataListTest, ListsOfEachElementTypeSurviveARestart)
{
    // The texts cover the empty string, two- and four-byte UTF-8 sequences, and the quote and
    // backslash that JSON has to escape.
    const std::vector<std::string> texts = {"", "a", "Gr\xc3\xbc\xc3\x9f", "quote \" and \\ backslash", "\xF0\x9F\x9A\x9A"};
    const std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so the test
    // fails if 64-bit elements pass through floating point.
    const std::vector<std::int64_t> longs = {9007199254740993, std::numeric_limits<std::int64_t>::min(), 5};
    const std::vector<float> floats = {0.1f, -2.5f, 3.0f, std::numeric_limits<float>::max()};
    Manager().SetList(KEY, "texts", texts);
    Manager().SetList(KEY, "ints", ints);
    Manager().SetList(KEY, "longs", longs);
    Manager().SetList(KEY, "floats", floats);
    Manager().SetList(KEY, "empty", std::vector<std::string>());

    SaveAndRestart();

    EXPECT_EQ(Manager().GetList<std::string>(KEY, "texts"), texts);
    EXPECT_EQ(Manager().GetList<std::int32_t>(KEY, "ints"), ints);
    EXPECT_EQ(Manager().GetList<std::int64_t>(KEY, "longs"), longs);
    EXPECT_EQ(Manager().GetList<float>(KEY, "floats"), floats);
    // A stored empty list and a sub-key that was never written read the same; GetList has no way
    // to tell the caller which it was.
    EXPECT_TRUE(Manager().GetList<std::string>(KEY, "empty").empty());
    EXPECT_TRUE(Manager().GetList<std::string>(KEY, "never set").empty());
}

TEST_F(SaveDataListTest, ListIsStoredAsTheTextOfItsHolder)
{
    Manager().SetList<std::string>(KEY, "texts", {"a", "b"});
    Manager().SetList<std::int32_t>(KEY, "ints", {1, 2});
    Manager().SetList<std::string>(KEY, "empty", {});
    // The comparison covers the spacing too, so a change in the writer's format shows here even
    // when lists would still read back.
    EXPECT_EQ(StoredText("texts"), R"({"savedList":["a", "b"]})");
    EXPECT_EQ(StoredText("ints"), R"({"savedList":[1, 2]})");
    EXPECT_EQ(StoredText("empty"), R"({"savedList":[]})");
}

TEST_F(SaveDataListTest, StoredTextThatIsNoHolderReadsAsAnEmptyOrDefaultedList)
{
    struct Case
    {
        const char* text;
        std::vector<std::int32_t> expected;
    };
    // Text that cannot be parsed, has another root or lacks a "savedList" array gives an empty
    // list, with no error raised.
    const Case cases[] = {
        {"", {}},
        {"not json", {}},
        {"[1, 2]", {}},
        {R"({"other":[1]})", {}},
        {R"({"savedList":5})", {}},
        // Elements of another kind keep their places with the default value.
        {R"({"savedList":[1, "x", 3, null]})", {1, 0, 3, 0}},
    };
    for (const Case& c : cases)
    {
        Manager().SetString(KEY, "", c.text);
        EXPECT_EQ(Manager().GetList<std::int32_t>(KEY), c.expected) << c.text;
    }
    // A stored null takes the same path as unusable text and gives an empty list.
    Manager().SetString(KEY, "", std::nullopt);
    EXPECT_TRUE(Manager().GetList<std::int32_t>(KEY).empty());
}

TEST_F(SaveDataListTest, NonFiniteListElementsAreStoredAsZero)
{
    Manager().SetList<float>(KEY, "", {std::numeric_limits<float>::infinity(), 1.5f,
                                       std::numeric_limits<float>::quiet_NaN()});
    // JSON has no notation for infinity or NaN. This plain value beside the list shows that the
    // saved text still parses after the restart.
    Manager().SetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, "", 2);
    SaveAndRestart();
    EXPECT_EQ(Manager().GetList<float>(KEY), (std::vector<float>{0.0f, 1.5f, 0.0f}));
    EXPECT_EQ(Manager().GetInt(BucketAnalyticsProviderLocalStorage::ITEM_COUNT, "", 0), 2);
}

TEST_F(SaveDataListTest, DictionariesSurviveARestart)
{
    const std::map<std::string, std::int32_t> counts = {{"engine", 3}, {"fuel", 0}, {"\xc3\xbc", -7}};
    const std::map<std::int32_t, std::string> names = {{-1, "minus"}, {0, ""}, {2, "two"}};
    const std::map<std::string, float> progress = {{"body_01", 12.5f}, {"body_02", 100.0f}};
    const std::map<std::int64_t, std::int64_t> wide = {{9007199254740993, std::numeric_limits<std::int64_t>::max()}};
    Manager().SetDictionary(KEY, "counts", counts);
    Manager().SetDictionary(KEY, "names", names);
    Manager().SetDictionary(KEY, "progress", progress);
    Manager().SetDictionary(KEY, "wide", wide);

    SaveAndRestart();

    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Manager().GetDictionary<std::string, std::int32_t>(KEY, "counts")), counts);
    EXPECT_EQ((Manager().GetDictionary<std::int32_t, std::string>(KEY, "names")), names);
    EXPECT_EQ((Manager().GetDictionary<std::string, float>(KEY, "progress")), progress);
    EXPECT_EQ((Manager().GetDictionary<std::int64_t, std::int64_t>(KEY, "wide")), wide);
    EXPECT_TRUE((Manager().GetDictionary<std::string, std::string>(KEY, "never set")).empty());
}

TEST_F(SaveDataListTest, DictionaryIsStoredAsKeyAndValueLists)
{
    Manager().SetDictionary<std::string, std::int32_t>(KEY, "", {{"a", 1}, {"b", 2}});
    // Entries become two parallel lists matched by position, in the key order of std::map.
    EXPECT_EQ(StoredText(""), R"({"key":["a", "b"], "value":[1, 2]})");
}

TEST_F(SaveDataListTest, DictionaryTextsOfOtherShapes)
{
    using Map = std::map<std::string, std::int32_t>;
    struct Case
    {
        const char* text;
        Map expected;
    };
    // The key list decides which entries exist: a key without a value gets 0, a surplus value is
    // dropped, and for a repeated key the later value wins, so "a", "a" with 1, 2 gives a = 2.
    const Case cases[] = {
        {"not json", {}},
        {R"({"key":["a"]})", {{"a", 0}}},
        {R"({"key":["a", "b"], "value":[1]})", {{"a", 1}, {"b", 0}}},
        {R"({"key":["a"], "value":[1, 2]})", {{"a", 1}}},
        {R"({"key":["a", "a"], "value":[1, 2]})", {{"a", 2}}},
        {R"({"value":[1]})", {}},
    };
    for (const Case& c : cases)
    {
        Manager().SetString(KEY, "", c.text);
        EXPECT_EQ((Manager().GetDictionary<std::string, std::int32_t>(KEY)), c.expected) << c.text;
    }
}

}
