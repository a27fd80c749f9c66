#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "records/Products/ProductServer.h"

namespace QVAnalytics::Analytics
{
class AnalyticsHandler;
}

namespace QVMarket::Market
{

class InventoryItemManager;
class SpecialOfferManager;

// The product catalogue the back end serves and the soft purchase. The catalogue is empty until
// the first answer, replaced as a whole by every answer (fresh or cached, each ending with
// `ProductsFetched`) and kept when a request fails. A purchase runs to its end within
// `BuyProduct`: the items, the bank change and the journal records are in place before the
// callback runs. Look-ups compare exactly (case-sensitive). Main thread only.
class ProductManager : public QVServer::Requests::ProductServer::IDelegate
{
public:
    enum class PurchaseResult : std::int32_t
    {
        NONE = 0,
        SUCCESS = 1,
        CANNOT_AFFORD = 3,
        ERROR = 4,
    };

    using ProductPtr = std::shared_ptr<QVServer::Requests::Product>;
    // (the product bought, or null when refused; the result)
    using FinishedCallback = std::function<void(ProductPtr, PurchaseResult)>;

    static constexpr std::string_view SOFT_PURCHASE_DESCRIPTION = "purchase_with_soft_currency";

    // Keeps both (which must outlive this manager), creates the server and asks for the catalogue
    // (cache time-out 0), and again whenever the back end makes a new player.
    void Initialise(std::shared_ptr<InventoryItemManager> inventoryItemManager,
                    std::shared_ptr<SpecialOfferManager> specialOfferManager);
    void HandleNewPlayer();
    // `time`: the cache time-out in milliseconds.
    void GetServerProducts(std::int32_t time);
    void SetAnalyticsHandler(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler)
    {
        m_analyticsHandler = std::move(analyticsHandler);
    }

    bool HasProducts() const { return !m_tarnicProducts.empty(); }
    ProductPtr GetProductWithCode(std::string_view code) const;
    ProductPtr GetProductWithClientID(std::string_view clientID) const;
    // Shop products of the category with that code, in catalogue order; a product whose category
    // is not among the fetched categories is skipped.
    std::vector<ProductPtr> GetAllShopProducts(std::string_view category, bool includeInactive) const;
    std::vector<ProductPtr> GetAllShopProducts(bool includeInactive) const;
    const std::vector<ProductPtr>& Products() const { return m_tarnicProducts; }

    // The soft purchase. A null product does nothing (the callback is not called); one the player
    // cannot afford reports (null, CANNOT_AFFORD) and changes nothing.
    void BuyProduct(ProductPtr product, FinishedCallback finishedCallback);
    void SendSoftCurrencyPurchaseEvent(const std::string& productID, const std::string& currencyType,
                                       std::int32_t ammount)
    {
    }

    void GetProductsCacheSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler) override;
    void GetProductsSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& objHandler) override;
    void GetProductsFail() override {}

private:
    void GetCategories(const QVServer::Server::ResponseObjectHandler& objHandler);
    void TryFetchProducts(const QVServer::Server::ResponseObjectHandler& objHandler);
    void BuySoftCurrencyProductInternal(const ProductPtr& product);
    void FinishedPurchaseRoutine(PurchaseResult result);

    FinishedCallback m_finishedCallback;
    std::shared_ptr<QVServer::Requests::ProductServer> m_productServer;
    std::vector<ProductPtr> m_tarnicProducts;
    std::map<std::string, std::shared_ptr<QVServer::Requests::ProductCategory>, std::less<>> m_productCategories;
    ProductPtr m_purchaseInProgress;
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> m_analyticsHandler;
    std::weak_ptr<InventoryItemManager> m_inventoryItemManager;
    std::weak_ptr<SpecialOfferManager> m_specialOfferManager;
    Platform::EventConnection m_newPlayerConnection;
};

}
