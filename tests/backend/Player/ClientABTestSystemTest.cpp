#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Player/ClientABTestSystem.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "support/TestApp.h"

namespace {

using QVServer::Server::ClientABTest;
using QVServer::Server::ClientABTestScriptable;
using QVServer::Server::ClientABTestSystem;

ClientABTest MakeTest(std::string id, std::vector<float> weights, bool assign = true)
{
    ClientABTest test;
    test.plimsettID = std::move(id);
    test.assignPlayers = assign;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        test.groups.push_back({"group_" + std::to_string(i), weights[i]});
    }
    return test;
}

TEST(ClientABTestSystemTest, RollWalksTheWeightsInOrder)
{
    const struct {
        std::vector<float> weights;
        float roll;
        std::optional<std::string> clientID;
        std::string letter;
    } cases[] = {
        {{1, 1}, 0.0f, "group_0", "A"},   {{1, 1}, 1.0f, "group_0", "A"}, {{1, 1}, 1.01f, "group_1", "B"},
        {{1, 1}, 2.0f, "group_1", "B"},   {{0, 1}, 0.0f, "group_0", "A"},  // a zero weight wins only at exactly 0
        {{0, 1}, 0.001f, "group_1", "B"}, {{}, 0.0f, std::nullopt, "A"},  {{1, 2, 3}, 3.5f, "group_2", "C"},
    };
    for (const auto& c : cases) {
        std::string letter;
        EXPECT_EQ(ClientABTestSystem::SelectGroupForRoll(MakeTest("t", c.weights), c.roll, letter), c.clientID);
        EXPECT_EQ(letter, c.letter);
    }
}

class ClientABTestSystemStore : public testing::Test {
protected:
    ClientABTestSystemStore()
    {
        m_saveData->Initialise(nullptr);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
    }

    std::optional<std::string> Stored(const std::string& testID) const
    {
        return m_saveData->GetString(QVCore::SaveData::BucketClientAB::AB_TEST_GROUP, testID, std::nullopt);
    }

    TestSupport::TestApp m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData =
        std::make_shared<QVCore::SaveData::SaveDataManager>();
};

TEST_F(ClientABTestSystemStore, DrawsOncePerTestStoresClientIdAndSendsLetters)
{
    auto asset = std::make_shared<ClientABTestScriptable>();
    asset->clientABTests = {MakeTest("colour", {0, 1}), MakeTest("off", {1}, false), MakeTest("", {1})};
    ClientABTestSystem system;
    system.Initialise(asset);

    const std::optional<Dynamic::Table> first = system.AssignGroups();
    ASSERT_TRUE(first);
    EXPECT_EQ(Dynamic(*first), QVServer::JSON::JsonDecode(R"({"colour":"B"})"));
    EXPECT_EQ(Stored("colour"), "group_1");  // the save data holds the client id, the request the letter
    EXPECT_EQ(system.GetGroupIDFromTestID("colour"), "group_1");
    EXPECT_EQ(system.GetGroupIDFromTestID("off"), std::nullopt);
    EXPECT_EQ(system.GetGroupIDFromTestID(""), std::nullopt);

    // A creation that failed leaves the draw stored: the next creation carries the same letter and
    // draws nothing new.
    const std::optional<Dynamic::Table> again = system.AssignGroups();
    ASSERT_TRUE(again);
    EXPECT_EQ(Dynamic(*again), QVServer::JSON::JsonDecode(R"({"colour":"B"})"));
    EXPECT_EQ(Stored("colour"), "group_1");
}

TEST_F(ClientABTestSystemStore, NothingToSendWithoutAssetOrAssigningTests)
{
    ClientABTestSystem none;
    none.Initialise(nullptr);
    EXPECT_EQ(none.AssignGroups(), std::nullopt);

    auto asset = std::make_shared<ClientABTestScriptable>();
    asset->clientABTests = {MakeTest("off", {1, 1}, false)};
    ClientABTestSystem offOnly;
    offOnly.Initialise(asset);
    EXPECT_EQ(offOnly.AssignGroups(), std::nullopt);
    EXPECT_EQ(Stored("off"), std::nullopt);
}

}
