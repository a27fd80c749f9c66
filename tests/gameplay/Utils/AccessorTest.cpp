/*
 * Checks how an accessor turns an index into a list item, how its list is edited and where its
 * index is saved, then how 64-bit numbers and flags pass through the preference store. The two
 * accessors are shared instances reached through Instance(), so a test sets the list and flags it
 * depends on before it reads items. The save test compares what the accessor returns with what the
 * store or the buckets hold.
 */
#include "gameplay/Utils/Accessor.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "gameplay/GameplayRig.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"
#include "gameplay/Utils/PreferenceStoreExtension.h"
#include "platform/storage/PreferenceStore.h"

namespace
{

// Its key and sub key are joined into a single preference store entry, number_index_a.
class NumberAccessor : public QVGameplay::Accessor<int, NumberAccessor>
{
protected:
    std::string SetIndexSaveKey() override { return "number_index"; }
    std::string SetIndexSaveSubKey() override { return "_a"; }
};

// Saves its index in the buckets, where the sub key is passed as an argument of its own and not
// appended to the key.
class BucketNumberAccessor : public QVGameplay::Accessor<int, BucketNumberAccessor>
{
protected:
    std::string SetIndexSaveKey() override { return std::string(QVGameplay::GameplaySaveKeys::PROGRESS_MANAGER_STAGE); }
    std::string SetIndexSaveSubKey() override { return "accessor"; }
    bool UseBuckets() override { return true; }
};

std::vector<int> TenItems()
{
    // Item i is 100 + i, so a result shows which index was read and cannot be mistaken for the
    // default 0.
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 100);
    return items;
}

TEST(AccessorTest, GetLoopsClampsOrFallsBackToADefaultItem)
{
    struct Case
    {
        const char* name;
        bool loop;
        std::int32_t loopLastX;
        bool clamp;
        std::int32_t index;
        int expected;
    };
    constexpr std::int32_t HUGE_INDEX = std::numeric_limits<std::int32_t>::max();
    // When the last X of 10 items loop, an index past the end maps to 10 - X + (index - (10 - X))
    // % X: for X = 4, index 12 gives 6 + 6 % 4 = 8, hence 108. An X of -1 or above 10 loops the
    // whole list, so 12 gives 2, and an X of 0 counts as 1. Clamping acts at the upper end only:
    // -1 without looping yields the default int.
    const Case cases[] = {
        {"inside", true, 4, false, 3, 103},
        {"looping the last four", true, 4, false, 12, 108},
        {"wrapping round", true, -1, false, 12, 102},
        {"negative wraps to the first", true, -1, false, -3, 100},
        {"a huge index in one step", true, 4, false, HUGE_INDEX, 106 + (HUGE_INDEX - 6) % 4},
        {"no items back taken as one", true, 0, false, 12, 109},
        {"more items back than there are", true, 25, false, 12, 102},
        {"clamped to the last", false, -1, true, 12, 109},
        {"neither looped nor clamped", false, -1, false, 12, 0},
        {"negative without looping", false, -1, true, -1, 0},
    };
    TestSupport::TestApp app;
    NumberAccessor& accessor = *NumberAccessor::Instance();
    accessor.SetList(TenItems());
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        accessor.SetLooping(test.loop, test.loopLastX);
        accessor.SetClamp(test.clamp);
        EXPECT_EQ(accessor.Get(test.index), test.expected);
    }
    // With no items there is nothing to take a remainder by, so even a looping accessor must fall
    // back to the default.
    accessor.SetList({});
    accessor.SetLooping(true, 4);
    EXPECT_EQ(accessor.Get(3), 0);
    EXPECT_EQ(accessor.GetRandom(), 0);
}

TEST(AccessorTest, ListEditsKeepOrderAndRemoveFirstOccurrences)
{
    TestSupport::TestApp app;
    NumberAccessor& accessor = *NumberAccessor::Instance();
    accessor.SetList({1, 2, 3});
    // The list grows to 1, 2, 3, 2, 4, 5. Removing 2 takes out only the first one, and removing 5
    // and 9 drops the 5 and ignores the absent 9.
    accessor.Add(2);
    accessor.Add(std::vector<int>{4, 5});
    accessor.Remove(2);
    accessor.Remove(std::vector<int>{5, 9});
    EXPECT_EQ(accessor.GetList(), (std::vector<int>{1, 3, 2, 4}));
    // The draw is random, so the loop checks only that a result belongs to the list, not that
    // every item turns up.
    for (int i = 0; i < 20; ++i)
    {
        const int drawn = accessor.GetRandom();
        EXPECT_TRUE(drawn == 1 || drawn == 2 || drawn == 3 || drawn == 4) << drawn;
    }
}

TEST(AccessorTest, TheSavedIndexLivesInThePreferenceStoreOrInTheBuckets)
{
    GameplayTest::GameplayRig rig;
    NumberAccessor& store = *NumberAccessor::Instance();
    store.SetList(TenItems());
    store.SetIndex(2);
    // 2 + 3 = 5 must already be in the store here; the -1 passed to GetInt would expose an entry
    // that was not written.
    store.IncrementIndex(3);
    EXPECT_EQ(rig.App().Service<Platform::PreferenceStore>().GetInt("number_index_a", -1), 5);
    EXPECT_EQ(store.GetCurrent(), 105);

    BucketNumberAccessor& buckets = *BucketNumberAccessor::Instance();
    buckets.SetList(TenItems());
    buckets.IncrementIndex(7);
    EXPECT_EQ(Quorvin::GetInt(QVGameplay::GameplaySaveKeys::PROGRESS_MANAGER_STAGE, -1, "accessor"), 7);
    rig.Restart();
    // The list is handed over again after the restart, while the index 7 comes back from the
    // buckets and picks 107.
    BucketNumberAccessor::Instance()->SetList(TenItems());
    EXPECT_EQ(BucketNumberAccessor::Instance()->GetCurrent(), 107);
    EXPECT_EQ(NumberAccessor::Instance()->GetIndex(0), 5);
}

TEST(PreferenceStoreExtensionTest, LongsAndBoolsRoundTripAndBadTextReadsAsZero)
{
    using QVGameplay::PreferenceStoreExtension;
    TestSupport::TestApp app;
    Platform::PreferenceStore& store = app->Service<Platform::PreferenceStore>();
    // The lowest value has no positive counterpart, so code that reads the digits first and
    // negates them afterwards would overflow on it.
    const std::int64_t big = std::numeric_limits<std::int64_t>::min();
    PreferenceStoreExtension::SetLong("long", big);
    EXPECT_EQ(PreferenceStoreExtension::GetLong("long", 1), big);
    EXPECT_EQ(PreferenceStoreExtension::GetLong("missing", 42), 42);

    struct Case
    {
        const char* text;
        std::int64_t expected;
    };
    // Spaces around the number and a leading plus are accepted, but characters left over after the
    // digits, as in 12x or 1.5, make the result 0. 9223372036854775808 is one above the largest
    // signed 64-bit value and also reads as 0, not as the default 42.
    const Case cases[] = {
        {"", 42}, {"abc", 0}, {" -17 ", -17}, {"+8", 8}, {"12x", 0}, {"9223372036854775808", 0}, {"1.5", 0},
    };
    for (const Case& test : cases)
    {
        store.SetString("text", test.text);
        EXPECT_EQ(PreferenceStoreExtension::GetLong("text", 42), test.expected) << '"' << test.text << '"';
    }

    EXPECT_TRUE(PreferenceStoreExtension::GetBool("flag", true));
    EXPECT_FALSE(PreferenceStoreExtension::GetBool("flag", false));
    PreferenceStoreExtension::SetBool("flag", true);
    EXPECT_TRUE(PreferenceStoreExtension::GetBool("flag", false));
    // A stored 2 reads as false although the default is true: the default stands in for a missing
    // entry, not for an unexpected number.
    store.SetInt("flag", 2);
    EXPECT_FALSE(PreferenceStoreExtension::GetBool("flag", true));
}

}
