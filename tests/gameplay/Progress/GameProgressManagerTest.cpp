/*
 * Pins down how level and stage advance, when they are saved and what a listener sees.
 * CompleteStage moves the stage up by one, and when that reaches the level size passed in, the
 * level rises and the stage returns to 0. Position reads the pair through the static accessors,
 * and CompletionRecorder calls it from inside the event, which makes the order of update and
 * notification visible. A restart makes the manager load the saved pair again, so the tests ask
 * for the instance afresh afterwards.
 */
#include "gameplay/Progress/GameProgressManager.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "gameplay/GameplayRig.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"

namespace
{

using QVGameplay::GameplaySaveKeys;
using QVGameplay::GameProgressManager;

std::pair<std::int32_t, std::int32_t> Position()
{
    return {GameProgressManager::CurrentLevel(), GameProgressManager::CurrentStage()};
}

// Records what a `LevelCompleted` listener reads when it is told.
struct CompletionRecorder
{
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    // Declared after the vector its callback appends to, so it is created later and destroyed
    // earlier than that vector.
    Platform::EventConnection connection =
        GameProgressManager::LevelCompleted.Connect([this] { seen.push_back(Position()); });
};

TEST(GameProgressManagerTest, StagesRollOverIntoLevelsAndTheSavedPairSurvivesARestart)
{
    GameplayTest::GameplayRig rig;
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    CompletionRecorder recorder;
    GameProgressManager& progress = *GameProgressManager::Instance();

    std::vector<bool> results;
    // With a level size of 3 the stage goes 1, 2, then rolls over on the third call; the fourth
    // starts the new level at stage 1.
    for (int i = 0; i < 4; ++i)
    {
        results.push_back(progress.CompleteStage(3, -1));
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Position(), std::make_pair(1, 1));
    // The listener is told after both saves, so it sees the new level at stage 0.
    EXPECT_EQ(recorder.seen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}}));
    EXPECT_EQ(Quorvin::GetInt(GameplaySaveKeys::PROGRESS_MANAGER_LEVEL, -1), 1);
    EXPECT_EQ(Quorvin::GetInt(GameplaySaveKeys::PROGRESS_MANAGER_STAGE, -1), 1);

    rig.Restart();
    EXPECT_EQ(Position(), std::make_pair(1, 1));
    // The restored stage is 1, so one more reaches the size of 2 and completes the level.
    EXPECT_TRUE(GameProgressManager::Instance()->CompleteStage(2, -1));
    EXPECT_EQ(Position(), std::make_pair(2, 0));
}

TEST(GameProgressManagerTest, LevelSizeDecidesWhetherALevelCompletes)
{
    struct Case
    {
        const char* name;
        std::int32_t startStage;
        std::int32_t levelSize;
        bool completes;
        std::pair<std::int32_t, std::int32_t> after;
    };
    // Every case starts at level 4. Stage 7 steps to 8, past the size of 3, and the surplus is
    // dropped rather than carried into level 5. A size of zero or below never completes a level.
    const Case cases[] = {
        {"last stage of the level", 2, 3, true, {5, 0}},
        {"stage already past the level's end", 7, 3, true, {5, 0}},
        {"no level size keeps counting", 5, 0, false, {4, 6}},
        {"negative level size keeps counting", 5, -2, false, {4, 6}},
        {"stage inside the level", 0, 3, false, {4, 1}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        GameplayTest::GameplayRig rig;
        CompletionRecorder recorder;
        GameProgressManager& progress = *GameProgressManager::Instance();
        progress.OverrideLevel(4);
        progress.OverrideStage(test.startStage);
        EXPECT_EQ(progress.CompleteStage(test.levelSize, -1), test.completes);
        EXPECT_EQ(Position(), test.after);
        EXPECT_EQ(recorder.seen.size(), test.completes ? 1u : 0u);
    }
}

TEST(GameProgressManagerTest, OverridesSetOneValueEachAndAreReadOnlyAtInitialisation)
{
    GameplayTest::GameplayRig rig;
    GameProgressManager& progress = *GameProgressManager::Instance();
    progress.OverrideStage(2);
    // Set after the stage, to show that changing the level leaves the stage alone.
    progress.OverrideLevel(4);
    EXPECT_EQ(Position(), std::make_pair(4, 2));
    progress.OverrideStage(0);
    EXPECT_EQ(Position(), std::make_pair(4, 0));

    // A value written behind the singleton's back is not read again.
    Quorvin::SetInt(GameplaySaveKeys::PROGRESS_MANAGER_LEVEL, 9);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 4);
    // Initialisation reads the saves again: level 9 comes from the direct write, and stage 0
    // matches the last override.
    rig.Restart();
    EXPECT_EQ(Position(), std::make_pair(9, 0));
}

TEST(GameProgressManagerTest, StartAndFailChangeNothing)
{
    GameplayTest::GameplayRig rig;
    CompletionRecorder recorder;
    GameProgressManager& progress = *GameProgressManager::Instance();
    // Starting from nonzero values means a reset to zero would show as well as an advance.
    progress.OverrideLevel(3);
    progress.OverrideStage(1);
    progress.StartStage();
    progress.FailStage(12);
    EXPECT_EQ(Position(), std::make_pair(3, 1));
    EXPECT_TRUE(recorder.seen.empty());
}

TEST(GameProgressManagerTest, WithoutSaveDataTheProgressStartsAtZeroAndStillAdvances)
{
    // Only the bare app is built here, without the gameplay rig the other tests use.
    TestSupport::TestApp app;
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    EXPECT_TRUE(GameProgressManager::Instance()->CompleteStage(1, -1));
    EXPECT_EQ(Position(), std::make_pair(1, 0));
}

}
