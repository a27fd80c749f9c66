/*
 * Checks how level and stage progress advances, is stored in the save data and is announced
 * through the static LevelCompleted event. The fixture counts that event and owns the rig, and the
 * tests read the saved keys back to compare them with the live manager. The last test drives the
 * manager through the Zazoruze hub instead of calling it directly.
 */
#include "core/GameCore/Events/GameCoreEvents.h"
#include "core/GameCore/Progress/ProgressManager.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"

#include "core/Stats/FrameworkRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{

using Keys = QVCore::SaveData::BucketGameCore;
using QVGameCore::Progress::ProgressManager;
using ServicesTest::FrameworkRig;

class ProgressManagerTest : public ::testing::Test
{
protected:
    // The event is static and outlives the fixture. The handler captures `this`, so TearDown has
    // to remove it under the same key before the fixture is destroyed.
    void SetUp() override { QVGameCore::Events::GameCoreEvents::LevelCompleted.Add(this, [this] { ++m_levelsCompleted; }); }
    void TearDown() override { QVGameCore::Events::GameCoreEvents::LevelCompleted.Remove(this); }

    // The default of -1 tells a key that was never stored from a stored level 0.
    std::int32_t SavedLevel() { return m_rig.SaveData().GetInt(Keys::PROGRESS_MANAGER_LEVEL_INDEX, {}, -1); }
    std::int32_t SavedStage() { return m_rig.SaveData().GetInt(Keys::PROGRESS_MANAGER_STAGE_INDEX, {}, -1); }

    FrameworkRig m_rig;
    int m_levelsCompleted = 0;
};

TEST_F(ProgressManagerTest, CompleteStageMovesOnAndCompletesTheLevelAtItsSize)
{
    struct Case
    {
        std::int32_t levelSize;
        std::int32_t stage;
        bool completed;
        std::int32_t stageAfter;
        std::int32_t levelAfter;
    };
    // Each case starts at level 4. With size 3 and stage 2, 2 + 1 reaches the size, so the stage
    // returns to 0 and the level becomes 5. A size of 0 or below never completes the level, so
    // stage 7 just becomes 8.
    const Case cases[] = {
        {3, 2, true, 0, 5},
        {3, 0, false, 1, 4},
        {1, 0, true, 0, 5},
        {0, 7, false, 8, 4},
        {-2, 0, false, 1, 4},
        {3, 5, true, 0, 5},
    };
    for (const Case& c : cases)
    {
        ProgressManager progress;
        progress.OverrideLevel(4);
        progress.OverrideStage(c.stage);
        // The counter runs on across the cases, so only its growth is compared.
        const int completedBefore = m_levelsCompleted;

        EXPECT_EQ(progress.CompleteStage(c.levelSize, 10), c.completed) << c.levelSize << "/" << c.stage;
        EXPECT_EQ(progress.CurrentStage(), c.stageAfter);
        EXPECT_EQ(progress.CurrentLevel(), c.levelAfter);
        EXPECT_EQ(SavedStage(), c.stageAfter);
        EXPECT_EQ(SavedLevel(), c.levelAfter);
        EXPECT_EQ(m_levelsCompleted - completedBefore, c.completed ? 1 : 0);
    }
}

TEST_F(ProgressManagerTest, SavedProgressIsReadAtCreationAfterARestart)
{
    {
        ProgressManager progress;
        EXPECT_EQ(progress.CurrentLevel(), 0);
        EXPECT_EQ(progress.CurrentStage(), 0);
        progress.OverrideLevel(2);
        // Size 0 cannot complete a level, so the two calls take the stage from 0 to 2 and leave
        // level 2 alone.
        progress.CompleteStage(0, -1);
        progress.CompleteStage(0, -1);
        // Plain sets are not stored.
        progress.SetCurrentLevel(9);
    }
    m_rig.Restart();
    ProgressManager progress;
    EXPECT_EQ(progress.CurrentLevel(), 2);
    EXPECT_EQ(progress.CurrentStage(), 2);
}

TEST_F(ProgressManagerTest, HubForwardsToTheRegisteredManager)
{
    auto progress = std::make_shared<ProgressManager>();
    QVCore::Zazoruze::InitialiseGameCoreZazoruze(progress, {});
    QVCore::ProgressManagerAccess& access = QVCore::Zazoruze::GameCore()->ProgressManager();

    access.OverrideLevel(1);
    access.OverrideStage(1);
    // Stage 1 is the last of 2, so the level goes from 1 to 2.
    EXPECT_TRUE(access.CompleteStage(2, 5));
    EXPECT_EQ(access.GetCurrentLevel(), 2);
    EXPECT_EQ(access.GetCurrentStage(), 0);
    access.StartStage();
    access.FailStage(3);
    EXPECT_EQ(progress->CurrentLevel(), 2);
    EXPECT_EQ(m_levelsCompleted, 1);
}

}
