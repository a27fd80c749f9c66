#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builders of the soft economy: bank, currencies, the item catalogue, the inventory
// and the product endpoints. Each fills the request's arguments from the options ("limit" 1000 and
// "sort_by" "new" first) and queues it through the hub's back-end client with the options' group
// and cache time-out and no response time-out. Each returns the queue key, or empty when no
// back-end client is registered (then no callback ever runs). Main thread only.
class Economy
{
public:
    using CacheSearches = std::optional<std::vector<Server::CacheSearchCriteria>>;

    Economy() = default;

    // GET "bank", cached to disk, sent while requests are frozen.
    static std::string GetBank(const Server::BaseOptions& requestOptions,
                               std::optional<Server::CacheSearchCriteria> htiCacheSearch,
                               CacheSearches helperCacheSearch, Server::QueueCallbacks::ErrorCallback errorCallback,
                               Server::QueueCallbacks::FinishedCallback successCallback,
                               Server::QueueCallbacks::CacheCallback cacheCallback);
    // GET "currencies", cached to disk, a hit search only.
    static std::string GetCurrencies(const Server::BaseOptions& requestOptions,
                                     std::optional<Server::CacheSearchCriteria> cacheSearch,
                                     Server::QueueCallbacks::ErrorCallback errorCallback,
                                     Server::QueueCallbacks::FinishedCallback successCallback,
                                     Server::QueueCallbacks::CacheCallback cacheCallback);
    // GET "inventory-items", cached to disk.
    static std::string GetInventoryItems(const Server::BaseOptions& requestOptions,
                                         std::optional<Server::CacheSearchCriteria> htiCacheSearch,
                                         CacheSearches helperCacheSearch,
                                         Server::QueueCallbacks::ErrorCallback errorCallback,
                                         Server::QueueCallbacks::FinishedCallback successCallback,
                                         Server::QueueCallbacks::CacheCallback cacheCallback);
    // GET "inventory", cached to disk, sent while requests are frozen.
    static std::string GetInventory(const Server::BaseOptions& requestOptions,
                                    std::optional<Server::CacheSearchCriteria> htiCacheSearch,
                                    CacheSearches helperCacheSearch,
                                    Server::QueueCallbacks::ErrorCallback errorCallback,
                                    Server::QueueCallbacks::FinishedCallback successCallback,
                                    Server::QueueCallbacks::CacheCallback cacheCallback);
    // GET "products", cached to disk, a hit search only.
    static std::string GetProducts(const Server::BaseOptions& requestOptions,
                                   std::optional<Server::CacheSearchCriteria> cacheSearch,
                                   Server::QueueCallbacks::ErrorCallback errorCallback,
                                   Server::QueueCallbacks::FinishedCallback successCallback,
                                   Server::QueueCallbacks::CacheCallback cacheCallback);
    // POST "products"/{productCode}/"purchase", sent while requests are frozen, no cache callback.
    static std::string RequestPurchase(const std::string& productCode, const Server::BaseOptions& requestOptions,
                                       Server::QueueCallbacks::ErrorCallback errorCallback,
                                       Server::QueueCallbacks::FinishedCallback successCallback);

    static constexpr const char* BANK_ENDPOINT = "bank";
    static constexpr const char* CURRENCIES_ENDPOINT = "currencies";
    static constexpr const char* INVENTORY_ITEMS_ENDPOINT = "inventory-items";
    static constexpr const char* INVENTORY_ENDPOINT = "inventory";
    static constexpr const char* PRODUCTS_ENDPOINT = "products";
    static constexpr const char* PURCHASE_ACTION = "purchase";
};

}
