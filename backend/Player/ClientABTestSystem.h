#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/Dynamic.h"
#include "backend/Player/ClientABTestScriptable.h"

namespace QVServer::Server {

// Draws, once per install and per test, one weighted random group for each client A/B test that
// assigns players, stores the group's client id under "AB_TEST_GROUP" (sub-key: the test id) in the
// save data, and gives the back-end the group letters with the player creation. Draws use the
// application's seeded random source. Without save data nothing is stored (and every test counts
// as not drawn yet). Main thread only.
class ClientABTestSystem {
public:
    ClientABTestSystem() = default;

    // Keeps the asset; null leaves the system without tests.
    void Initialise(std::shared_ptr<const ClientABTestScriptable> clientAB);

    // Test id -> group letter ("A" for the first group) for every test drawn now and every test drawn
    // by an earlier creation that failed (its group is stored, the back-end never heard of it); none
    // when there is no asset or nothing to send. Called only when a player account is created.
    std::optional<Dynamic::Table> AssignGroups();
    // A weighted draw in [0, sum of weights]: the chosen group's client id (none for a test without
    // groups), its letter in `groupID`.
    std::optional<std::string> SelectGroupForTest(const ClientABTest& test, std::string& groupID) const;
    // The same walk for a given roll `r`, so the rule can be checked at its edges.
    static std::optional<std::string> SelectGroupForRoll(const ClientABTest& test, float r, std::string& groupID);
    // The stored client id for that test; none for an empty id or when nothing is stored.
    std::optional<std::string> GetGroupIDFromTestID(const std::string& plimsettID) const;

private:
    std::shared_ptr<const ClientABTestScriptable> m_clientAB;
};

}
