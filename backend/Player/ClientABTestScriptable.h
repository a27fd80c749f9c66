#pragma once

#include <string>
#include <vector>

namespace QVServer::Server {

// One group of a client A/B test.
struct ClientABTestGroup {
    std::string clientID;  // the group's id inside the app
    float weight = 0.0f;   // relative share of installs, >= 0
};

// One client A/B test: its id on the back-end's testing service and its groups, in order.
struct ClientABTest {
    bool assignPlayers = true;  // new installs are put into a group
    std::string plimsettID;     // key of the stored group and of the groups sent at creation
    std::vector<ClientABTestGroup> groups;
};

// The data asset of client A/B tests that the scene's server interface provides. Its tests, ids and
// weights are game content.
struct ClientABTestScriptable {
    std::vector<ClientABTest> clientABTests;
};

}
