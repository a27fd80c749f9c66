#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The product catalogue's request builder. Main thread only.
class ProductRequests
{
public:
    // The base arguments only.
    class GetProductsOptions : public Server::BaseOptions
    {
    };

    // GET "products", cached to disk, with the caller's hit and helper searches, through the hub's
    // back-end client with the options' group and cache time-out. The queue key, or empty without
    // a back-end client.
    static std::string GetProducts(const GetProductsOptions& options,
                                   std::optional<Server::CacheSearchCriteria> cacheSearchHit,
                                   std::optional<std::vector<Server::CacheSearchCriteria>> cacheSearchHelper,
                                   Server::QueueCallbacks::ErrorCallback errorCallback,
                                   Server::QueueCallbacks::FinishedCallback successCallback,
                                   Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
