#include "core/Access/MarketAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// The market comes with the soft-economy layer; until then every operation answers as for an
// absent manager.

LegacyAccess::LegacyAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager)
{
    detail::StoreIfEmpty(m_marketManager, marketManager);
}

MarketAccess::MarketAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager)
    : m_legacyAccess(marketManager)
{
    detail::StoreIfEmpty(m_marketManager, marketManager);
}

std::int32_t MarketAccess::GetBalanceForCurrency(const std::string& currencyCode) const
{
    return 0;
}

void MarketAccess::DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount,
                                         const std::string& description)
{
}

bool MarketAccess::HasPurchasedProductWithClientID(const std::string& clientID) const
{
    return false;
}

bool MarketAccess::TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups)
{
    return false;
}

}
