/*
 * Forwards queue, cache, identity and environment calls to the back-end client, and A/B group
 * questions to a separate test system. Each method locks just the one weak pointer it needs, so
 * the two can come and go independently. The strong reference lives for the length of the call,
 * and results are returned by value, so a caller never holds a reference into the client.
 */
#include "core/Access/ServerAccess.h"

#include <utility>

#include "backend/Player/ClientABTestSystem.h"
#include "backend/Player/PlayerHandler.h"
#include "backend/Queue/Server.h"
#include "core/Access/AccessFields.h"

namespace QVCore
{

ServerAccess::ServerAccess(std::shared_ptr<QVServer::Server::Server> server,
                           std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                           std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler)
{
    detail::StoreIfEmpty(m_server, server);
    detail::StoreIfEmpty(m_clientABTestSystem, clientABTestSystem);
    detail::StoreIfEmpty(m_playerHandler, playerHandler);
}

std::string ServerAccess::AddRequest(std::shared_ptr<QVServer::Server::Request> request,
                                     std::optional<std::string> groupId,
                                     QVServer::Server::QueueCallbacks::ErrorCallback errorCallback,
                                     QVServer::Server::QueueCallbacks::FinishedCallback finishedCallback,
                                     QVServer::Server::QueueCallbacks::CacheCallback cacheCallback,
                                     std::int64_t cacheTimeout, float responseTimeout)
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    // Without a client the request is not kept for later and none of the callbacks runs, the error
    // callback included. The empty key is the caller's only sign of this.
    if (!server)
    {
        return {};
    }
    // The arguments taken by value are moved, not copied, so they must not be used after this
    // line.
    return server->QueueRequest(std::move(request), std::move(groupId), std::move(errorCallback),
                                std::move(finishedCallback), std::move(cacheCallback), cacheTimeout, responseTimeout);
}

void ServerAccess::WriteOutCache()
{
    if (std::shared_ptr<QVServer::Server::Server> server = m_server.lock())
    {
        server->WriteOutCache(false);
    }
}

bool ServerAccess::GetIsLiveEnvironment() const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server && server->IsCurrentEnvironmentLive();
}

bool ServerAccess::GetHasAuthPlayer() const
{
    // The client is asked each time instead of remembering the answer, so a change in the stored
    // auth details shows at the next call.
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server && !server->GetAuthDetails().authPlayerId.empty();
}

std::string ServerAccess::GetPlayerID() const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    // Copies the id out of the auth details while the client is still locked. An empty string
    // means either no client or no stored id.
    return server ? server->GetAuthDetails().authPlayerId : std::string();
}

std::string ServerAccess::GetInstallID() const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server ? server->GetAuthDetails().authInstallId : std::string();
}

std::optional<std::string> ServerAccess::GetClientABGroupIDFromTestID(const std::string& testID) const
{
    std::shared_ptr<QVServer::Server::ClientABTestSystem> system = m_clientABTestSystem.lock();
    // Depends on the test system alone and still answers when the client is gone. A missing system
    // and an unknown test both give `nullopt`, so the caller cannot tell them apart.
    return system ? system->GetGroupIDFromTestID(testID) : std::nullopt;
}

QVServer::Server::ServerTraffic ServerAccess::GetTraffic() const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server ? server->GetTraffic() : QVServer::Server::ServerTraffic{};
}

std::string ServerAccess::GetBaseURI() const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server ? server->GetBaseURI() : std::string();
}

bool ServerAccess::IsRequestActive(const std::string& queueKey) const
{
    std::shared_ptr<QVServer::Server::Server> server = m_server.lock();
    return server && server->KeyExistsAndIsActive(queueKey);
}
}
