#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ServerObjects/ServerObjectBase.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// The back-end's account record of this install (object type "player"). No constructor sets a
// value; every field is filled from the back-end's answer. Main thread only.
class Player : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view QUORVIN_PLAYER = "quorvin_player";
    static constexpr std::string_view REGULAR_PLAYER = "regular_player";
    static constexpr std::string_view GUEST_PLAYER = "guest_player";
    static constexpr std::string_view GHOST_PLAYER = "ghost_player";

    // One install attribution entry; no identity, no uploadable key.
    class Acquisition : public Server::ServerObjectBase
    {
    public:
        std::string status;
        std::string source;
        std::string sourceHash;
        std::string campaign;
        std::string campaignHash;

    protected:
        void AddMappings() override;
    };

    std::string country;
    std::string pushNotificationToken;
    std::string status;
    int64_t lastActive = 0;  // epoch milliseconds
    std::string playerType;
    std::vector<std::shared_ptr<Acquisition>> acquisition;
    bool recordAnalytics = false;
    std::string advertisingID;  // the hash last sent
    std::string vendorID;
    bool pristinePlayer = false;
    std::string facebookBusinessToken;
    std::string adjustID;

protected:
    void AddMappings() override;
};

}
