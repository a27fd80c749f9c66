/*
 * Checks how a level index past the end of a list is mapped back onto the list's last levels, and
 * how the manager passes level questions to a source supplied by the game. The looping rule is
 * tested first as plain arithmetic, then through the two kinds of scene list. The manager's test
 * swaps the source through a factory, once empty and once recording, with a separate app for each.
 */
#include "gameplay/Levels/SceneListData.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/Levels/LevelOrderManager.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::LoopedSceneListLevel;
using QVGameplay::SceneReference;

TEST(SceneListDataTest, IndicesPastTheEndCycleThroughTheLastLevels)
{
    struct Case
    {
        std::int32_t index;
        std::int32_t buffer;
        std::size_t count;
        std::int32_t expected;
    };
    // Below count the index stands as it is; from count on it becomes count - buffer + (index -
    // count) % buffer, so 11 with buffer 3 and count 10 gives 7 + 1 = 8. The buffer is first
    // brought into 1 to count: 0 acts as 1 and gives 9, 50 acts as 10 and gives 0 + 2. A negative
    // index or an empty list gives -1.
    const Case cases[] = {
        {0, 3, 10, 0},
        {9, 3, 10, 9},
        {10, 3, 10, 7},
        {11, 3, 10, 8},
        {12, 3, 10, 9},
        {13, 3, 10, 7},
        {std::numeric_limits<std::int32_t>::max(), 3, 10, 7 + (std::numeric_limits<std::int32_t>::max() - 10) % 3},
        {12, 1, 10, 9},
        {25, 10, 10, 5},
        // Buffers outside [1, count] would divide by zero or point before the list.
        {12, 0, 10, 9},
        {12, -4, 10, 9},
        {12, 50, 10, 2},
        {4, 3, 0, -1},
        {-1, 3, 10, -1},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(LoopedSceneListLevel(test.index, test.buffer, test.count), test.expected)
            << "index " << test.index << ", buffer " << test.buffer << ", count " << test.count;
    }
}

TEST(SceneListDataTest, ListsHandOutTheLoopedLevelsScenesAndNothingForAnEmptyList)
{
    QVGameplay::SimpleSceneListData simple;
    QVGameplay::MultiSceneListData multi;
    for (int i = 0; i < 4; ++i)
    {
        simple.levels.push_back({SceneReference("Level" + std::to_string(i))});
        multi.levels.push_back(
            {"level_" + std::to_string(i),
             {SceneReference("L" + std::to_string(i) + "a"), SceneReference("L" + std::to_string(i) + "b")}});
    }
    // With four levels and a buffer of 2 the loop runs over levels 2 and 3: index 5 gives 2 + 1 %
    // 2 = 3, and index 6 gives 2 + 2 % 2 = 2.
    EXPECT_EQ(simple.GetScene(5, 2).GetName(), "Level3");
    EXPECT_EQ(simple.LoopedLevel(6, 2), 2);
    EXPECT_EQ(multi.GetScenes(4, 2), (std::vector<SceneReference>{SceneReference("L2a"), SceneReference("L2b")}));
    EXPECT_EQ(multi.GetClientId(1, 2), "level_1");

    EXPECT_EQ(QVGameplay::SimpleSceneListData().GetScene(3, 1), SceneReference());
    EXPECT_TRUE(QVGameplay::MultiSceneListData().GetScenes(3, 1).empty());
    EXPECT_EQ(QVGameplay::MultiSceneListData().GetClientId(0, 1), "");
}

// Writes the orders into a vector owned by the test, because the source itself is handed over as a
// unique_ptr. The other answers are built from the arguments, so a forwarded call can be told by
// its result.
class RecordingLevelData : public QVGameplay::ILevelData
{
public:
    explicit RecordingLevelData(std::vector<QVGameplay::LevelOrderType>& orders) : m_orders(orders) {}
    void SetOrder(QVGameplay::LevelOrderType order) override { m_orders.push_back(order); }
    std::vector<std::string> GetScenesInternal(std::int32_t level, std::int32_t stage) override
    {
        return {"scene" + std::to_string(level) + "_" + std::to_string(stage)};
    }
    std::int32_t GetLevelSizeInternal(std::int32_t level) override { return level + 2; }
    std::string GetUniqueIdInternal(std::int32_t level, std::int32_t stage) override
    {
        return "id" + std::to_string(level);
    }
    std::int32_t LoopedLevelBuffer() override { return 1; }

private:
    std::vector<QVGameplay::LevelOrderType>& m_orders;
};

TEST(LevelOrderManagerTest, ForwardsToTheGamesLevelSourceAndAnswersEmptyWithoutOne)
{
    using QVGameplay::LevelOrderManager;
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(3, 1), "l3s1");
    {
        TestSupport::TestApp app;
        LevelOrderManager::SetLevelDataFactory({});
        EXPECT_TRUE(LevelOrderManager::Instance()->GetScenes(0, 0).empty());
        EXPECT_EQ(LevelOrderManager::Instance()->GetLevelSize(1), 0);
        EXPECT_EQ(LevelOrderManager::Instance()->GetUniqueId(1, 0), "");
    }
    std::vector<QVGameplay::LevelOrderType> orders;
    LevelOrderManager::SetLevelDataFactory([&orders] { return std::make_unique<RecordingLevelData>(orders); });
    {
        TestSupport::TestApp app;
        LevelOrderManager& manager = *LevelOrderManager::Instance();
        manager.SetOrder(LevelOrderManager::OrderType::LEVELS_WITH_STAGES);
        // The test asks only for LEVELS_WITH_STAGES; the LEVELS before it is sent by the manager
        // on its own.
        EXPECT_EQ(orders, (std::vector{LevelOrderManager::OrderType::LEVELS,
                                       LevelOrderManager::OrderType::LEVELS_WITH_STAGES}));
        EXPECT_EQ(manager.GetScenes(2, 1), (std::vector<std::string>{"scene2_1"}));
        EXPECT_EQ(manager.GetLevelSize(3), 5);
        EXPECT_EQ(manager.GetUniqueId(4, 0), "id4");
    }
    // The factory is kept beyond the life of an app and captures orders by reference, so it is
    // cleared before that vector goes out of scope.
    LevelOrderManager::SetLevelDataFactory({});
}

}
