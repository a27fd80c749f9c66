#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/BackendStore.h"
#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

// "L:S" of the saved pair as one increasing number.
int SavedProgress(const RunResult& result)
{
    const std::string pair = SummaryValue(result.output, "saved pair");
    const std::size_t colon = pair.find(':');
    return colon == std::string::npos ? -1 : std::stoi(pair.substr(0, colon)) * 100 + std::stoi(pair.substr(colon + 1));
}

TEST(GorsedaleAutoplayRunTest, TheFullScriptFinishesEveryAuthoredLevelOffline)
{
    StartupTest::DataDir dir;
    const RunResult result = RunGorsedale(dir, "--backend offline --autoplay");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const int levels =
        static_cast<int>(std::distance(std::filesystem::directory_iterator(std::filesystem::path(QV_SOURCE_DIR) /
                                                                           "assets/Levels/Levels"),
                                       std::filesystem::directory_iterator()));
    EXPECT_EQ(SummaryValue(result.output, "levels completed"), std::to_string(levels)) << result.output;
    EXPECT_EQ(SummaryValue(result.output, "stages completed"), std::to_string(levels * 5)) << result.output;
    // The script meets a lost run and a rescued one, buys a paint job and doubles with an advert.
    EXPECT_GE(std::stoi(SummaryValue(result.output, "failures")), 2) << result.output;
    EXPECT_GE(std::stoi(SummaryValue(result.output, "game overs")), 1) << result.output;
    EXPECT_GE(std::stoi(SummaryValue(result.output, "retries")), 1) << result.output;
    EXPECT_EQ(SummaryValue(result.output, "cosmetics bought"), "1") << result.output;
    EXPECT_GT(std::stoi(SummaryValue(result.output, "coins spent")), 0) << result.output;
    EXPECT_NE(SummaryValue(result.output, "adverts shown").find("rewarded"), std::string::npos) << result.output;
    // After level 1 it buys fuel and engine levels in turn until the purse is empty, and takes a
    // free level for a video when a ladder offers one: every level shows as bought.
    const int engine = std::stoi(SummaryValue(result.output, "upgrade level engine"));
    const int fuel = std::stoi(SummaryValue(result.output, "upgrade level fuel"));
    EXPECT_GE(engine, 2) << result.output;
    EXPECT_GE(fuel, engine) << result.output;
    EXPECT_EQ(SummaryValue(result.output, "upgrades bought"),
              std::to_string(engine + fuel + std::stoi(SummaryValue(result.output, "upgrade level offline_earnings"))))
        << result.output;
    EXPECT_NE(SummaryValue(result.output, "screens visited").find("ObjectCustomisationScreen x1"), std::string::npos)
        << result.output;
    EXPECT_EQ(SummaryValue(result.output, "preference store"), "flushed");
}

// Killed at random moments of a played run, the game comes back each time with the progress it
// saved, never behind the last one seen and never unreadable, and then plays on to the level's end.
TEST(GorsedaleAutoplayRunTest, RunsKilledMidStageRestartFromTheSavedProgress)
{
    StartupTest::DataDir dir;
    const std::filesystem::path root = dir.Data().parent_path();
    std::mt19937 random(24);
    std::uniform_int_distribution<int> milliseconds(40, 400);
    int last = 0;
    for (int kill = 0; kill < 20; ++kill)
    {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            const std::string tmp = "TMPDIR=" + root.string();
            ::putenv(const_cast<char*>(tmp.c_str()));
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(QV_GORSEDALE_PATH, QV_GORSEDALE_PATH, "--data-dir", dir.Data().c_str(), "--backend", "offline",
                    "--autoplay", "full", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const RunResult look = RunGorsedale(dir, "--backend offline --frames 1");
        ASSERT_EQ(look.exitCode, 0) << look.output;
        EXPECT_EQ(look.output.find("set aside"), std::string::npos) << look.output;
        const int saved = SavedProgress(look);
        EXPECT_GE(saved, last) << look.output;
        last = saved;
    }
    const RunResult finish = RunGorsedale(dir, "--backend offline --autoplay quick");
    EXPECT_EQ(finish.exitCode, 0) << finish.output;
    EXPECT_EQ(SummaryValue(finish.output, "last result screen").rfind("LevelCompleteScreen", 0), 0u) << finish.output;
}

// What the back-end keeps of the player after a played run is what the device shows.
TEST(GorsedaleAutoplayRunTest, AnOnlineRunEndsWithTheServerHoldingTheDevicesProgress)
{
    StartupTest::DataDir dir;
    const RunResult result = RunGorsedale(dir, "--autoplay quick");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(SummaryValue(result.output, "player"), "created") << result.output;
    EXPECT_EQ(SummaryValue(result.output, "backend answers failed"), "0") << result.output;

    std::string error;
    std::unique_ptr<GorsedaleBackend::BackendStore> store =
        GorsedaleBackend::BackendStore::Open(dir.Data() / "gorsedale-backend.sqlite", error);
    ASSERT_NE(store, nullptr) << error;
    const std::vector<std::string> players = store->PlayerIds();
    ASSERT_EQ(players.size(), 1u);
    const std::optional<Dynamic> bank = store->FindObject("bank", players[0], "bank");
    ASSERT_TRUE(bank.has_value());
    const Dynamic* balances = bank->AsTable() != nullptr ? bank->AsTable()->Find("balances") : nullptr;
    ASSERT_NE(balances, nullptr);
    const Dynamic* coins = balances->AsTable() != nullptr ? balances->AsTable()->Find("coin") : nullptr;
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(std::to_string(coins->AsInt64(-1)), SummaryValue(result.output, "market coin balance")) << result.output;
}

}
