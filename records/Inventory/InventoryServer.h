#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backend/Player/BaseServer.h"
#include "records/Inventory/Inventory.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the item catalogue and the player's inventory; the market's item
// manager owns one. Keeps no state and does not retry; errors reach the delegate without their
// table. Answers that arrive after the server is gone are dropped. Must be held by a shared_ptr.
// Main thread only.
class InventoryServer : public Server::BaseServer, public std::enable_shared_from_this<InventoryServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void InventorySuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void InventoryCacheSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void FailedInventory() = 0;
        // The item hits in hit order and the helper groups, categories and rarities (empty lists
        // when the answer has none); cached and network answers alike.
        virtual void SetInventoryItems(std::vector<std::shared_ptr<InventoryItem>> inventoryitems,
                                       std::vector<std::shared_ptr<InventoryGroup>> inventoryGroups,
                                       std::vector<std::shared_ptr<InventoryCategory>> inventoryCategories,
                                       std::vector<std::shared_ptr<ItemRarity>> itemRarities) = 0;
        virtual void FailedInventoryItems() = 0;
    };

    // `delegate` may be null; it must outlive the server.
    explicit InventoryServer(IDelegate* delegate);

    // `cacheTime`: milliseconds for which a cached answer counts as fresh.
    void GetInventoryItems(int32_t cacheTime);
    void GetInventory(int32_t cacheTime);

    IDelegate* Delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate;
};

}
