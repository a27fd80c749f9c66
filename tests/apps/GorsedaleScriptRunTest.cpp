/*
 * Plays JSON input scripts through the host process and checks its exit code, its messages and
 * what it saved. A helper writes the script next to the data directory and starts the host with a
 * frame limit. The table test covers scripts that finish, stall or are refused; the later tests
 * cover an unreadable script file, a pause of the app and a run with no script. The pause test
 * reads the session count back in this process once the host has ended.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

// Writes the script beside the data directory and plays it for `frames` frames.
RunResult RunScript(const StartupTest::DataDir& dir, const std::string& script, int frames = 60)
{
    const std::filesystem::path file = dir.Data().parent_path() / "script.json";
    // Only the parent is created here. The data directory itself is left to the host, which lets a
    // test tell from its absence that the host never booted.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the host reads it.
    std::ofstream(file) << script;
    return RunGorsedale(dir, "--frames " + std::to_string(frames) + " --input-script '" + file.string() + "'");
}

// The saved sessions of the data directory, read as the game's own start-up would.
std::int32_t SavedSessionCount(const StartupTest::DataDir& dir)
{
    // The app is made before the manager and the scene object, and as the first local it is
    // destroyed after the manager.
    Platform::Application app(dir.Config());
    QVCore::SaveData::SaveDataManager manager;
    manager.Initialise(Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>());
    return manager.GetInt(QVCore::SaveData::BucketUseStats::SESSION_COUNT, {}, 0);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

struct ScriptRun
{
    std::string name;
    std::string script;
    // 0 when every step was done, 1 when a step failed or was not reached in a run that had
    // booted, 2 when the script was refused before booting.
    int exitCode;
    std::vector<std::string> parts;  // each somewhere in the output
};

TEST(GorsedaleScriptRunTest, ScriptsPlayThroughTheHostOrAreRefused)
{
    // Taken from the scene's own constant, so the press finds its target even if the object is
    // renamed.
    const std::string canvas = BootScene::CANVAS_OBJECT_NAME;
    // Messages number steps from 1, while the summary counts completed steps only. In the second
    // case "back" completes and the press gives up after its 5 frames, so the error names step 2
    // and the summary says 1 done. In the third, frame 500 lies beyond the 60 frames that
    // RunScript asks for by default, so the step is never begun and 0 are done.
    const std::vector<ScriptRun> cases = {
        {"a press of an element that is there",
         R"([{"kind": "press", "target": ")" + canvas + R"(", "timeout": 5}])",
         0,
         {"input script: 1 steps done\n", "preference store: flushed\n"}},
        {"a press of an element that never comes",
         R"([{"kind": "back"}, {"kind": "press", "target": "NoSuchButton", "timeout": 5}])",
         1,
         {"gorsedale: input script step 2 (press \"NoSuchButton\"): no active interactable object named "
          "\"NoSuchButton\" within 5 frames\n",
          "input script: 1 steps done\n", "gorsedale: 5 frames of"}},
        {"a step the run does not reach",
         R"([{"kind": "back", "frame": 500}])",
         1,
         {"gorsedale: input script step 1 (back): not begun when the run ended after 60 frames (--frames)\n",
          "input script: 0 steps done\n"}},
        {"a script that is not a list",
         R"({"kind": "back"})",
         2,
         {"gorsedale: bad input script: the script must be a JSON list of steps\n"}},
        {"a step of an unknown kind",
         R"([{"kind": "back"}, {"kind": "wave"}])",
         2,
         {"gorsedale: bad input script: step 2: unknown kind \"wave\""}},
        {"a step with a bad field",
         R"([{"kind": "drag", "from": "A", "to": [1, 2], "frames": 0}])",
         2,
         {"gorsedale: bad input script: step 1 (drag): field \"frames\" must be a whole number from 1 to 1000000\n"}},
    };
    for (const ScriptRun& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that neither a script nor a save from an earlier case
        // can affect the check below that the directory is absent.
        StartupTest::DataDir dir;
        const RunResult result = RunScript(dir, c.script);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        for (const std::string& part : c.parts)
        {
            EXPECT_TRUE(Contains(result.output, part)) << "missing: " << part << "\n" << result.output;
        }
        if (c.exitCode == 2)
        {
            EXPECT_FALSE(std::filesystem::exists(dir.Data())) << "a bad script stops the host before it boots";
        }
    }
}

TEST(GorsedaleScriptRunTest, AScriptFileThatCannotBeReadIsRefusedLikeABadFlag)
{
    StartupTest::DataDir dir;
    // The file is never written, so the path is well formed but opening it fails; the exit code is
    // the same 2 as for a script with bad contents.
    const RunResult result =
        RunGorsedale(dir, "--frames 10 --input-script '" + (dir.Data().parent_path() / "absent.json").string() + "'");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_TRUE(Contains(result.output, "gorsedale: bad input script: the script file cannot be read\n"))
        << result.output;
}

TEST(GorsedaleScriptRunTest, BackAndAPauseOfTheAppRunThroughTheHost)
{
    // The run without a pause gives the baseline: whatever sessions a plain boot counts are in
    // both totals, so the difference of one comes from the pause alone.
    StartupTest::DataDir plain;
    const RunResult plainRun = RunScript(plain, R"([{"kind": "back"}])");
    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.output;
    StartupTest::DataDir paused;
    // The last "back" comes after the pause, so three completed steps also show that the script
    // carries on once the app has resumed.
    const RunResult result =
        RunScript(paused, R"([{"kind": "back"}, {"kind": "pause", "seconds": 3600}, {"kind": "back", "wait": 5}])");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "input script: 3 steps done\n")) << result.output;

    // The resume hooks ran: coming back from the background starts a new session.
    EXPECT_EQ(SavedSessionCount(paused), SavedSessionCount(plain) + 1);
}

TEST(GorsedaleScriptRunTest, WithoutAScriptTheSummarySaysSo)
{
    StartupTest::DataDir dir;
    const RunResult result = RunGorsedale(dir, "--frames 5");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "input script: none\n")) << result.output;
}

}
