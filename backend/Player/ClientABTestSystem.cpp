/*
 * Puts the player into a group of each client A/B test that assigns players and reports the result
 * as a table from test id to group letter. The letter is the group's position in the test, "A" for
 * the first, while the save data keeps the group's client id. A stored group is reported again
 * instead of being drawn anew, so Initialise must have supplied the tests before AssignGroups can
 * return anything.
 */
#include "backend/Player/ClientABTestSystem.h"

#include <utility>

#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"

namespace QVServer::Server {
namespace {

// Null when the stored id no longer names a group of the test; AssignGroups then leaves that test
// out and draws no new group.
std::optional<std::string> LetterOfGroup(const ClientABTest& test, const std::string& clientID)
{
    char letter = 'A';
    for (const ClientABTestGroup& group : test.groups) {
        if (group.clientID == clientID) {
            return std::string(1, letter);
        }
        ++letter;
    }
    return std::nullopt;
}

}

void ClientABTestSystem::Initialise(std::shared_ptr<const ClientABTestScriptable> clientAB)
{
    m_clientAB = std::move(clientAB);
}

std::optional<Dynamic::Table> ClientABTestSystem::AssignGroups()
{
    if (!m_clientAB) {
        return std::nullopt;
    }
    // Stays null until a test contributes a letter.
    std::optional<Dynamic::Table> groups;
    for (const ClientABTest& test : m_clientAB->clientABTests) {
        if (test.plimsettID.empty() || !test.assignPlayers) {
            continue;
        }
        const std::optional<std::string> stored = GetGroupIDFromTestID(test.plimsettID);
        if (stored && !stored->empty()) {
            // Drawn by an earlier creation that failed: the back-end has not heard of it yet.
            if (std::optional<std::string> letter = LetterOfGroup(test, *stored)) {
                if (!groups) {
                    groups.emplace();
                }
                groups->Set(test.plimsettID, Dynamic(*letter));
            }
            continue;
        }
        std::string letter;
        const std::optional<std::string> clientID = SelectGroupForTest(test, letter);
        if (!groups) {
            groups.emplace();
        }
        groups->Set(test.plimsettID, Dynamic(letter));
        // Without a core the letter is still returned, but the draw is not stored.
        if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core()) {
            core->SetString(QVCore::SaveData::BucketClientAB::AB_TEST_GROUP, clientID, test.plimsettID);
        }
    }
    return groups;
}

std::optional<std::string> ClientABTestSystem::SelectGroupForTest(const ClientABTest& test, std::string& groupID) const
{
    float sum = 0.0f;
    for (const ClientABTestGroup& group : test.groups) {
        sum += group.weight;
    }
    Platform::Application* app = Platform::Application::Current();
    // Without an application the roll is 0, which selects the first group.
    const double unit = app != nullptr ? app->RandomValue() : 0.0;
    return SelectGroupForRoll(test, static_cast<float>(unit * sum), groupID);
}

std::optional<std::string> ClientABTestSystem::SelectGroupForRoll(const ClientABTest& test, float r,
                                                                  std::string& groupID)
{
    float total = 0.0f;
    char letter = 'A';
    for (const ClientABTestGroup& group : test.groups) {
        total += group.weight;
        // With weights 1 and 3, a roll of 2.5 passes the total 1 and stops at 4, giving "B".
        if (total >= r) {
            groupID = std::string(1, letter);
            return group.clientID;
        }
        ++letter;
    }
    // Reached when no total covers the roll. A test without groups gives "A" and a null client id.
    groupID = std::string(1, letter);
    return std::nullopt;
}

std::optional<std::string> ClientABTestSystem::GetGroupIDFromTestID(const std::string& plimsettID) const
{
    if (plimsettID.empty()) {
        return std::nullopt;
    }
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr) {
        return std::nullopt;
    }
    return core->GetString(QVCore::SaveData::BucketClientAB::AB_TEST_GROUP, std::nullopt, plimsettID);
}

}
