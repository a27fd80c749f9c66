/*
 * Checks how two level sources, one fed with back-end records and one with scene lists, turn a
 * level and a stage number into scene names, a size and a unique id. Both run a table of Case rows
 * through the same look-ups under several orders. The back-end cases each build a fresh source and
 * set its order before handing over the records, while the local ones switch the order on one
 * component that a loaded scene created.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Levels/LevelDataLocal.h"
#include "game/Levels/LevelDataTarnic.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

using Order = QVGameplay::LevelOrderType;
using Strings = std::vector<std::string>;

// One look-up of a level source: the level and stage asked for and what it answers.
struct Case
{
    Order order;
    // Level and stage both count from zero.
    std::int32_t level;
    std::int32_t stage;
    Strings scenes;
    // What is counted depends on the order and the source: a back-end chunk level made of two
    // records has size 1, while the local source counts a chunk level's scenes.
    std::int32_t size;
    std::string uniqueId;
    const char* metadataClient = nullptr;  // the back-end source's record behind it; null: none
};

// Fills these three fields and leaves the others at their defaults.
std::shared_ptr<GameRequests::Level> Record(std::string clientId, std::string levelType, Strings miniGames = {})
{
    auto level = std::make_shared<GameRequests::Level>();
    level->clientID = std::move(clientId);
    level->levelType = std::move(levelType);
    level->miniGameID = std::move(miniGames);
    return level;
}

// Five records in the back-end's order: two runs closed by an end-stage record (either case), then
// one record no run closes.
std::vector<std::shared_ptr<GameRequests::Level>> Records()
{
    return {Record("a", "standard", {"m1", "m2"}), Record("b", "END_STAGE"), Record("c", "standard", {"m3"}),
            Record("d", "end_stage"), Record("e", "standard")};
}

TEST(LevelDataTarnicTest, EachOrderLaysTheBackEndsRecordsOutAsItsLevels)
{
    // Under LEVELS_WITH_STAGES a record is a level and its mini-games are the stages: stage 1 of
    // "a" is "m2", and "b" has none, which leaves the bare frame but still its metadata. Under
    // LEVELS_WITH_CHUNKS a run and its closing record form one level, so "a" and "b" give the id
    // "a;b;" with the metadata of the first.
    const Case cases[] = {
        {Order::LEVELS, 2, 0, {"Start", "c", "End"}, 1, "c", "c"},
        // Past the last level with a buffer of 1, the last level repeats.
        {Order::LEVELS, 9, 0, {"Start", "e", "End"}, 1, "e", "e"},
        {Order::LEVELS_WITH_STAGES, 0, 1, {"Start", "m2", "End"}, 2, "m2", "a"},
        {Order::LEVELS_WITH_STAGES, 1, 0, {"Start", "End"}, 0, "", "b"},
        {Order::LEVELS_WITH_CHUNKS, 0, 0, {"Start", "a", "b", "End"}, 1, "a;b;", "a"},
        {Order::LEVELS_WITH_CHUNKS, 1, 0, {"Start", "c", "d", "End"}, 1, "c;d;", "c"},
        {Order::LEVELS_WITH_STAGE_WITH_CHUNKS, 0, 0, {"Start", "End"}, 0, "", nullptr},
    };
    TestSupport::TestApp app;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << " level " << c.level);
        // A new source for each row, so no order or records carry over from the row before.
        LevelDataTarnic data;
        // Without remote settings the buffer still cycles through one level.
        EXPECT_EQ(data.LoopedLevelBuffer(), 1);
        data.SetStartEndChunk("Start", "End");
        data.SetOrder(c.order);
        data.GetLevelsSuccess(Records());
        EXPECT_EQ(data.GetScenesInternal(c.level, c.stage), c.scenes);
        EXPECT_EQ(data.GetLevelSizeInternal(c.level), c.size);
        EXPECT_EQ(data.GetUniqueIdInternal(c.level, c.stage), c.uniqueId);
        const std::shared_ptr<GameRequests::Level> metadata = data.GetServerMetadata(c.level, c.stage);
        EXPECT_EQ(metadata ? metadata->clientID : "<none>", c.metadataClient != nullptr ? c.metadataClient : "<none>");
    }
}

TEST(LevelDataTarnicTest, AFailedAnswerKeepsTheLevelsAndNoAnswerMeansNoLevels)
{
    TestSupport::TestApp app;
    LevelDataTarnic data;
    data.SetOrder(Order::LEVELS);
    // No answer has come yet: the look-ups give empty results instead of indexing an empty list.
    EXPECT_TRUE(data.GetScenesInternal(0, 0).empty());
    EXPECT_EQ(data.GetLevelSizeInternal(0), 0);
    EXPECT_EQ(data.GetServerMetadata(0, 0), nullptr);
    data.GetLevelsSuccess(Records());
    data.GetLevelsFail({});
    // Level 4 is the fifth record. No start or end chunk was set here, so the list holds the level
    // alone, without empty names around it.
    EXPECT_EQ(data.GetScenesInternal(4, 0), (Strings{"e"}));
    EXPECT_TRUE(data.GetUniqueIdInternal(-1, 0).empty());
}

class LevelDataLocalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto simple = std::make_shared<QVGameplay::SimpleSceneListData>();
        // The start scene is the one framing scene set on this list, so its rows below end with
        // the level's scene.
        simple->startScene = QVGameplay::SceneReference("Start");
        for (const char* name : {"L0", "L1", "L2"})
        {
            simple->levels.push_back({QVGameplay::SceneReference(name)});
        }
        auto multi = std::make_shared<QVGameplay::MultiSceneListData>();
        multi->startScene = QVGameplay::SceneReference("MStart");
        multi->inbetweenScene = QVGameplay::SceneReference("Mid");
        multi->finalScene = QVGameplay::SceneReference("MEnd");
        // Levels of two, one and three scenes, so that a size taken from the wrong level shows.
        const std::vector<Strings> levels = {{"a", "b"}, {"c"}, {"d", "e", "f"}};
        for (const Strings& scenes : levels)
        {
            QVGameplay::MultiSceneListData::SceneData level;
            for (const std::string& scene : scenes)
            {
                level.scenes.emplace_back(scene);
            }
            multi->levels.push_back(level);
        }
        // Set as a scene sets it: before the component is created.
        Platform::SceneManager::RegisterScene("Levels", [simple, multi](Platform::Scene) {
            // The lambda holds its own shared pointers, so the lists outlive SetUp's locals.
            auto* data = Platform::SceneObject::Create("LevelData")->AddComponent<LevelDataLocal>();
            data->SetSimpleList(simple);
            data->SetMultiList(multi);
            // More than the three levels, so the limit applied at creation has something to cut.
            data->SetLoopedLevelBuffer(10);
        });
        ASSERT_TRUE(Platform::SceneManager::LoadScene("Levels"));
        m_data = Platform::SceneManager::FindFirst<LevelDataLocal>();
        // A fatal failure in SetUp keeps the test's body from running, so the bodies can use
        // m_data unchecked.
        ASSERT_NE(m_data, nullptr);
    }

    TestSupport::TestApp m_app;
    // Points at the component in the loaded scene; the fixture does not own it.
    LevelDataLocal* m_data = nullptr;
};

TEST_F(LevelDataLocalTest, EachOrderFramesTheLevelsScenesWithTheListsOwn)
{
    // Limited at creation to the three levels of the simple list.
    EXPECT_EQ(m_data->LoopedLevelBuffer(), 3);
    // Level 4 runs past the three levels and wraps to 4 - 3 = 1, "L1". A stage past the level's
    // last gives the frame alone, with the size unchanged. Chunks put all the level's scenes in
    // one row with "Mid" between neighbours, so the single "c" gets none, and there the stage
    // number still picks the unique id.
    const Case cases[] = {
        {Order::LEVELS, 1, 0, {"Start", "L1"}, 1, "L1"},
        {Order::LEVELS, 4, 0, {"Start", "L1"}, 1, "L1"},
        {Order::LEVELS_WITH_STAGES, 0, 1, {"MStart", "b", "MEnd"}, 2, ""},
        {Order::LEVELS_WITH_STAGES, 1, 3, {"MStart", "MEnd"}, 1, ""},
        {Order::LEVELS_WITH_CHUNKS, 2, 1, {"MStart", "d", "Mid", "e", "Mid", "f", "MEnd"}, 3, "e"},
        {Order::LEVELS_WITH_CHUNKS, 1, 0, {"MStart", "c", "MEnd"}, 1, "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(c.order) << " level " << c.level);
        m_data->SetOrder(c.order);
        EXPECT_EQ(m_data->GetScenesInternal(c.level, c.stage), c.scenes);
        EXPECT_EQ(m_data->GetLevelSizeInternal(c.level), c.size);
        EXPECT_EQ(m_data->GetUniqueIdInternal(c.level, c.stage), c.uniqueId);
    }
}

TEST_F(LevelDataLocalTest, TheBufferStaysWithinItsBounds)
{
    // The setter keeps the value between two constants: 0 is raised to the lower and a million is
    // cut to the upper.
    m_data->SetLoopedLevelBuffer(0);
    EXPECT_EQ(m_data->LoopedLevelBuffer(), LevelDataLocal::MIN_LOOPED_LEVEL_BUFFER);
    m_data->SetLoopedLevelBuffer(1000000);
    EXPECT_EQ(m_data->LoopedLevelBuffer(), LevelDataLocal::MAX_LOOPED_LEVEL_BUFFER);
}

}
