#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/Market/ProductManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "records/Inventory/Inventory.h"
#include "records/Products/Product.h"

namespace QVMarket::Market
{

class BankManager;
class InventoryItemManager;
class MutationHistoryManager;
class SpecialOfferManager;

// The framework's soft-currency economy: one plain object built by start-up, registered with
// `Zazoruze.Market` before it initialises, and reached by everything else through that access.
// It owns the catalogue, the bank, the inventory, the balance journal and the special offers for
// the life of the process, and forwards one flat set of operations to them. The shown balance of a
// currency is the last fetched bank record plus the changes the journal still holds, never below
// 0. Main thread only.
class MarketManager
{
public:
    // Supplies the special-offer pop-up's template (a resource path). A delegate that is a scene
    // component is held by checked handle and counts as absent once destroyed; any other must
    // outlive the market.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual std::optional<std::string> GetSpecialOfferTemplate() const = 0;
    };

    // The delegate as the market holds it.
    class DelegateHandle
    {
    public:
        DelegateHandle() = default;
        explicit DelegateHandle(IDelegate* delegate);
        // Null once a component delegate is destroyed.
        IDelegate* Get() const;

    private:
        IDelegate* m_delegate = nullptr;
        Platform::Ref<Platform::Component> m_component;
        bool m_isComponent = false;
    };

    using ProductPtr = ProductManager::ProductPtr;
    using InventoryItemPtr = std::shared_ptr<QVServer::Requests::InventoryItem>;

    MarketManager();
    ~MarketManager();
    MarketManager(const MarketManager&) = delete;
    MarketManager& operator=(const MarketManager&) = delete;

    // Creates the five sub-managers, then initialises the journal (reload and a send), the bank,
    // the inventory, the special offers and the catalogue, in that order. `del` may be null.
    void Initialise(IDelegate* del);
    // Hands the analytics handler to the catalogue.
    void SetAnalyticsHandler(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler);

    std::int32_t GetBalanceForCurrency(std::string_view currencyCode) const;
    // False without a cost currency; else the shown balance covers the cost.
    bool CanAffordProduct(const ProductPtr& product) const;
    // Journals a bank change (negative to spend); sends no analytics event.
    void DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    bool HasPurchasedProductWithClientID(std::string_view clientID) const;
    bool HasPurchasedProduct(const ProductPtr& product) const;
    ProductPtr GetProductWithClientID(std::string_view clientID) const;
    ProductPtr GetProductWithCode(std::string_view code) const;
    std::vector<ProductPtr> GetAllShopProducts(std::string_view category, bool includeInactive) const;
    InventoryItemPtr GetInventoryItemWithClientID(std::string_view clientID) const;
    InventoryItemPtr GetInventoryItemWithCode(std::string_view code) const;
    std::shared_ptr<QVServer::Requests::InventoryGroup>
    GetInventoryItemGroupWithGroupID(std::string_view groupID) const;
    std::shared_ptr<QVServer::Requests::ItemRarity>
    GetInventoryItemRarietyWithClientID(std::string_view clientID) const;
    std::shared_ptr<QVServer::Requests::ItemRarity> GetInventoryItemRarietyWithID(std::string_view id) const;
    std::vector<InventoryItemPtr> GetInventoryItemsByRarity(std::string_view rarity) const;
    std::vector<InventoryItemPtr> GetInventoryItemsByCategory(std::string_view category) const;
    std::string GetInventoryCategoryCode(std::string_view categoryID) const;
    // Nothing for a null item.
    void DoInventoryTransaction(const InventoryItemPtr& inventoryItem, std::int32_t count);
    bool PlayerOwnsInventoryItem(const InventoryItemPtr& invItem) const;
    void BuyProduct(ProductPtr product, ProductManager::FinishedCallback finishedCallback);
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups);

    // The sub-managers, null before Initialise.
    const std::shared_ptr<ProductManager>& GetProductManager() const { return m_productManager; }
    const std::shared_ptr<BankManager>& GetBankManager() const { return m_bankManager; }
    const std::shared_ptr<InventoryItemManager>& GetInventoryItemManager() const { return m_inventoryItemManager; }
    const std::shared_ptr<MutationHistoryManager>& GetMutationHistoryManager() const
    {
        return m_mutationHistoryManager;
    }
    const std::shared_ptr<SpecialOfferManager>& GetSpecialOfferManager() const { return m_specialOfferManager; }

private:
    std::shared_ptr<ProductManager> m_productManager;
    std::shared_ptr<BankManager> m_bankManager;
    std::shared_ptr<InventoryItemManager> m_inventoryItemManager;
    std::shared_ptr<MutationHistoryManager> m_mutationHistoryManager;
    std::shared_ptr<SpecialOfferManager> m_specialOfferManager;
    DelegateHandle m_delegate;
};

}
