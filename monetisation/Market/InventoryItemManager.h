#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "records/Inventory/InventoryServer.h"
#include "records/Products/Product.h"

namespace QVMarket::Market
{

class MutationHistoryManager;

// The back end's item catalogue (items with their groups, categories and rarities) and the
// player's inventory record, combined with the changes still pending in the balance journal.
// Before the first catalogue the look-ups answer null or empty; before the first inventory answer
// ownership rests on the journal alone. Each catalogue answer replaces the whole catalogue; each
// inventory answer (network or cache) replaces the kept answer, whose inventory hit is resolved
// through the object cache at each read. Repeated codes or ids in one catalogue keep the first
// entry. Main thread only.
class InventoryItemManager : public QVServer::Requests::InventoryServer::IDelegate
{
public:
    using InventoryItemPtr = std::shared_ptr<QVServer::Requests::InventoryItem>;

    // Keeps the journal (which must outlive this manager), creates the server and asks for the
    // catalogue and the inventory (cache time-out 0).
    void Initialise(std::shared_ptr<MutationHistoryManager> mutationHistoryManager);
    void HandleNewPlayer();

    bool HasInventory() const { return m_responseObjectHandler != nullptr; }
    std::shared_ptr<QVServer::Requests::Inventory> GetInventoryObjectFromCache() const;

    // Owned: the record's count or the journal's pending sum is not 0. False for null.
    bool GetPlayerOwnsInventoryItem(const QVServer::Requests::InventoryItem* invItem) const;
    // Every item code of the product's side effects is owned; false without any.
    bool HasPurchasedProduct(const QVServer::Requests::Product* product) const;
    // The record's count plus the journal's pending sum; no lower bound.
    std::int32_t GetPlayerInventoryQuantityOfInventoryItem(const QVServer::Requests::InventoryItem* invItem) const;
    // Journals each side effect's quantity (0 records nothing) and sends one `GameItemSchema` each.
    void PurchaseInventoryItemsFromProduct(const QVServer::Requests::Product& product);

    // Null before the first catalogue.
    const std::optional<std::vector<InventoryItemPtr>>& GetInventoryItems() const { return m_inventoryItems; }
    InventoryItemPtr GetInventoryItem(std::string_view code) const;
    InventoryItemPtr GetInventoryItemWithClientID(std::string_view clientID) const;
    std::vector<InventoryItemPtr> GetInventoryItemsByCategory(std::string_view categoryCode) const;
    // The items of the last rarity record with that code; empty for an unknown code.
    std::vector<InventoryItemPtr> GetInventoryItemsByRarity(std::string_view rarity) const;
    std::string GetCategoryCode(std::string_view categoryID) const;
    std::shared_ptr<QVServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(std::string_view id) const;
    std::shared_ptr<QVServer::Requests::ItemRarity>
    GetInventoryItemRarietyWithClientID(std::string_view clientID) const;
    std::shared_ptr<QVServer::Requests::InventoryGroup>
    GetInventoryItemGroupWithGroupID(std::string_view groupID) const;

    // Raises `InventoryFetched`.
    void InventorySuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void InventoryCacheSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void FailedInventory() override {}
    // Raises `InventoryItemsFetched`, for cached and network answers alike.
    void SetInventoryItems(std::vector<InventoryItemPtr> inventoryitems,
                           std::vector<std::shared_ptr<QVServer::Requests::InventoryGroup>> inventoryGroups,
                           std::vector<std::shared_ptr<QVServer::Requests::InventoryCategory>> inventoryCategories,
                           std::vector<std::shared_ptr<QVServer::Requests::ItemRarity>> itemRarities) override;
    void FailedInventoryItems() override {}

private:
    std::int32_t RecordCount(std::string_view code) const;

    std::shared_ptr<QVServer::Requests::InventoryServer> m_inventoryServer;
    std::optional<std::vector<InventoryItemPtr>> m_inventoryItems;
    std::map<std::string, InventoryItemPtr, std::less<>> m_inventoryItemsByCode;
    std::map<std::string, std::shared_ptr<QVServer::Requests::InventoryGroup>, std::less<>> m_inventoryGroups;
    std::map<std::string, std::shared_ptr<QVServer::Requests::InventoryCategory>, std::less<>> m_inventoryCategories;
    std::vector<std::shared_ptr<QVServer::Requests::ItemRarity>> m_itemRarities;
    std::shared_ptr<QVServer::Server::ResponseObjectHandler> m_responseObjectHandler;
    std::weak_ptr<MutationHistoryManager> m_mutationHistoryManager;
    Platform::EventConnection m_newPlayerConnection;
};

}
