/*
 * Sends the settings request, passes its outcome to the delegate and reports whether the call was
 * answered or is still waiting. The success callback sets a flag that is checked first; otherwise
 * the returned key is looked up in the client's queue.
 */
#include "records/GameSettings/GameSettingsServer.h"

#include <string>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "core/Zazoruze.h"
#include "records/GameSettings/GameSettingsRequest.h"

namespace QVServer::Requests
{

GameSettingsServer::GameSettingsServer(IDelegate* delegate)
    : BaseServer("QVServer.Requests.GameSettingsServer"), m_delegate(delegate)
{
}

bool GameSettingsServer::GetGameSettings(std::int32_t cacheTimeout)
{
    Server::BaseOptions options;
    options.cacheTimeOut = cacheTimeout;
    // A fresh cached answer arrives inside the call below; it counts as answered.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<GameSettingsServer> self = weak_from_this();
    // `answered` is a shared bool because a queued answer can arrive after this function has
    // returned, when a plain local would be gone.
    const std::string key = GameSettingsRequest::RequestGameSettings(
        options,
        [self](const Dynamic::Table&) {
            std::shared_ptr<GameSettingsServer> live = self.lock();
            if (live && live->m_delegate != nullptr)
            {
                live->m_delegate->GetGameSettingsFail();
            }
        },
        [self, answered](std::shared_ptr<Server::ResponseObjectHandler> handler) {
            *answered = true;
            // The locked pointer keeps the server alive while its delegate runs, even if the
            // delegate lets go of it.
            std::shared_ptr<GameSettingsServer> live = self.lock();
            if (live && live->m_delegate != nullptr)
            {
                live->m_delegate->GetGameSettingsSuccess(handler);
            }
        },
        [self](std::shared_ptr<Server::ResponseObjectHandler> handler) {
            std::shared_ptr<GameSettingsServer> live = self.lock();
            if (live && live->m_delegate != nullptr)
            {
                live->m_delegate->GetGameSettingsCache(handler);
            }
        });
    // An older cached answer does not set the flag, so in that case the queue lookup below decides
    // the result.
    if (*answered)
    {
        return true;
    }
    const QVCore::ServerAccess* access = QVCore::Zazoruze::Server();
    return access != nullptr && !key.empty() && access->IsRequestActive(key);
}

}
