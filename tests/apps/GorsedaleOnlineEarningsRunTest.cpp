#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/BackendStore.h"
#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

std::string ServerCoinBalance(const StartupTest::DataDir& dir)
{
    std::string error;
    std::unique_ptr<GorsedaleBackend::BackendStore> store =
        GorsedaleBackend::BackendStore::Open(dir.Data() / "gorsedale-backend.sqlite", error);
    if (store == nullptr)
    {
        return "(no store: " + error + ")";
    }
    const std::vector<std::string> players = store->PlayerIds();
    if (players.size() != 1u)
    {
        return "(" + std::to_string(players.size()) + " players)";
    }
    const std::optional<Dynamic> bank = store->FindObject("bank", players[0], "bank");
    const Dynamic* balances = bank && bank->AsTable() != nullptr ? bank->AsTable()->Find("balances") : nullptr;
    const Dynamic* coins =
        balances != nullptr && balances->AsTable() != nullptr ? balances->AsTable()->Find("coin") : nullptr;
    return coins != nullptr ? std::to_string(coins->AsInt64(-1)) : "(no coin balance)";
}

// The result screens pay the stage earnings into the player's purse, which the garage and the
// upgrades spend from; the back-end's settings document decides how much a stage pays. Online the
// quick level must pay what it pays offline, and the market's server-kept balance, which stage
// earnings do not touch, stays the same on the device and on the server.
TEST(GorsedaleOnlineEarningsRunTest, OnlineTheResultScreensPayWhatTheyPayOffline)
{
    StartupTest::DataDir offlineDir;
    const RunResult offline = RunGorsedale(offlineDir, "--autoplay quick --backend offline");
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    StartupTest::DataDir onlineDir;
    const RunResult online = RunGorsedale(onlineDir, "--autoplay quick");
    ASSERT_EQ(online.exitCode, 0) << online.output;
    ASSERT_EQ(SummaryValue(online.output, "player"), "created") << online.output;
    ASSERT_EQ(SummaryValue(online.output, "game settings"), "fetched") << online.output;

    const std::string earned = SummaryValue(online.output, "coins earned");
    EXPECT_GT(std::stoll(earned), 0) << online.output;
    EXPECT_EQ(earned, SummaryValue(offline.output, "coins earned")) << online.output;
    EXPECT_EQ(std::stoll(SummaryValue(online.output, "balance")),
              std::stoll(earned) - std::stoll(SummaryValue(online.output, "coins spent")))
        << online.output;
    EXPECT_EQ(ServerCoinBalance(onlineDir), SummaryValue(online.output, "market coin balance")) << online.output;

    // The purse is the device's own: a second online run starts from what the first one saved.
    const RunResult again = RunGorsedale(onlineDir, "--frames 120");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(SummaryValue(again.output, "balance"), SummaryValue(online.output, "balance")) << again.output;
}

}
