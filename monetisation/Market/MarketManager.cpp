/*
 * Sets up the soft-currency economy's five sub-managers and forwards each public operation to the
 * one that can answer it. Each forwarder checks its sub-manager first, so before `Initialise`
 * look-ups give null or empty, questions give false, balances give 0 and commands do nothing.
 * Balance and affordability are worked out here, by adding the journal's pending changes to the
 * bank record. The rest passes straight through, so its rules live in the sub-managers.
 */
#include "monetisation/Market/MarketManager.h"

#include <algorithm>
#include <utility>

#include "monetisation/Market/BankManager.h"
#include "monetisation/Market/InventoryItemManager.h"
#include "monetisation/Market/MutationHistoryManager.h"
#include "monetisation/Market/SpecialOfferManager.h"
#include "records/Products/ProductExtensions.h"

namespace QVMarket::Market
{

// The cast goes sideways from the delegate interface to the component base, and works only when
// the object derives from both. A null delegate fails the cast and stays a plain null, so `Get`
// returns null for it too.
MarketManager::DelegateHandle::DelegateHandle(IDelegate* delegate) : m_delegate(delegate)
{
    if (auto* component = dynamic_cast<Platform::Component*>(delegate))
    {
        m_component = component;
        m_isComponent = true;
    }
}

MarketManager::IDelegate* MarketManager::DelegateHandle::Get() const
{
    // An empty reference alone is ambiguous: it may mean a destroyed component or a delegate that
    // never was one. The flag tells them apart; without it each plain delegate would count as
    // gone.
    if (m_isComponent && !m_component)
    {
        return nullptr;
    }
    return m_delegate;
}

MarketManager::MarketManager() = default;
MarketManager::~MarketManager() = default;

// All five objects are created before the first is initialised, because the offers need the
// catalogue while the catalogue needs the offers. The journal goes first, so its stored changes
// are loaded before the inventory manager receives it. The delegate is wrapped before the offers
// take it.
void MarketManager::Initialise(IDelegate* del)
{
    m_delegate = DelegateHandle(del);
    m_productManager = std::make_shared<ProductManager>();
    m_bankManager = std::make_shared<BankManager>();
    m_inventoryItemManager = std::make_shared<InventoryItemManager>();
    m_mutationHistoryManager = std::make_shared<MutationHistoryManager>();
    m_specialOfferManager = std::make_shared<SpecialOfferManager>();
    m_mutationHistoryManager->Initialise();
    m_bankManager->Initialise();
    m_inventoryItemManager->Initialise(m_mutationHistoryManager);
    m_specialOfferManager->Initialise(m_productManager, m_delegate);
    m_productManager->Initialise(m_inventoryItemManager, m_specialOfferManager);
}

void MarketManager::SetAnalyticsHandler(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler)
{
    if (m_productManager)
    {
        m_productManager->SetAnalyticsHandler(std::move(analyticsHandler));
    }
}

// Both parts are added in 64 bits and then clamped, so the sum cannot wrap. A bank of 50 with -80
// pending gives -30, shown as 0; a bank at the 32-bit maximum with 10 pending stays at that
// maximum.
std::int32_t MarketManager::GetBalanceForCurrency(std::string_view currencyCode) const
{
    const std::int64_t bank = m_bankManager ? m_bankManager->GetCurrencyBalance(currencyCode) : 0;
    const std::int64_t pending = m_mutationHistoryManager ? m_mutationHistoryManager->GetBankMutation(currencyCode) : 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(bank + pending, 0, INT32_MAX));
}

// Compares with the clamped balance, so a product that names a currency but costs 0 is affordable
// even when the unclamped sum is negative. An empty currency is refused before any balance is
// read.
bool MarketManager::CanAffordProduct(const ProductPtr& product) const
{
    if (!product)
    {
        return false;
    }
    const std::string currency = QVServer::Requests::ProductExtensions::GetCostCurrency(*product);
    if (currency.empty())
    {
        return false;
    }
    return GetBalanceForCurrency(currency) >= QVServer::Requests::ProductExtensions::GetCost(*product);
}

// The journal's result is not passed on. It refuses an amount of 0, and offline an amount that
// would go over the currency's cap; a caller that must know reads the balance again.
void MarketManager::DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount,
                                          const std::string& description)
{
    if (m_mutationHistoryManager)
    {
        m_mutationHistoryManager->DoBankTransaction(currencyCode, amount, description);
    }
}

// A client ID that finds no product counts as not purchased, so the inventory is asked only about
// a product that exists.
bool MarketManager::HasPurchasedProductWithClientID(std::string_view clientID) const
{
    const ProductPtr product = GetProductWithClientID(clientID);
    return product && HasPurchasedProduct(product);
}

// Ownership is read from the inventory, pending journal changes included, so a purchase counts
// before the back end has confirmed it.
bool MarketManager::HasPurchasedProduct(const ProductPtr& product) const
{
    return m_inventoryItemManager && m_inventoryItemManager->HasPurchasedProduct(product.get());
}

MarketManager::ProductPtr MarketManager::GetProductWithClientID(std::string_view clientID) const
{
    return m_productManager ? m_productManager->GetProductWithClientID(clientID) : nullptr;
}

MarketManager::ProductPtr MarketManager::GetProductWithCode(std::string_view code) const
{
    return m_productManager ? m_productManager->GetProductWithCode(code) : nullptr;
}

std::vector<MarketManager::ProductPtr> MarketManager::GetAllShopProducts(std::string_view category,
                                                                         bool includeInactive) const
{
    return m_productManager ? m_productManager->GetAllShopProducts(category, includeInactive)
                            : std::vector<ProductPtr>();
}

MarketManager::InventoryItemPtr MarketManager::GetInventoryItemWithClientID(std::string_view clientID) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemWithClientID(clientID) : nullptr;
}

MarketManager::InventoryItemPtr MarketManager::GetInventoryItemWithCode(std::string_view code) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItem(code) : nullptr;
}

std::shared_ptr<QVServer::Requests::InventoryGroup>
MarketManager::GetInventoryItemGroupWithGroupID(std::string_view groupID) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemGroupWithGroupID(groupID) : nullptr;
}

std::shared_ptr<QVServer::Requests::ItemRarity>
MarketManager::GetInventoryItemRarietyWithClientID(std::string_view clientID) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemRarietyWithClientID(clientID) : nullptr;
}

std::shared_ptr<QVServer::Requests::ItemRarity> MarketManager::GetInventoryItemRarietyWithID(std::string_view id) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemRarietyWithID(id) : nullptr;
}

std::vector<MarketManager::InventoryItemPtr> MarketManager::GetInventoryItemsByRarity(std::string_view rarity) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemsByRarity(rarity)
                                  : std::vector<InventoryItemPtr>();
}

std::vector<MarketManager::InventoryItemPtr> MarketManager::GetInventoryItemsByCategory(std::string_view category) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetInventoryItemsByCategory(category)
                                  : std::vector<InventoryItemPtr>();
}

std::string MarketManager::GetInventoryCategoryCode(std::string_view categoryID) const
{
    return m_inventoryItemManager ? m_inventoryItemManager->GetCategoryCode(categoryID) : std::string();
}

// The item's code is the journal key, and the inventory's pending sums are looked up by that same
// code. A positive count gives items and a negative one takes them.
void MarketManager::DoInventoryTransaction(const InventoryItemPtr& inventoryItem, std::int32_t count)
{
    if (inventoryItem && m_mutationHistoryManager)
    {
        m_mutationHistoryManager->DoInventoryTransaction(inventoryItem->code, count);
    }
}

bool MarketManager::PlayerOwnsInventoryItem(const InventoryItemPtr& invItem) const
{
    return m_inventoryItemManager && m_inventoryItemManager->GetPlayerOwnsInventoryItem(invItem.get());
}

// Before `Initialise` the callback is dropped uncalled, so a caller must not wait on it until the
// market is set up.
void MarketManager::BuyProduct(ProductPtr product, ProductManager::FinishedCallback finishedCallback)
{
    if (m_productManager)
    {
        m_productManager->BuyProduct(std::move(product), std::move(finishedCallback));
    }
}

bool MarketManager::TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups)
{
    return m_specialOfferManager &&
           m_specialOfferManager->TryShowSpecialOfferAtLocation(location, allowOverOtherPopups);
}

}
