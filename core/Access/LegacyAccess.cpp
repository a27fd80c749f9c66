/*
 * Passes inventory questions and transactions on to the market manager with their arguments
 * unchanged. Each method locks the weak pointer into a local `shared_ptr` and tests it first, so
 * the manager stays alive until the call returns even if its owner lets go meanwhile. Nothing is
 * cached between calls, so each answer comes fresh from the manager.
 */
#include "core/Access/LegacyAccess.h"

#include "core/Access/AccessFields.h"
#include "monetisation/Market/MarketManager.h"

namespace QVCore
{

// Only a weak reference outlives the constructor, so the owner elsewhere decides how long the
// market lives.
LegacyAccess::LegacyAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager)
{
    detail::StoreIfEmpty(m_marketManager, marketManager);
}

LegacyAccess::InventoryItemPtr LegacyAccess::GetInventoryItemWithClientID(const std::string& clientID) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemWithClientID(clientID) : nullptr;
}

// There is no result to inspect: a caller cannot tell a forwarded transaction from one dropped for
// want of a market.
void LegacyAccess::DoInventoryTransaction(const InventoryItemPtr& item, std::int32_t count)
{
    if (auto market = m_marketManager.lock())
    {
        market->DoInventoryTransaction(item, count);
    }
}

// The null test must come first, as it guards the dereference. False can mean either that the
// manager said no or that there was no manager to ask.
bool LegacyAccess::PlayerOwnsInventoryItem(const InventoryItemPtr& item) const
{
    auto market = m_marketManager.lock();
    return market && market->PlayerOwnsInventoryItem(item);
}

std::vector<LegacyAccess::InventoryItemPtr> LegacyAccess::GetInventoryItemsByCategory(const std::string& category) const
{
    auto market = m_marketManager.lock();
    // The empty vector is spelled out because both arms of the conditional need a common type.
    // Callers can loop over the result without first asking whether a market exists.
    return market ? market->GetInventoryItemsByCategory(category) : std::vector<InventoryItemPtr>();
}

LegacyAccess::InventoryItemPtr LegacyAccess::GetInventoryItemWithCode(const std::string& code) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemWithCode(code) : nullptr;
}

std::shared_ptr<QVServer::Requests::InventoryGroup>
LegacyAccess::GetInventoryItemGroupWithGroupID(const std::string& groupID) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemGroupWithGroupID(groupID) : nullptr;
}

std::shared_ptr<QVServer::Requests::ItemRarity>
LegacyAccess::GetInventoryItemRarietyWithClientID(const std::string& clientID) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemRarietyWithClientID(clientID) : nullptr;
}

std::shared_ptr<QVServer::Requests::ItemRarity> LegacyAccess::GetInventoryItemRarietyWithID(const std::string& id) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemRarietyWithID(id) : nullptr;
}

std::vector<LegacyAccess::InventoryItemPtr> LegacyAccess::GetInventoryItemsByRarity(const std::string& rarity) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryItemsByRarity(rarity) : std::vector<InventoryItemPtr>();
}

std::string LegacyAccess::GetInventoryCategoryCode(const std::string& categoryID) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetInventoryCategoryCode(categoryID) : std::string();
}

std::vector<std::shared_ptr<QVServer::Requests::Product>> LegacyAccess::GetAllShopProducts(const std::string& category,
                                                                                           bool includeInactive) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetAllShopProducts(category, includeInactive)
                  : std::vector<std::shared_ptr<QVServer::Requests::Product>>();
}

}
