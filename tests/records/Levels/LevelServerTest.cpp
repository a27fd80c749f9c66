/*
 * Checks how the level server turns an answer into the list of levels a game receives. The levels
 * come as hits, while their playing order comes from a separate ordering record among the helper
 * objects, and the two are joined by object id. The tests cover the normal join, a repeat served
 * from the cache, ids with no level behind them, an answer lacking the ordering record, and levels
 * of a class other than the one asked for.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Bank/EconomyFixtureRig.h"
#include "records/Levels/LevelRequest.h"

namespace
{

using namespace EconomyTest;

// A level class that is not the one registered under "gorsedale_level".
class OtherLevel : public GameRequests::Level
{
};

// Reduces levels to their client ids, in the order given, so that one comparison checks both which
// levels came and how they are sorted.
std::vector<std::string> ClientIds(const std::vector<std::shared_ptr<TestProjectLevel>>& levels)
{
    std::vector<std::string> ids;
    for (const auto& level : levels)
    {
        ids.push_back(level->clientID);
    }
    return ids;
}

TEST(LevelServerTest, HandsTheGamesLevelsInTheBackEndsOrderAndAnswersARepeatFromTheCache)
{
    EconomyRig rig;
    rig.Start();
    RecordingDelegate delegate;
    auto server = std::make_shared<GameRequests::LevelServer<TestProjectLevel>>(&delegate);
    server->GetLevels();
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"GetLevelsSuccess"});
    // The fixture stores the bonus level fourth; the ordering record plays it last.
    EXPECT_EQ(ClientIds(delegate.levels), (std::vector<std::string>{"1", "2", "3", "5", "6", "4"}));
    ASSERT_FALSE(delegate.levels.empty());
    EXPECT_EQ(delegate.levels.front()->objectID, "level_01");
    EXPECT_EQ(delegate.levels.front()->category, "hills");
    EXPECT_FLOAT_EQ(delegate.levels.front()->baseFuel, 20.0f);
    EXPECT_EQ(delegate.levels.back()->levelType, "bonus");

    // Within 5000 ms the cached answer serves alone and nothing goes out.
    const std::size_t sent = rig.Backend().RequestCount("GET", "gorsedale/levels");
    // Cleared so that the comparison after the second read cannot pass on levels left from the
    // first.
    delegate.levels.clear();
    server->GetLevels();
    // Steps a fixed time instead of waiting for the callback, so that a request sent alongside the
    // cached answer would have time to show up in the count. Half a second stays well inside the
    // 5000 ms.
    rig.StepFor(0.5);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"GetLevelsSuccess", "GetLevelsSuccess"}));
    EXPECT_EQ(ClientIds(delegate.levels), (std::vector<std::string>{"1", "2", "3", "5", "6", "4"}));
    EXPECT_EQ(rig.Backend().RequestCount("GET", "gorsedale/levels"), sent);
}

TEST(LevelServerTest, IdsWithoutALevelRecordAreSkipped)
{
    EconomyRig rig;
    rig.Start();
    constexpr std::string_view LEVELS =
        R"("hits": {"a": {"object_id": "a", "object_type": "gorsedale_level", "client_id": "A"},)"
        R"( "b": {"object_id": "b", "object_type": "gorsedale_level", "client_id": "B"}},)"
        R"( "order": ["a", "b"])";
    // The ordering record lists b, gone, a. There is no hit for "gone", so it drops out without
    // leaving a null or ending the list, and the result is B, A. The answer's own order (a, b) has
    // no say once the ordering record is there.
    rig.AnswerNext("gorsedale/levels",
                   std::string("{") + std::string(LEVELS) +
                       R"(, "helper_objects": {"o": {"object_id": "o", "object_type": "level_order",)"
                       R"( "ordered_level_ids": ["b", "gone", "a"]}}})");
    RecordingDelegate delegate;
    auto server = std::make_shared<GameRequests::LevelServer<TestProjectLevel>>(&delegate);
    server->GetLevels();
    ASSERT_TRUE(rig.StepUntil([&] { return !delegate.calls.empty(); }));
    EXPECT_EQ(ClientIds(delegate.levels), (std::vector<std::string>{"B", "A"}));
}

TEST(LevelServerTest, AnAnswerWithoutItsOrderingRecordReachesNobody)
{
    // The game keeps the levels it has rather than losing them all to a broken answer.
    EconomyRig rig;
    rig.Start();
    rig.AnswerNext("gorsedale/levels", R"({"hits": {"a": {"object_id": "a", "object_type": "gorsedale_level"}},)"
                                       R"( "order": ["a"]})");
    RecordingDelegate delegate;
    auto server = std::make_shared<GameRequests::LevelServer<TestProjectLevel>>(&delegate);
    server->GetLevels();
    // No delegate call is expected here, so the request's own end is what the test waits for. Its
    // key is read straight after the call, while the request is still the last one in the queue
    // order.
    const std::string key = rig.Client().GetQueueOrder().back();
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.Client().KeyExistsAndIsActive(key); }));
    // Shows that the request did reach the back end; without this, an empty call list could just
    // mean that nothing was sent.
    ASSERT_EQ(rig.Backend().RequestCount("GET", "gorsedale/levels"), 1u);
    // A few more frames, so that a callback arriving after the request has ended would still be
    // caught.
    rig.StepFor(0.2);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST(LevelServerTest, LevelsOfAnotherClassAreNotTheGamesLevels)
{
    EconomyRig rig;
    rig.Start();
    Handler answer;
    QVServer::Server::BaseOptions options;
    // Sends the request directly, without a level server, to get hold of the raw handler. One and
    // the same answer can then be sorted for two different level classes.
    GameRequests::LevelRequest::GetLevels(options, QVServer::Server::CacheSearchCriteria::Of<GameRequests::Level>(),
                                          std::vector{
                                              QVServer::Server::CacheSearchCriteria::Of<GameRequests::LevelOrder>()},
                                          {}, [&answer](Handler handler) { answer = std::move(handler); }, {});
    ASSERT_TRUE(rig.StepUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(GameRequests::LevelServer<TestProjectLevel>::OrderedLevels(answer.get()).size(), 6u);
    // The records were built as the class registered for their object type, so none of them
    // matches OtherLevel and the list is empty. A null answer gives an empty list as well.
    EXPECT_TRUE(GameRequests::LevelServer<OtherLevel>::OrderedLevels(answer.get()).empty());
    EXPECT_TRUE(GameRequests::LevelServer<TestProjectLevel>::OrderedLevels(nullptr).empty());
}

}
