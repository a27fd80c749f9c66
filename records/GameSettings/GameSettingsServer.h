#pragma once

#include <cstdint>
#include <memory>

#include "backend/Player/BaseServer.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the remote settings document: sends the settings request and tells its
// delegate how it ended. Callbacks hold the server weakly: once it is gone its answers are dropped.
// Main thread only.
class GameSettingsServer : public Server::BaseServer, public std::enable_shared_from_this<GameSettingsServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // An answer of the back end, or a cached answer young enough for the cache time-out.
        virtual void GetGameSettingsSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        // An older cached answer, handed over before the request is queued.
        virtual void GetGameSettingsCache(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        // An error answer; its table is dropped.
        virtual void GetGameSettingsFail() = 0;
    };

    // `delegate` may be null; it must outlive the server (the settings manager owns it).
    explicit GameSettingsServer(IDelegate* delegate);

    // Sends the settings request with that cache time-out (ms) and the default options otherwise
    // (no request group). Returns true when the request was answered at once or waits in the
    // back-end client's queue; false when neither happened (no back-end client, no player id yet,
    // requests frozen), in which case no callback will ever come for this call. A cached answer
    // may have reached the cache callback in either case.
    bool GetGameSettings(std::int32_t cacheTimeout);

private:
    IDelegate* m_delegate;
};

}
