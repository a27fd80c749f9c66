#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

// The value of the summary line "name: value"; empty when the run printed none.
std::string Line(const RunResult& run, const std::string& name)
{
    const std::string prefix = "\n" + name + ": ";
    const std::string output = "\n" + run.output;
    const std::size_t at = output.find(prefix);
    if (at == std::string::npos)
    {
        return {};
    }
    const std::size_t start = at + prefix.size();
    return output.substr(start, output.find('\n', start) - start);
}

bool CacheFileExists(const StartupTest::DataDir& dir)
{
    return std::filesystem::exists(dir.Data() / "tarnic_cache.dat.gz1") ||
           std::filesystem::exists(dir.Data() / "tarnic_cache.dat.gz2");
}

// Offline the game runs on the offline default; with the embedded back-end it fetches the server's
// document, announces it and writes the cache; the next offline start begins on the cached copy.
TEST(GorsedaleSettingsRunTest, OfflineDefaultThenFetchedThenCached)
{
    StartupTest::DataDir dir;
    const RunResult offline = RunGorsedale(dir, "--frames 60 --backend offline");
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_EQ(Line(offline, "game settings"), "offline default") << offline.output;
    EXPECT_EQ(Line(offline, "game settings updates"), "0") << offline.output;

    const RunResult online = RunGorsedale(dir, "--frames 600");
    ASSERT_EQ(online.exitCode, 0) << online.output;
    EXPECT_EQ(Line(online, "game settings"), "fetched") << online.output;
    EXPECT_EQ(Line(online, "game settings updates"), "1") << online.output;
    EXPECT_TRUE(CacheFileExists(dir));

    const RunResult again = RunGorsedale(dir, "--frames 60 --backend offline");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Line(again, "game settings"), "cached") << again.output;
    EXPECT_EQ(Line(again, "game settings updates"), "0") << again.output;
}

}
