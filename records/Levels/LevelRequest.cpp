/*
 * Builds the level list request and hands it to the shared hub sender in one step, storing nothing
 * itself.
 */
#include "records/Levels/LevelRequest.h"

#include <utility>

#include "records/Bank/HubRequest.h"

namespace GameRequests
{

std::string LevelRequest::GetLevels(const QVServer::Server::BaseOptions& options,
                                    std::optional<QVServer::Server::CacheSearchCriteria> cacheSearch,
                                    std::optional<std::vector<QVServer::Server::CacheSearchCriteria>> helperCacheSearch,
                                    QVServer::Server::QueueCallbacks::ErrorCallback errorCallback,
                                    QVServer::Server::QueueCallbacks::FinishedCallback successCallback,
                                    QVServer::Server::QueueCallbacks::CacheCallback cacheCallback)
{
    namespace Detail = QVServer::Requests::Detail;
    // The `true` turns on disk caching. Searches and callbacks were taken by value and are moved
    // on, so they are spent after this call; `options` is const and stays as the caller had it.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", ENDPOINT, true, std::move(cacheSearch),
                                                          std::move(helperCacheSearch)),
                                  options, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

}
