#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

Dynamic ReadJson(const std::filesystem::path& relative)
{
    std::ifstream file(std::filesystem::path(QV_SOURCE_DIR) / relative);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return QVServer::JSON::JsonDecode(text);
}

// Presses one upgrade button while it can be pressed, then lets a rewarded video it may have
// started run out (the stand-in's adverts last 120 frames) before the next press.
std::string PressWhilePressable(const std::string& upgrade, int times)
{
    const std::string target = "\"UpgradeButton_" + upgrade + "\"";
    return R"({"kind": "repeat", "times": )" + std::to_string(times) + R"(, "timeout": 4000, "steps": [
               {"kind": "if", "element": )" +
           target + R"(, "within": 30, "then": [
                 {"kind": "press", "target": )" +
           target + R"(, "wait": 10},
                 {"kind": "await", "popUp": "none", "wait": 130, "timeout": 1200}]}]})";
}

// The quick script's level 1, then the upgrade buttons until the purse is empty: the engine first,
// then the fuel, so that the last bought level of each ladder leaves its next one unaffordable.
std::optional<std::string> LevelOneThenUpgrades()
{
    const Dynamic script = ReadJson("assets/Autoplay/quick.json");
    const DynamicList* steps = script.AsList();
    if (steps == nullptr || steps->empty() || steps->back()["kind"] != Dynamic("quit"))
    {
        return std::nullopt;
    }
    Dynamic played = Dynamic::MakeList();
    for (std::size_t i = 0; i + 1 < steps->size(); ++i)
    {
        played.Append((*steps)[i]);
    }
    played.Append(QVServer::JSON::JsonDecode(PressWhilePressable("engine", 5)));
    played.Append(QVServer::JSON::JsonDecode(PressWhilePressable("fuel", 3)));
    played.Append(steps->back());
    return QVServer::JSON::JsonEncode(played);
}

int Whole(const RunResult& run, const std::string& name)
{
    const std::string value = SummaryValue(run.output, name);
    return value.empty() || value == "(absent)" ? -1 : std::stoi(value);
}

struct Played
{
    int seed = 0;
    int exitCode = -1;
    std::string output;
    std::string hash;
    std::string frames;
    std::pair<int, int> levels;  // engine, fuel
    int rewarded = 0;
    int spent = 0;
};

Played Play(const std::filesystem::path& script, int seed)
{
    StartupTest::DataDir dir;
    const RunResult run = RunGorsedale(dir, "--backend offline --frames 100000 --seed " + std::to_string(seed) +
                                                " --input-script '" + script.string() + "'");
    const std::string adverts = SummaryValue(run.output, "adverts shown");
    const std::size_t rewarded = adverts.find("rewarded ");
    return {
        .seed = seed,
        .exitCode = run.exitCode,
        .output = run.output,
        .hash = SummaryValue(run.output, "state hash"),
        .frames = SummaryValue(run.output, "frames"),
        .levels = {Whole(run, "upgrade level engine"), Whole(run, "upgrade level fuel")},
        .rewarded = rewarded == std::string::npos ? 0 : std::stoi(adverts.substr(rewarded + 9)),
        .spent = Whole(run, "coins spent"),
    };
}

// The seed moves the saved game only where the game draws randomness: after a bought level that
// leaves the next one unaffordable, the engine and fuel ladders offer that next level for a
// rewarded video with a chance drawn from the seeded source, and the script takes every offer.
// So runs differ exactly in the free levels they were given: same levels, same hash; other levels,
// another hash; every run pays the same coins. Seeds 0, 1, 2 and 6 between them met all four
// outcomes of the two draws when they were picked; the same seed twice plays bit for bit the same.
TEST(GorsedaleSeedRunTest, TheSeedReachesTheStateHashThroughTheFreeUpgradeOffers)
{
    StartupTest::DataDir scriptDir;
    const std::optional<std::string> script = LevelOneThenUpgrades();
    ASSERT_TRUE(script.has_value()) << "assets/Autoplay/quick.json should be a list of steps ending in a quit";
    const std::filesystem::path file = scriptDir.Data().parent_path() / "level-one-then-upgrades.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << *script;

    std::vector<Played> runs;
    for (const int seed : {0, 1, 2, 6})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        runs.push_back(Play(file, seed));
        const Played& run = runs.back();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(SummaryValue(run.output, "last result screen").rfind("LevelCompleteScreen", 0), 0u) << run.output;
        ASSERT_EQ(run.hash.size(), 16u) << run.output;
        EXPECT_GT(run.spent, 0) << run.output;
    }
    const Played again = Play(file, 0);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.hash, runs[0].hash);
    EXPECT_EQ(again.frames, runs[0].frames);

    std::set<std::string> hashes;
    std::map<std::pair<int, int>, std::string> hashOfLevels;
    for (const Played& run : runs)
    {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        hashes.insert(run.hash);
        EXPECT_EQ(hashOfLevels.emplace(run.levels, run.hash).first->second, run.hash);
        EXPECT_EQ(run.spent, runs[0].spent);
        // Every offer taken is one rewarded video and one level beyond those the coins bought.
        EXPECT_EQ(run.levels.first + run.levels.second - run.rewarded,
                  runs[0].levels.first + runs[0].levels.second - runs[0].rewarded);
    }
    EXPECT_GE(hashes.size(), 2u) << "every seed drew the same free upgrade offers";
    EXPECT_EQ(hashOfLevels.size(), hashes.size());
}

// The offers are the same offline and online: the loopback back-end serves the ladders the offline
// default holds.
TEST(GorsedaleSeedRunTest, TheLoopbackSettingsHoldTheOfflineDefaultsUpgradeLadders)
{
    const Dynamic offline = ReadJson("assets/Configs/DefaultGameSettings.json");
    const Dynamic fixture = ReadJson("apps/gorsedale-backend/fixtures/games-settings.json");
    const Dynamic* served = fixture["objects"].At(0);
    ASSERT_TRUE(offline["upgrades"].IsTable());
    ASSERT_NE(served, nullptr);
    EXPECT_TRUE((*served)["upgrades"] == offline["upgrades"]);
    for (const char* ladder : {"engineSettings", "fuelSettings"})
    {
        SCOPED_TRACE(ladder);
        const Dynamic& upgrade = offline["upgrades"][ladder];
        EXPECT_TRUE(upgrade["freeUpgradeAfterUpgrading"] == Dynamic(true));
        EXPECT_GT(upgrade["cost"]["freeUpgradeAfterUpgradingChance"].AsInt64(0), 0);
        EXPECT_FALSE(upgrade["cost"]["videoRewardAdLocation"].AsString().empty());
    }
}

}
