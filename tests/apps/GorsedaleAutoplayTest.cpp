/*
 * Runs the game's host as a separate process through RunGorsedale and judges it from outside, by
 * its exit code, its `name: value` summary lines and its messages. Saved progress is observed by
 * running the host twice on one data directory, while tests that need a fresh player make a new
 * directory. Failed checks print the whole output of the run, since the summary value alone seldom
 * shows why a run went wrong.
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

// An absent or empty value gives -1, which fails the "at least 4" and "more than 0" checks below
// as an ordinary expectation. Passing "(absent)" on to std::stoi would throw instead.
int Count(const RunResult& result, const std::string& name)
{
    const std::string value = SummaryValue(result.output, name);
    return value.empty() || value == "(absent)" ? -1 : std::stoi(value);
}

// The quick script on a fresh player: consent, the first-time stage, the start screen between
// stages, and the level's result screen; a second run on the same directory goes on from there.
TEST(GorsedaleAutoplayTest, QuickPlaysLevelOneToItsResultScreenAndASecondRunContinues)
{
    StartupTest::DataDir dir;
    const RunResult first = RunGorsedale(dir, "--backend offline --autoplay quick --verbose");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "started from"), "level 1 stage 1");
    // rfind with position 0 can match only at the start, so this is a starts-with test and
    // whatever follows the screen's name is free to vary.
    EXPECT_EQ(SummaryValue(first.output, "last result screen").rfind("LevelCompleteScreen", 0), 0u) << first.output;
    EXPECT_GE(Count(first, "stages completed"), 4) << first.output;
    EXPECT_GT(Count(first, "coins earned"), 0) << first.output;
    EXPECT_NE(SummaryValue(first.output, "pop-ups seen").find("PopUpGDPR x1"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find(": screen CheckPointReachedScreen\n"), std::string::npos) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "top screen"), "StartScreen");

    // The same directory is used again, so the save and the consent answer of the first run are
    // what make this run start further on and leave the consent pop-up out.
    const RunResult second = RunGorsedale(dir, "--backend offline --autoplay quick");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(SummaryValue(second.output, "started from"), "level 1 stage 1") << second.output;
    EXPECT_EQ(SummaryValue(second.output, "pop-ups seen").find("PopUpGDPR"), std::string::npos) << second.output;
}

TEST(GorsedaleAutoplayTest, TheSameSeedPlaysToTheSameStateHash)
{
    // Two directories, because both runs must begin as a fresh player. With one, the second run
    // would continue from the first one's save and could not be expected to reach the same hash.
    StartupTest::DataDir first;
    StartupTest::DataDir second;
    const RunResult a = RunGorsedale(first, "--backend offline --autoplay quick --seed 7");
    const RunResult b = RunGorsedale(second, "--backend offline --autoplay quick --seed 7");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string hash = SummaryValue(a.output, "state hash");
    // The length check gives the comparison below its worth: if both runs lacked the line, both
    // values would be the 8 characters "(absent)" and would compare equal.
    EXPECT_EQ(hash.size(), 16u) << a.output;
    EXPECT_EQ(hash, SummaryValue(b.output, "state hash"));
    EXPECT_EQ(SummaryValue(a.output, "frames"), SummaryValue(b.output, "frames"));
}

// A back-end that does not answer is not bad input: the game plays on its offline road.
TEST(GorsedaleAutoplayTest, ADownBackEndLeavesTheGamePlayingOnItsOfflineRoad)
{
    StartupTest::DataDir dir;
    // A loopback address is accepted as plain http, so the run gets past its option checks and the
    // failure happens only when requests are sent.
    const RunResult result = RunGorsedale(dir, "--autoplay quick --backend http://127.0.0.1:9/");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The exact "0" also proves that the line was printed, since a missing line would read
    // "(absent)".
    EXPECT_EQ(SummaryValue(result.output, "backend answers succeeded"), "0") << result.output;
    EXPECT_EQ(SummaryValue(result.output, "last result screen").rfind("LevelCompleteScreen", 0), 0u) << result.output;
}

// Bad input ends the run at once or at its time-out with one line naming the fault, never a hang.
TEST(GorsedaleAutoplayTest, BadInputEndsWithAOneLineMessageAndANonZeroExit)
{
    StartupTest::DataDir dir;
    const std::filesystem::path root = dir.Data().parent_path();
    std::filesystem::create_directories(root);
    const std::filesystem::path noElement = root / "no-element.json";
    // The stream is a temporary, destroyed at the end of the statement, so the script is flushed
    // and closed before the host opens it.
    std::ofstream(noElement) << R"([{"kind": "press", "target": "NoSuchButton", "timeout": 30}])";
    const std::filesystem::path neverScreen = root / "never.json";
    // The inner await gives up after 20 frames, well inside the 90 of the repeat around it, so the
    // expected message is the one of round 1 step 1 and not the time-out of the whole repeat.
    std::ofstream(neverScreen) << R"([{"kind": "repeat", "until": {"screen": "NoSuchScreen"}, "timeout": 90,
                                       "steps": [{"kind": "await", "stageEnd": true, "timeout": 20}]}])";
    // The exit code separates two kinds of failure: 2 when the arguments or the script file are
    // refused, 1 when a script that was read has a step that fails while the game runs.
    struct Case
    {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--bogus 1", 2, "gorsedale: unknown option --bogus"},
        {"--autoplay sideways", 2, "gorsedale: --autoplay needs full or quick (or nothing, for full)"},
        {"--autoplay --input-script x.json", 2, "gorsedale: use one of --autoplay and --input-script"},
        {"--levels 0", 2, "gorsedale: --levels needs a whole number of levels, 1 or more"},
        {"--input-script '" + (root / "missing.json").string() + "'", 2,
         "gorsedale: bad input script: the script file cannot be read"},
        {"--backend offline --frames 2000 --input-script '" + noElement.string() + "'", 1,
         "gorsedale: input script step 1 (press \"NoSuchButton\"): no active interactable object named "
         "\"NoSuchButton\" within 30 frames"},
        {"--backend offline --frames 2000 --input-script '" + neverScreen.string() + "'", 1,
         "gorsedale: input script step 1 (repeat until screen \"NoSuchScreen\"): round 1 step 1 (await stage end): "
         "no stage end within 20 frames"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const RunResult result = RunGorsedale(dir, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        // The added newline makes the message end its line, so extra words after it fail the
        // check. Other output may come before and after.
        EXPECT_NE(result.output.find(c.message + "\n"), std::string::npos) << result.output;
    }
}

}
