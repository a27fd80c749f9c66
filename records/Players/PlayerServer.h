#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "records/Players/Player.h"
#include "records/Players/PlayersRequest.h"

namespace QVServer::Server
{
class Server;
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain player server: creates, fetches and updates the install's player account and
// tells its delegate. Callbacks hold the server weakly: once it is gone its answers are dropped.
// Main thread only.
class PlayerServer : public Server::BaseServer, public std::enable_shared_from_this<PlayerServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // A fetched or updated player (null when the answer held none) with the whole answer.
        virtual void HandlePlayer(std::shared_ptr<Player> player,
                                  const std::shared_ptr<Server::ResponseObjectHandler>& responseObjectHandler) = 0;
        virtual void PlayerCreated(std::shared_ptr<Player> player) = 0;
        virtual void Error() = 0;
    };

    // `delegate` may be null; it must outlive the server (the player handler owns it).
    explicit PlayerServer(IDelegate* delegate);

    void CreatePlayer(Server::Server& server, const std::optional<Dynamic::Table>& clientABGroups);
    void GetPlayer(Server::Server& server, const std::string& authPlayerID);
    void UpdatePlayerAdvertisingID(const std::string& authPlayerID, const std::string& advertisingID);
    void UpdatePlayerNotificationToken(const std::string& authPlayerID, const std::string& token);
    void UpdatePlayer(const std::string& authPlayerID, const std::string& countryCode);
    void UpdatePlayerVendorID(const std::string& authPlayerID, const std::string& vendorID);
    void UpdateAcquisition(const std::string& playerID, std::shared_ptr<Player::Acquisition> acquisition);

    // "NewPlayerError code: <code>, status: <status>" for the crash reporter; -2 and "none" stand in
    // for a missing code and status.
    static std::string NewPlayerErrorText(const Dynamic::Table& error);

private:
    void SendUpdate(const std::string& authPlayerID, const PlayersRequest::UpdateOptions& options);
    void UpdateOne(const std::string& authPlayerID, std::string PlayersRequest::UpdateOptions::*field,
                   const std::string& value);
    // Callbacks that reach the delegate while this server lives: Error(), and HandlePlayer().
    Server::QueueCallbacks::ErrorCallback ErrorToDelegate();
    Server::QueueCallbacks::FinishedCallback PlayerToDelegate();
    void Updated(const std::shared_ptr<Server::ResponseObjectHandler>& handler);
    void NewPlayerError(const Dynamic::Table& error);

    IDelegate* m_delegate;
};

}
