/*
 * Routes balance, product and purchase calls to the market manager, which does all the work and
 * holds all the state. Every method takes a temporary strong reference, so the manager cannot be
 * destroyed halfway through a call, and falls back to a neutral value if the lock fails.
 */
#include "core/Access/MarketAccess.h"

#include <utility>

#include "core/Access/AccessFields.h"
#include "monetisation/Market/MarketManager.h"

namespace QVCore
{

// The same manager goes to the legacy door, which keeps its own weak pointer, so both doors lose
// the market at the same moment.
MarketAccess::MarketAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager)
    : m_legacyAccess(marketManager)
{
    detail::StoreIfEmpty(m_marketManager, marketManager);
}

std::int32_t MarketAccess::GetBalanceForCurrency(const std::string& currencyCode) const
{
    auto market = m_marketManager.lock();
    // A balance of 0 therefore does not prove that the player has no currency; it can also mean
    // that no market was there to ask.
    return market ? market->GetBalanceForCurrency(currencyCode) : 0;
}

bool MarketAccess::CanAffordProduct(const ProductPtr& product) const
{
    auto market = m_marketManager.lock();
    return market && market->CanAffordProduct(product);
}

void MarketAccess::DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount,
                                         const std::string& description)
{
    if (auto market = m_marketManager.lock())
    {
        market->DoCurrencyTransaction(currencyCode, amount, description);
    }
}

bool MarketAccess::HasPurchasedProduct(const ProductPtr& product) const
{
    auto market = m_marketManager.lock();
    return market && market->HasPurchasedProduct(product);
}

bool MarketAccess::HasPurchasedProductWithClientID(const std::string& clientID) const
{
    auto market = m_marketManager.lock();
    return market && market->HasPurchasedProductWithClientID(clientID);
}

MarketAccess::ProductPtr MarketAccess::GetProductWithClientID(const std::string& clientID) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetProductWithClientID(clientID) : nullptr;
}

MarketAccess::ProductPtr MarketAccess::GetProductWithCode(const std::string& code) const
{
    auto market = m_marketManager.lock();
    return market ? market->GetProductWithCode(code) : nullptr;
}

// Product and callback are taken by value and moved on, which spares a copy of each. Without a
// market both are simply released when the call ends.
void MarketAccess::BuyProduct(ProductPtr product, PurchaseCallback finishedCallback)
{
    if (auto market = m_marketManager.lock())
    {
        market->BuyProduct(std::move(product), std::move(finishedCallback));
    }
}

bool MarketAccess::TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups)
{
    auto market = m_marketManager.lock();
    return market && market->TryToShowSpecialOfferAtLocation(location, allowOverOtherPopups);
}

}
