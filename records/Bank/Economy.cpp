/*
 * Builds one request per call with Detail::MakeListRequest, sets the extra fields its endpoint
 * needs and passes it to Detail::SendThroughHub, which adds the arguments and queues it. No state
 * is kept between calls: the request, searches and callbacks are moved along, and the key from the
 * hub step is returned unchanged. The reads are GETs cached to disk, while the purchase is a POST
 * that is not.
 */
#include "records/Bank/Economy.h"

#include <utility>

#include "backend/Queue/Request.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

std::string Economy::GetBank(const Server::BaseOptions& requestOptions,
                             std::optional<Server::CacheSearchCriteria> htiCacheSearch, CacheSearches helperCacheSearch,
                             Server::QueueCallbacks::ErrorCallback errorCallback,
                             Server::QueueCallbacks::FinishedCallback successCallback,
                             Server::QueueCallbacks::CacheCallback cacheCallback)
{
    auto request =
        Detail::MakeListRequest("GET", BANK_ENDPOINT, true, std::move(htiCacheSearch), std::move(helperCacheSearch));
    // Balances stay readable while the back end has frozen requests.
    request->ignoreFrozenRequestsFlag = true;
    // The request is given away here and the local pointer is null afterwards, so a field such as
    // the flag above has to be set before this call.
    return Detail::SendThroughHub(std::move(request), requestOptions, std::move(errorCallback),
                                  std::move(successCallback), std::move(cacheCallback));
}

std::string Economy::GetCurrencies(const Server::BaseOptions& requestOptions,
                                   std::optional<Server::CacheSearchCriteria> cacheSearch,
                                   Server::QueueCallbacks::ErrorCallback errorCallback,
                                   Server::QueueCallbacks::FinishedCallback successCallback,
                                   Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // Only the hit search is passed, so the helper search keeps its default, an empty optional. No
    // field is changed between building and sending, which is why the request needs no local
    // variable.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", CURRENCIES_ENDPOINT, true, std::move(cacheSearch)),
                                  requestOptions, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

std::string Economy::GetInventoryItems(const Server::BaseOptions& requestOptions,
                                       std::optional<Server::CacheSearchCriteria> htiCacheSearch,
                                       CacheSearches helperCacheSearch,
                                       Server::QueueCallbacks::ErrorCallback errorCallback,
                                       Server::QueueCallbacks::FinishedCallback successCallback,
                                       Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // Carries both searches like GetInventory but leaves ignoreFrozenRequestsFlag at the request's
    // default, so the catalogue and the inventory can be treated differently while requests are
    // frozen.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", INVENTORY_ITEMS_ENDPOINT, true,
                                                          std::move(htiCacheSearch), std::move(helperCacheSearch)),
                                  requestOptions, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

std::string Economy::GetInventory(const Server::BaseOptions& requestOptions,
                                  std::optional<Server::CacheSearchCriteria> htiCacheSearch,
                                  CacheSearches helperCacheSearch, Server::QueueCallbacks::ErrorCallback errorCallback,
                                  Server::QueueCallbacks::FinishedCallback successCallback,
                                  Server::QueueCallbacks::CacheCallback cacheCallback)
{
    auto request = Detail::MakeListRequest("GET", INVENTORY_ENDPOINT, true, std::move(htiCacheSearch),
                                           std::move(helperCacheSearch));
    // The inventory gets the same exemption as the bank balances; without this line it would
    // follow the request's default, as GetInventoryItems does.
    request->ignoreFrozenRequestsFlag = true;
    return Detail::SendThroughHub(std::move(request), requestOptions, std::move(errorCallback),
                                  std::move(successCallback), std::move(cacheCallback));
}

std::string Economy::GetProducts(const Server::BaseOptions& requestOptions,
                                 std::optional<Server::CacheSearchCriteria> cacheSearch,
                                 Server::QueueCallbacks::ErrorCallback errorCallback,
                                 Server::QueueCallbacks::FinishedCallback successCallback,
                                 Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // Same shape as GetCurrencies: a hit search, no helper search and the default handling of
    // frozen requests.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", PRODUCTS_ENDPOINT, true, std::move(cacheSearch)),
                                  requestOptions, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

// The product is named by the request's object and action, not by an argument: the code
// "gold_pack" gives "products"/"gold_pack"/"purchase". The options still add their usual
// arguments, and their group and cache time-out apply as well.
std::string Economy::RequestPurchase(const std::string& productCode, const Server::BaseOptions& requestOptions,
                                     Server::QueueCallbacks::ErrorCallback errorCallback,
                                     Server::QueueCallbacks::FinishedCallback successCallback)
{
    // With false the request is not cached to disk, and no cache searches are given. A purchase
    // changes what the player owns, so a stored answer could not stand in for sending it.
    auto request = Detail::MakeListRequest("POST", PRODUCTS_ENDPOINT, false);
    request->uriObject = productCode;
    request->action = std::string(PURCHASE_ACTION);
    request->ignoreFrozenRequestsFlag = true;
    // The empty braces fill the cache callback's place, so the outcome is reported through the
    // error or the success callback alone.
    return Detail::SendThroughHub(std::move(request), requestOptions, std::move(errorCallback),
                                  std::move(successCallback), {});
}

}
