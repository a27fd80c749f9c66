#include "core/Access/ServerAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// The back-end client comes with its own subsystem; until then every operation answers as for an
// absent manager.

ServerAccess::ServerAccess(std::shared_ptr<QVServer::Server::Server> server,
                           std::shared_ptr<QVServer::Server::ClientABTestSystem> clientABTestSystem,
                           std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler)
{
    detail::StoreIfEmpty(m_server, server);
    detail::StoreIfEmpty(m_clientABTestSystem, clientABTestSystem);
    detail::StoreIfEmpty(m_playerHandler, playerHandler);
}

void ServerAccess::WriteOutCache()
{
}

bool ServerAccess::GetIsLiveEnvironment() const
{
    return false;
}

bool ServerAccess::GetHasAuthPlayer() const
{
    return false;
}

std::string ServerAccess::GetPlayerID() const
{
    return {};
}

std::string ServerAccess::GetInstallID() const
{
    return {};
}

std::optional<std::string> ServerAccess::GetClientABGroupIDFromTestID(const std::string& testID) const
{
    return std::nullopt;
}

}
