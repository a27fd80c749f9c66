/*
 * Holds the two steps behind the list endpoint requests: MakeListRequest fills a new request, and
 * SendThroughHub adds the options' arguments and queues it. Callers set further fields, such as
 * the action, between the two.
 */
#include "records/Bank/HubRequest.h"

#include <utility>

#include "backend/Queue/Request.h"
#include "core/Zazoruze.h"

namespace QVServer::Requests::Detail
{

std::shared_ptr<Server::Request>
MakeListRequest(std::string_view method, std::string_view endpoint, bool cacheToDisk,
                std::optional<Server::CacheSearchCriteria> hitCacheSearch,
                std::optional<std::vector<Server::CacheSearchCriteria>> helperCacheSearch)
{
    auto request = std::make_shared<Server::Request>();
    request->method = std::string(method);
    request->endpoint = std::string(endpoint);
    request->cacheToDisk = cacheToDisk;
    request->hitCacheSearch = std::move(hitCacheSearch);
    request->helperCacheSearch = std::move(helperCacheSearch);
    return request;
}

std::string SendThroughHub(std::shared_ptr<Server::Request> request, const Server::BaseOptions& options,
                           Server::QueueCallbacks::ErrorCallback errorCallback,
                           Server::QueueCallbacks::FinishedCallback successCallback,
                           Server::QueueCallbacks::CacheCallback cacheCallback)
{
    QVCore::ServerAccess* access = QVCore::Zazoruze::Server();
    if (access == nullptr)
    {
        // Leaving here drops the request and its callbacks without running them, so the empty key
        // is the caller's only sign.
        return {};
    }
    // UpdateArgs is virtual, so derived options such as GDPROptions add their own keys here. It
    // must run before the request is moved away below.
    options.UpdateArgs(*request->requestData.args);
    return access->AddRequest(std::move(request), options.requestGroupId, std::move(errorCallback),
                              std::move(successCallback), std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

}
