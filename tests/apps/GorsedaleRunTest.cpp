/*
 * Checks that saved values survive host runs and that a malformed argument ends the host early.
 * The first test writes two values through the save manager in this process, runs the host twice
 * on the same directory, then reads the values back here. Each in-process writer must finish
 * before the host starts, since the directory is what links the two.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/engine/SceneObject.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

// Reads or writes the save buckets of the data directory in this process, the game's buckets
// included, as the game's own start-up would.
class SaveDataOn
{
public:
    explicit SaveDataOn(const StartupTest::DataDir& dir) : m_app(dir.MakeApp())
    {
        Platform::SceneObject* object = Platform::SceneObject::Create("SaveData");
        m_manager.Initialise(object->AddComponent<ProjectSaveDataInterface>());
    }
    QVCore::SaveData::SaveDataManager& Manager() { return m_manager; }

private:
    // Declared before the manager, so the app exists when the scene object is created and outlives
    // the manager.
    CoreTest::TestApp m_app;
    QVCore::SaveData::SaveDataManager m_manager;
};

// Too large for 32 bits, so a value narrowed on its way through the save would not compare equal.
constexpr std::int64_t INSTALL_TIME = 1234567890123;
constexpr std::int32_t BEST_SCORE = 4242;

TEST(GorsedaleRunTest, TwoRunsOnOneDataDirectoryKeepTheSavedValues)
{
    StartupTest::DataDir dir;
    {
        // The inner scope ends this app and its manager before the host opens the directory.
        SaveDataOn saved(dir);
        saved.Manager().SetLong(QVCore::SaveData::BucketUseStats::INSTALL_TIME, {}, INSTALL_TIME);
        saved.Manager().SetInt(BucketGameplaySubmodule::BEST_SCORE, {}, BEST_SCORE);
        saved.Manager().Save();
    }

    // The run number is also the expected boot count, because the second run continues from the
    // first one's save.
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        const RunResult result = RunGorsedale(dir, "--frames 30");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const std::size_t line = result.output.find("services registered:");
        ASSERT_NE(line, std::string::npos) << result.output;
        // The added space lets the last name on the line match too; the space before "Core" keeps
        // "GameCore" from counting as it.
        const std::string registered = result.output.substr(line, result.output.find('\n', line) - line) + " ";
        EXPECT_NE(registered.find(" Core "), std::string::npos) << registered;
        EXPECT_NE(registered.find(" GameCore "), std::string::npos) << registered;
        EXPECT_NE(result.output.find("boots counted: " + std::to_string(run)), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("preference store: flushed"), std::string::npos) << result.output;
    }

    SaveDataOn saved(dir);
    // The fallback 0 differs from both constants, so a lost value fails.
    EXPECT_EQ(saved.Manager().GetLong(QVCore::SaveData::BucketUseStats::INSTALL_TIME, {}, 0), INSTALL_TIME);
    EXPECT_EQ(saved.Manager().GetInt(BucketGameplaySubmodule::BEST_SCORE, {}, 0), BEST_SCORE);
}

TEST(GorsedaleRunTest, ABadArgumentStopsBeforeBooting)
{
    const std::string command = std::string("'") + QV_GORSEDALE_PATH + "' --frames -3 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}
