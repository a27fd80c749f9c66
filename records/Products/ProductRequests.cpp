/*
 * Builds the catalogue list request and passes it to the shared hub sender, which returns the
 * queue key.
 */
#include "records/Products/ProductRequests.h"

#include <utility>

#include "records/Bank/Economy.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

std::string ProductRequests::GetProducts(const GetProductsOptions& options,
                                         std::optional<Server::CacheSearchCriteria> cacheSearchHit,
                                         std::optional<std::vector<Server::CacheSearchCriteria>> cacheSearchHelper,
                                         Server::QueueCallbacks::ErrorCallback errorCallback,
                                         Server::QueueCallbacks::FinishedCallback successCallback,
                                         Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // The request describes what to fetch and how to search the cache, while the options travel
    // beside it because they carry the group and time-out. The searches and callbacks are taken by
    // value and moved on, so they must not be used after this call.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", Economy::PRODUCTS_ENDPOINT, true,
                                                          std::move(cacheSearchHit), std::move(cacheSearchHelper)),
                                  options, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

}
