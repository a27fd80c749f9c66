/*
 * Holds the item catalogue with its groups, categories and rarities, and works out what the player
 * owns. The catalogue arrives as a whole through SetInventoryItems, while the player's own
 * inventory is read from the last kept answer. Ownership and quantity combine that record with the
 * journal of the mutation history manager, which purchases write to. Initialise sends both
 * requests, and a new player sends them again. Until the catalogue has arrived, the item lookups
 * return null or an empty list.
 */
#include "monetisation/Market/InventoryItemManager.h"

#include <algorithm>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Server/ServerEvents.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Zazoruze.h"
#include "monetisation/Market/MarketEvents.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "records/Inventory/InventoryExtensions.h"
#include "records/Products/ProductExtensions.h"

namespace QVMarket::Market
{

namespace
{

using QVServer::Requests::InventoryItem;

// The view points into the record, so it is good only while the record lives and keeps its id. A
// record without an id gives an empty view, which a caller has to tell apart from a real match.
std::string_view IdOf(const QVServer::Server::ServerObjectDocument& record)
{
    return record.objectID ? std::string_view(*record.objectID) : std::string_view();
}

}

void InventoryItemManager::Initialise(std::shared_ptr<MutationHistoryManager> mutationHistoryManager)
{
    // Held weakly: this class does not keep the journal alive, so the methods that use it lock it
    // first and cope with null.
    m_mutationHistoryManager = std::move(mutationHistoryManager);
    m_inventoryServer = std::make_shared<QVServer::Requests::InventoryServer>(this);
    // Two separate requests: the item list comes back through SetInventoryItems, the player's
    // inventory through InventorySuccess or InventoryCacheSuccess.
    m_inventoryServer->GetInventoryItems(0);
    m_inventoryServer->GetInventory(0);
    m_newPlayerConnection = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>&) { HandleNewPlayer(); });
}

void InventoryItemManager::HandleNewPlayer()
{
    if (m_inventoryServer)
    {
        m_inventoryServer->GetInventoryItems(0);
        m_inventoryServer->GetInventory(0);
    }
}

std::shared_ptr<QVServer::Requests::Inventory> InventoryItemManager::GetInventoryObjectFromCache() const
{
    if (!m_responseObjectHandler)
    {
        return nullptr;
    }
    // The first hit is preferred, with the helper object as the fallback. The lookup is repeated
    // on each call and its result is not stored here.
    if (auto inventory = m_responseObjectHandler->GetHitFromIndex<QVServer::Requests::Inventory>(0))
    {
        return inventory;
    }
    return m_responseObjectHandler->GetHelperObject<QVServer::Requests::Inventory>();
}

std::int32_t InventoryItemManager::RecordCount(std::string_view code) const
{
    const std::shared_ptr<QVServer::Requests::Inventory> inventory = GetInventoryObjectFromCache();
    return QVServer::Requests::InventoryExtensions::GetInventoryItemBalance(inventory.get(), code);
}

bool InventoryItemManager::GetPlayerOwnsInventoryItem(const InventoryItem* invItem) const
{
    if (invItem == nullptr)
    {
        return false;
    }
    // The record is asked first and the journal only when the record shows none, so an item that
    // so far exists only in the journal counts as owned.
    if (RecordCount(invItem->code) != 0)
    {
        return true;
    }
    const std::shared_ptr<MutationHistoryManager> journal = m_mutationHistoryManager.lock();
    return journal && journal->GetInventoryItemBalance(invItem->code) != 0;
}

bool InventoryItemManager::HasPurchasedProduct(const QVServer::Requests::Product* product) const
{
    if (product == nullptr)
    {
        return false;
    }
    const std::vector<std::string> codes = QVServer::Requests::ProductExtensions::GetInventoryItemCodes(*product);
    // Without this check a product that names no items would pass the loop below untested and
    // count as purchased.
    if (codes.empty())
    {
        return false;
    }
    const std::shared_ptr<MutationHistoryManager> journal = m_mutationHistoryManager.lock();
    // One missing item is enough for false: with codes a and b, owning only a does not make the
    // product purchased. As above, the record or the journal may vouch for a code.
    for (const std::string& code : codes)
    {
        const bool owned = RecordCount(code) != 0 || (journal && journal->GetInventoryItemBalance(code) != 0);
        if (!owned)
        {
            return false;
        }
    }
    return true;
}

std::int32_t InventoryItemManager::GetPlayerInventoryQuantityOfInventoryItem(const InventoryItem* invItem) const
{
    if (invItem == nullptr)
    {
        return 0;
    }
    const std::shared_ptr<MutationHistoryManager> journal = m_mutationHistoryManager.lock();
    const std::int64_t pending = journal ? journal->GetInventoryMutation(invItem->code) : 0;
    // Added in 64 bits and then clamped, so the sum cannot wrap: a record of 2147483647 with 5
    // pending stays 2147483647. A negative pending change lowers the total.
    const std::int64_t total = static_cast<std::int64_t>(RecordCount(invItem->code)) + pending;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

// Books the product's side effects into the journal, one transaction for each, and reports each to
// analytics. The record itself is not touched; the new items show up in the ownership methods
// through the journal. Null side effects are skipped, and the journal and analytics are each used
// only when present.
void InventoryItemManager::PurchaseInventoryItemsFromProduct(const QVServer::Requests::Product& product)
{
    const std::shared_ptr<MutationHistoryManager> journal = m_mutationHistoryManager.lock();
    for (const auto& sideEffect : product.sideEffects)
    {
        if (!sideEffect)
        {
            continue;
        }
        if (journal)
        {
            journal->DoInventoryTransaction(sideEffect->relatedCode, sideEffect->quantity);
        }
        if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
        {
            analytics->AddEvent(
                std::make_shared<QVAnalytics::Analytics::GameItemSchema>(sideEffect->relatedCode, sideEffect->quantity,
                                                                         "purchase from product " + product.code));
        }
    }
}

InventoryItemManager::InventoryItemPtr InventoryItemManager::GetInventoryItem(std::string_view code) const
{
    const auto it = m_inventoryItemsByCode.find(code);
    return it != m_inventoryItemsByCode.end() ? it->second : nullptr;
}

InventoryItemManager::InventoryItemPtr
InventoryItemManager::GetInventoryItemWithClientID(std::string_view clientID) const
{
    if (m_inventoryItems)
    {
        for (const InventoryItemPtr& item : *m_inventoryItems)
        {
            // Items are used without a null check here and in the other lookups, because
            // SetInventoryItems drops null entries.
            if (item->clientID == clientID)
            {
                return item;
            }
        }
    }
    return nullptr;
}

std::vector<InventoryItemManager::InventoryItemPtr>
InventoryItemManager::GetInventoryItemsByCategory(std::string_view categoryCode) const
{
    std::vector<InventoryItemPtr> found;
    const auto category = m_inventoryCategories.find(categoryCode);
    // Items refer to their category by object id, not by code, so the code is first turned into
    // its record. A category without an id cannot be matched and gives an empty list.
    if (!m_inventoryItems || category == m_inventoryCategories.end() || !category->second->objectID)
    {
        return found;
    }
    for (const InventoryItemPtr& item : *m_inventoryItems)
    {
        if (item->categoryID == *category->second->objectID)
        {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<InventoryItemManager::InventoryItemPtr>
InventoryItemManager::GetInventoryItemsByRarity(std::string_view rarity) const
{
    std::vector<InventoryItemPtr> found;
    std::shared_ptr<QVServer::Requests::ItemRarity> match;
    // The loop runs to the end, so if two rarities share a code the later one is used. The null
    // check is needed because the rarity list is stored as it came.
    for (const auto& record : m_itemRarities)
    {
        if (record && record->code == rarity)
        {
            match = record;
        }
    }
    if (!m_inventoryItems || !match || !match->objectID)
    {
        return found;
    }
    for (const InventoryItemPtr& item : *m_inventoryItems)
    {
        if (item->itemRarityID == *match->objectID)
        {
            found.push_back(item);
        }
    }
    return found;
}

std::string InventoryItemManager::GetCategoryCode(std::string_view categoryID) const
{
    for (const auto& [code, category] : m_inventoryCategories)
    {
        // The second test keeps an empty categoryID from matching a category that has no id, since
        // IdOf gives an empty view for it.
        if (IdOf(*category) == categoryID && category->objectID)
        {
            return category->code;
        }
    }
    return {};
}

std::shared_ptr<QVServer::Requests::ItemRarity>
InventoryItemManager::GetInventoryItemRarietyWithID(std::string_view id) const
{
    for (const auto& rarity : m_itemRarities)
    {
        if (rarity && rarity->objectID && *rarity->objectID == id)
        {
            return rarity;
        }
    }
    return nullptr;
}

std::shared_ptr<QVServer::Requests::ItemRarity>
InventoryItemManager::GetInventoryItemRarietyWithClientID(std::string_view clientID) const
{
    if (!m_inventoryItems)
    {
        return nullptr;
    }
    for (const InventoryItemPtr& item : *m_inventoryItems)
    {
        if (item->clientID != clientID)
        {
            continue;
        }
        // If the item's rarity is unknown the search goes on, so a later item with the same client
        // id can still supply one.
        if (auto rarity = GetInventoryItemRarietyWithID(item->itemRarityID))
        {
            return rarity;
        }
    }
    return nullptr;
}

std::shared_ptr<QVServer::Requests::InventoryGroup>
InventoryItemManager::GetInventoryItemGroupWithGroupID(std::string_view groupID) const
{
    const auto it = m_inventoryGroups.find(groupID);
    return it != m_inventoryGroups.end() ? it->second : nullptr;
}

void InventoryItemManager::InventorySuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    // Stored before the event, so that listeners already read the new inventory. The cache path
    // below stores without raising the event.
    m_responseObjectHandler = handler;
    Events::MarketEvents::SendInventoryFetchedEvent();
}

void InventoryItemManager::InventoryCacheSuccess(
    const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    m_responseObjectHandler = handler;
}

// Replaces the whole catalogue; nothing of the earlier one is merged in. Null items, groups and
// categories are dropped on the way, as are groups without an id, while the rarities are kept
// unfiltered. The lookups rely on exactly this split when they decide where to check for null.
void InventoryItemManager::SetInventoryItems(
    std::vector<InventoryItemPtr> inventoryitems,
    std::vector<std::shared_ptr<QVServer::Requests::InventoryGroup>> inventoryGroups,
    std::vector<std::shared_ptr<QVServer::Requests::InventoryCategory>> inventoryCategories,
    std::vector<std::shared_ptr<QVServer::Requests::ItemRarity>> itemRarities)
{
    std::vector<InventoryItemPtr> items;
    m_inventoryItemsByCode.clear();
    for (InventoryItemPtr& item : inventoryitems)
    {
        if (item)
        {
            // The map takes its copy before the pointer is moved into the list; the other way
            // round, item would be null here. For two items with the same code the map keeps the
            // first, while the list keeps both, so the second is still found by client id or
            // category.
            m_inventoryItemsByCode.emplace(item->code, item);
            items.push_back(std::move(item));
        }
    }
    m_inventoryItems = std::move(items);
    m_inventoryGroups.clear();
    for (auto& group : inventoryGroups)
    {
        if (group && group->objectID)
        {
            // The key is read through the group that is being moved. That works because std::move
            // is only a cast and the group object itself lives on in the map entry. A repeated id
            // keeps the first group.
            m_inventoryGroups.emplace(*group->objectID, std::move(group));
        }
    }
    m_inventoryCategories.clear();
    for (auto& category : inventoryCategories)
    {
        if (category)
        {
            // Keyed by code, unlike the groups, which is why GetCategoryCode has to scan for an
            // id.
            m_inventoryCategories.emplace(category->code, std::move(category));
        }
    }
    m_itemRarities = std::move(itemRarities);
    // Raised last, once the tables have all been replaced, so a listener never sees new items
    // beside old categories or rarities.
    Events::MarketEvents::SendInventoryItemsFetchedEvent();
}

}
