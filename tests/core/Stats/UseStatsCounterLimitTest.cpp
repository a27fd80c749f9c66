/*
 * Runs one parameterised test over three kinds of count and checks that a saved 32-bit counter
 * stays at its maximum once it gets there. Each case pairs the save keys it drives with a function
 * that counts once on all of them. The test seeds those keys through the save data, calls the
 * function and reads back through the statistics getters, so seeding and reading meet in the same
 * stored values.
 */
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"

#include "core/Stats/FrameworkRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Keys = QVCore::SaveData::BucketUseStats;
using QVCore::Stats::UseStatsManager;
using ServicesTest::FrameworkRig;

constexpr std::int32_t MAX_COUNT = std::numeric_limits<std::int32_t>::max();

struct CounterCase
{
    const char* name;
    std::vector<std::string_view> keys;
    // Counts once more on every key of the case.
    void (*count)(FrameworkRig& rig);
};

// A key that matches none of the four branches falls through to the total plays, so a case with
// another key needs its own branch here.
std::int32_t Read(const UseStatsManager& stats, std::string_view key)
{
    if (key == Keys::BOOT_COUNT)
    {
        return stats.GetNumberOfBoots();
    }
    if (key == Keys::BOOT_COUNT_THIS_VERSION)
    {
        return stats.GetNumberOfBootsThisVersion();
    }
    if (key == Keys::SESSION_COUNT)
    {
        return stats.GetNumberOfSessions();
    }
    if (key == Keys::SESSION_COUNT_THIS_VERSION)
    {
        return stats.GetNumberOfSessionsThisVersion();
    }
    return stats.GetTotalNumberOfPlays();
}

void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

class UseStatsCounterLimitTest : public ::testing::TestWithParam<CounterCase>
{
};

TEST_P(UseStatsCounterLimitTest, ACounterStopsAtTheInt32MaximumInsteadOfWrapping)
{
    FrameworkRig rig;
    const CounterCase& c = GetParam();
    for (std::string_view key : c.keys)
    {
        // Starts at 2147483646, so the first count lands exactly on 2147483647 and the two after
        // it would overflow.
        rig.SaveData().SetInt(key, {}, MAX_COUNT - 1);
    }

    c.count(rig);
    for (std::string_view key : c.keys)
    {
        // The manager is fetched from the rig on each read because the boots case restarts the
        // rig, which destroys the previous manager.
        EXPECT_EQ(Read(rig.UseStats(), key), MAX_COUNT) << key;
    }
    c.count(rig);
    c.count(rig);
    for (std::string_view key : c.keys)
    {
        EXPECT_EQ(Read(rig.UseStats(), key), MAX_COUNT) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Counters, UseStatsCounterLimitTest,
                         ::testing::Values(CounterCase{"Boots",
                                                       {Keys::BOOT_COUNT, Keys::BOOT_COUNT_THIS_VERSION},
                                                       [](FrameworkRig& rig) { rig.Restart(); }},
                                           CounterCase{"Sessions",
                                                       {Keys::SESSION_COUNT, Keys::SESSION_COUNT_THIS_VERSION},
                                                       [](FrameworkRig& rig) {
                                                           // The resume is what adds a session, so the pause
                                                           // only sets it up.
                                                           rig.UseStats().DoOnApplicationPause(true);
                                                           rig.UseStats().DoOnApplicationPause(false);
                                                       }},
                                           CounterCase{"TotalPlays",
                                                       {Keys::TOTAL_NUMBER_OF_PLAYS},
                                                       [](FrameworkRig& rig) { rig.UseStats().RecordANewPlay(); }}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                             // GoogleTest appends this to the test name, so case names must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}
