/*
 * Turns two queries, for the item catalogue and for the player's inventory, into delegate calls.
 * Each getter sets the request group and cache time, names the record types to look for, and gives
 * Economy callbacks bound to a weak reference to the server. Catalogue answers are unpacked here
 * into typed lists, while inventory answers are passed on with their handler whole and with
 * separate calls for network and cached ones.
 */
#include "records/Inventory/InventoryServer.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Bank/Economy.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

namespace
{

using Handler = std::shared_ptr<Server::ResponseObjectHandler>;

void HandItems(InventoryServer::IDelegate& delegate, const Handler& handler)
{
    std::vector<std::shared_ptr<InventoryItem>> items;
    if (!handler)
    {
        // A missing handler still reports, as four empty lists, so the delegate is not left
        // waiting.
        delegate.SetInventoryItems({}, {}, {}, {});
        return;
    }
    for (int i = 0; i < handler->GetNumHits(); ++i)
    {
        // A null hit is left out, so three hits with a null second one give two items, and list
        // positions need not match hit indexes.
        if (std::shared_ptr<InventoryItem> item = handler->GetHitFromIndex<InventoryItem>(i))
        {
            items.push_back(std::move(item));
        }
    }
    delegate.SetInventoryItems(std::move(items), handler->GetHelperObjects<InventoryGroup>(),
                               handler->GetHelperObjects<InventoryCategory>(), handler->GetHelperObjects<ItemRarity>());
}

}

InventoryServer::InventoryServer(IDelegate* delegate)
    : BaseServer("QVServer.Requests.InventoryServer"), m_delegate(delegate)
{
}

void InventoryServer::GetInventoryItems(int32_t cacheTime)
{
    Server::BaseOptions options;
    options.requestGroupId = m_requestGroupId;
    options.cacheTimeOut = cacheTime;
    // Weak, so a pending request does not keep the server alive. It is empty unless a shared_ptr
    // owns this object.
    const std::weak_ptr<InventoryServer> self = weak_from_this();
    // HandItems serves both the network and the cached answer, so the delegate cannot tell which
    // one it got.
    Economy::GetInventoryItems(options, Detail::SearchOf<InventoryItem>(),
                               std::vector{Server::CacheSearchCriteria::Of<InventoryGroup>(),
                                           Server::CacheSearchCriteria::Of<InventoryCategory>(),
                                           Server::CacheSearchCriteria::Of<ItemRarity>()},
                               Detail::ToDelegate(self, [](IDelegate& delegate,
                                                           const Dynamic::Table&) { delegate.FailedInventoryItems(); }),
                               Detail::ToDelegate(self, HandItems), Detail::ToDelegate(self, HandItems));
}

void InventoryServer::GetInventory(int32_t cacheTime)
{
    Server::BaseOptions options;
    options.requestGroupId = m_requestGroupId;
    options.cacheTimeOut = cacheTime;
    const std::weak_ptr<InventoryServer> self = weak_from_this();
    Economy::GetInventory(options, Detail::SearchOf<Inventory>(),
                          std::vector{Server::CacheSearchCriteria::Of<Inventory>()},
                          Detail::ToDelegate(self, [](IDelegate& delegate,
                                                      const Dynamic::Table&) { delegate.FailedInventory(); }),
                          Detail::ToDelegate(self, [](IDelegate& delegate,
                                                      const Handler& handler) { delegate.InventorySuccess(handler); }),
                          Detail::ToDelegate(self, [](IDelegate& delegate, const Handler& handler) {
                              delegate.InventoryCacheSuccess(handler);
                          }));
}

}
