/*
 * Runs the host offline and checks how a level starts, through the counts of game events and the
 * state printed in the summary. One test lets a fresh player's first stage start without input,
 * another starts at a later stage and drives the menus with an input script, and the last gives
 * malformed start pairs. The two full runs differ in the countdown: the first reports it finished
 * without having started, the scripted one reports both.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/GorsedaleProcess.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

// Values are compared as whole texts, so a line that is missing reads "(absent)" and fails. The
// checks do not stop at the first mismatch, so one run reports every line that differs.
void ExpectSummary(const RunResult& result, const std::vector<std::pair<std::string, std::string>>& lines)
{
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const auto& [name, value] : lines)
    {
        EXPECT_EQ(SummaryValue(result.output, name), value) << name << "\n" << result.output;
    }
}

TEST(GorsedaleLevelRunTest, AFreshOfflineRunLoadsTheFirstLevelAndStartsTheFirstTimeRunItself)
{
    StartupTest::DataDir dir;
    // No --start-at and no script: the run begins at pair 0:0 and the stage has to reach driving
    // without a press.
    const RunResult result = RunGorsedale(dir, "--backend offline --frames 240");
    ExpectSummary(result, {
                              {"saved pair", "0:0"},
                              {"level client id", "1"},
                              {"level list source", "local"},
                              {"active scene", "Level1Lighting"},
                              {"stage scenes loaded", "2"},
                              {"top screen", "GameScreen"},
                              {"driving", "yes"},
                              {"restarted game events", "1"},
                              {"game started events", "1"},
                              {"countdown started events", "0"},
                              {"countdown finished events", "1"},
                              {"level generated events", "1"},
                              {"stage complete events", "0"},
                              {"game over events", "0"},
                          });
    // The loading screen waits for the first stage, which loads behind the fade.
    const std::string closed = SummaryValue(result.output, "loading screen");
    // This has to stop the test on failure, because the next line cuts off exactly these 16
    // characters. "closed at frame 57" leaves "57", while other text could make substr or
    // std::stoi throw.
    ASSERT_EQ(closed.rfind("closed at frame ", 0), 0u) << result.output;
    EXPECT_GT(std::stoi(closed.substr(16)), 10) << result.output;
}

TEST(GorsedaleLevelRunTest, AScriptedPressOnPlayRunsTheCountdownThenDriving)
{
    StartupTest::DataDir dir;
    const std::filesystem::path script = dir.Data().parent_path() / "play.json";
    // The script is written before the first run on this directory, so its parent has to be made
    // here if it does not exist yet.
    std::filesystem::create_directories(script.parent_path());
    // A fresh player answers the consent pop-up, which covers the game once the loading screen has
    // gone, before the start screen can be pressed.
    std::ofstream(script) << R"([
        {"kind": "press", "target": "GDPRTickButton"},
        {"kind": "press", "target": "GDPRAcceptButton"},
        {"kind": "press", "target": "GDPRCloseButton"},
        {"kind": "press", "target": "PlayButton", "wait": 30}
    ])";
    // Starting at 0:1 passes over the first stage, which starts by itself, so the start screen
    // with its play button is there to be pressed.
    const RunResult result =
        RunGorsedale(dir, "--backend offline --frames 700 --start-at 0:1 --input-script '" + script.string() + "'");
    // "4 steps done" matches the four presses in the script, so it also shows that each button was
    // found in time.
    ExpectSummary(result, {
                              {"input script", "4 steps done"},
                              {"saved pair", "0:1"},
                              {"stage scenes loaded", "2"},
                              {"top screen", "GameScreen"},
                              {"driving", "yes"},
                              // No finger holds the throttle: the truck still stands where each
                              // attempt puts it, a truck's length into the stage.
                              {"stage progress", "0.01"},
                              {"game started events", "1"},
                              {"countdown started events", "1"},
                              {"countdown finished events", "1"},
                              {"stage complete events", "0"},
                              {"level complete events", "0"},
                          });
}

TEST(GorsedaleLevelRunTest, ABadStartPairIsRefusedLikeABadFlag)
{
    StartupTest::DataDir dir;
    // One pair for each way to be wrong: no colon, a part that is not a number, and a negative
    // number on either side.
    for (const char* pair : {"1", "a:2", "0:-1", "-1:0"})
    {
        SCOPED_TRACE(pair);
        const RunResult result = RunGorsedale(dir, std::string("--start-at ") + pair);
        // Code 2 is what the host gives for refused arguments, so a bad pair is not silently
        // replaced by a default start.
        EXPECT_EQ(result.exitCode, 2) << result.output;
    }
}

}
