/*
 * Declares a thin, stateless front for inventory and product look-ups whose only data is a weak
 * pointer to the market manager. Results are handed out as shared pointers or by value, so they
 * remain valid after the manager is gone. The market types are only forward-declared, which keeps
 * their headers out of everything that includes this one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QVMarket::Market
{
class MarketManager;
}

namespace QVServer::Requests
{
class InventoryGroup;
class InventoryItem;
class ItemRarity;
class Product;
}

namespace QVCore
{

// The market's older inventory look-ups, reached through `MarketAccess::Deprecated`. Holds the
// market manager weakly; without it look-ups answer null or empty and transactions do nothing.
// Main thread only.
class LegacyAccess
{
public:
    using InventoryItemPtr = std::shared_ptr<QVServer::Requests::InventoryItem>;

    // A null manager is accepted; every call then gives its neutral answer.
    explicit LegacyAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager);

    InventoryItemPtr GetInventoryItemWithClientID(const std::string& clientID) const;
    void DoInventoryTransaction(const InventoryItemPtr& item, std::int32_t count);
    // Read false with care: it is also the answer when the market is gone.
    bool PlayerOwnsInventoryItem(const InventoryItemPtr& item) const;
    std::vector<InventoryItemPtr> GetInventoryItemsByCategory(const std::string& category) const;
    InventoryItemPtr GetInventoryItemWithCode(const std::string& code) const;
    std::shared_ptr<QVServer::Requests::InventoryGroup>
    GetInventoryItemGroupWithGroupID(const std::string& groupID) const;
    std::shared_ptr<QVServer::Requests::ItemRarity>
    GetInventoryItemRarietyWithClientID(const std::string& clientID) const;
    std::shared_ptr<QVServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(const std::string& id) const;
    std::vector<InventoryItemPtr> GetInventoryItemsByRarity(const std::string& rarity) const;
    std::string GetInventoryCategoryCode(const std::string& categoryID) const;
    std::vector<std::shared_ptr<QVServer::Requests::Product>> GetAllShopProducts(const std::string& category,
                                                                                 bool includeInactive) const;

private:
    // Weak on purpose: a shared pointer here would keep the market alive for as long as this
    // object exists.
    std::weak_ptr<QVMarket::Market::MarketManager> m_marketManager;
};

}
