#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace GameRequests
{

// The request builder of the level order. Main thread only.
class LevelRequest
{
public:
    static constexpr const char* ENDPOINT = "gorsedale/levels";

    // GET "gorsedale/levels", cached to disk, with the caller's hit and helper searches, through the
    // hub's back-end client with the options' group and cache time-out and no response time-out.
    // The queue key, or empty (and no callback ever) without a back-end client.
    static std::string GetLevels(const QVServer::Server::BaseOptions& options,
                                 std::optional<QVServer::Server::CacheSearchCriteria> cacheSearch,
                                 std::optional<std::vector<QVServer::Server::CacheSearchCriteria>> helperCacheSearch,
                                 QVServer::Server::QueueCallbacks::ErrorCallback errorCallback,
                                 QVServer::Server::QueueCallbacks::FinishedCallback successCallback,
                                 QVServer::Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
