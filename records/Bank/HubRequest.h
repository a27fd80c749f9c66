#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Server
{
class Request;
}

namespace QVServer::Requests::Detail
{

// A request of the list endpoints: `method` on `endpoint`, cached to disk or not, with the given
// cache searches. The options' arguments are added by SendThroughHub.
std::shared_ptr<Server::Request>
MakeListRequest(std::string_view method, std::string_view endpoint, bool cacheToDisk,
                std::optional<Server::CacheSearchCriteria> hitCacheSearch = {},
                std::optional<std::vector<Server::CacheSearchCriteria>> helperCacheSearch = {});

// Fills the request's arguments from the options and hands it to the hub's back-end client with
// the options' group and cache time-out and no response time-out. The queue key, or empty (and
// no callback ever) when no back-end client is registered.
std::string SendThroughHub(std::shared_ptr<Server::Request> request, const Server::BaseOptions& options,
                           Server::QueueCallbacks::ErrorCallback errorCallback,
                           Server::QueueCallbacks::FinishedCallback successCallback,
                           Server::QueueCallbacks::CacheCallback cacheCallback);

// A callback that runs `call(server, arguments...)` while the per-domain server lives and does
// nothing once it is gone, so a late answer never reaches a destroyed server.
template<class S, class F>
auto WhileAlive(const std::weak_ptr<S>& self, F call)
{
    return [self, call = std::move(call)](auto&&... arguments) {
        if (std::shared_ptr<S> live = self.lock())
        {
            call(*live, std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

// Like WhileAlive, but runs `call(delegate, arguments...)` with the live server's delegate
// (`server.Delegate()`), and nothing when the server has none.
template<class S, class F>
auto ToDelegate(const std::weak_ptr<S>& self, F call)
{
    return [self, call = std::move(call)](auto&&... arguments) {
        std::shared_ptr<S> live = self.lock();
        if (live && live->Delegate() != nullptr)
        {
            call(*live->Delegate(), std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

// A hit search of records of class T (derived classes match) that the server response does not
// carry.
template<class T>
Server::CacheSearchCriteria SearchOf()
{
    Server::CacheSearchCriteria criteria = Server::CacheSearchCriteria::Of<T>();
    criteria.includeInServerResponse = false;
    return criteria;
}

}
