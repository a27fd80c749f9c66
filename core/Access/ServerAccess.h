#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/Queue/QueueCallbacks.h"
#include "backend/Queue/ServerSettings.h"

namespace QVServer::Server
{
class Server;
class ClientABTestSystem;
class PlayerHandler;
class Request;
}

namespace QVCore
{

// The hub's door to the back-end client: the request queue, its cache file, the environment and
// the stored identity, and the client A/B groups. Holds the three managers weakly; every
// operation is safe without them (false, empty or null). Main thread only.
class ServerAccess
{
public:
    ServerAccess(std::shared_ptr<QVServer::Server::Server> server,
                 std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                 std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler);

    // `Server.QueueRequest` with the same arguments; the queue key, or empty without a client.
    std::string AddRequest(std::shared_ptr<QVServer::Server::Request> request, std::optional<std::string> groupId,
                           QVServer::Server::QueueCallbacks::ErrorCallback errorCallback,
                           QVServer::Server::QueueCallbacks::FinishedCallback finishedCallback,
                           QVServer::Server::QueueCallbacks::CacheCallback cacheCallback = {},
                           std::int64_t cacheTimeout = 0, float responseTimeout = -1.0f);
    // Writes the back-end cache file on the calling thread.
    void WriteOutCache();
    bool GetIsLiveEnvironment() const;
    // True when the stored auth details hold a non-empty player id.
    bool GetHasAuthPlayer() const;
    std::string GetPlayerID() const;
    std::string GetInstallID() const;
    // The group drawn for that client A/B test; null for an unknown test.
    std::optional<std::string> GetClientABGroupIDFromTestID(const std::string& testID) const;
    // What the client sent and how the answers ended; all zero without a client.
    QVServer::Server::ServerTraffic GetTraffic() const;
    // The base address in use; empty without a client.
    std::string GetBaseURI() const;
    // True while the request under that queue key waits in the queue or is under way; false
    // without a client.
    bool IsRequestActive(const std::string& queueKey) const;

private:
    std::weak_ptr<QVServer::Server::Server> m_server;
    std::weak_ptr<QVServer::Server::ClientABTestSystem> m_clientABTestSystem;
    std::weak_ptr<QVServer::Server::PlayerHandler> m_playerHandler;
};

}
