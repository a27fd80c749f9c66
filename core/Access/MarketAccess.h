#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace QVMarket::Market
{
class MarketManager;
}

namespace QVCore
{

// The market's older inventory look-ups, reached through `MarketAccess::Deprecated`. Holds the
// market manager weakly. Main thread only.
class LegacyAccess
{
public:
    explicit LegacyAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager);

private:
    std::weak_ptr<QVMarket::Market::MarketManager> m_marketManager;
};

// The hub's door to the soft-currency market, held weakly; without it balances read 0, questions
// answer false and transactions do nothing. Main thread only.
class MarketAccess
{
public:
    explicit MarketAccess(std::shared_ptr<QVMarket::Market::MarketManager> marketManager);

    // Bank balance plus pending journal entries, at least 0.
    std::int32_t GetBalanceForCurrency(const std::string& currencyCode) const;
    void DoCurrencyTransaction(const std::string& currencyCode, std::int32_t amount, const std::string& description);
    bool HasPurchasedProductWithClientID(const std::string& clientID) const;
    // Whether a special offer was shown at the location.
    bool TryToShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopups = true);

    LegacyAccess& Deprecated() { return m_legacyAccess; }

private:
    std::weak_ptr<QVMarket::Market::MarketManager> m_marketManager;
    LegacyAccess m_legacyAccess;
};

}
