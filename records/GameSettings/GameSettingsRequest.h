#pragma once

#include <string>
#include <string_view>

#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of the remote settings document. Main thread only.
class GameSettingsRequest
{
public:
    static constexpr std::string_view ENDPOINT = "games-settings";
    // The cached document the cached answer is built from.
    static constexpr std::string_view CACHE_OBJECT_ID = "settings";

    GameSettingsRequest() = delete;

    // GET "games-settings", cached to disk, answered from the cached document "settings", with the
    // options' arguments ("limit", "sort_by") and request group, the options' cache time-out and no
    // response time-out, queued through the hub. Returns the queue key; empty when the hub holds no
    // back-end client (then no callback ever comes).
    static std::string RequestGameSettings(const Server::BaseOptions& options,
                                           Server::QueueCallbacks::ErrorCallback errorCallback,
                                           Server::QueueCallbacks::FinishedCallback successCallback,
                                           Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
