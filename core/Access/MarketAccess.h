#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Access/LegacyAccess.h"
#include "monetisation/Market/ProductManager.h"

namespace QVMarket::Market
{
class MarketManager;
}

namespace QVCore
{

// The hub's door to the soft-currency market, held weakly; without it balances read 0, questions
// answer false, look-ups null, and transactions and purchases do nothing (the purchase callback is
// not called). Main thread only.
class MarketAccess
{
public:
    using ProductPtr = std::shared_ptr<QVServer::Requests::Product>;
    using PurchaseCallback = QVMarket::Market::ProductManager::FinishedCallback;

    explicit MarketAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager);

    // Bank balance plus pending journal entries, at least 0.
    std::int32_t GetBalanceForCurrency(const std::string& currencyCode) const;
    bool CanAffordProduct(const ProductPtr& product) const;
    void DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    bool HasPurchasedProduct(const ProductPtr& product) const;
    bool HasPurchasedProductWithClientID(const std::string& clientID) const;
    ProductPtr GetProductWithClientID(const std::string& clientID) const;
    ProductPtr GetProductWithCode(const std::string& code) const;
    // The soft purchase; the callback receives the product (null when refused) and the result.
    void BuyProduct(ProductPtr product, PurchaseCallback finishedCallback);
    // Whether a special offer was shown at the location.
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups = true);

    LegacyAccess& Deprecated() { return m_legacyAccess; }
    // The market itself, for the host's summary and diagnostics; null without one.
    std::shared_ptr<QVMarket::Market::MarketManager> Manager() const { return m_marketManager.lock(); }

private:
    std::weak_ptr<QVMarket::Market::MarketManager> m_marketManager;
    LegacyAccess m_legacyAccess;
};

}
