#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "records/Bank/BankServer.h"

namespace QVMarket::Market
{

// The player's back-end bank: the last bank answer (network or cache) and the currency list.
// Reads resolve the kept answer's bank hit through the back-end client's object cache each time,
// so a newer bank record that reaches the cache (the journal upload's answer) is what the next
// read sees. Asks again for both whenever the back end makes a new player. Main thread only.
class BankManager : public QVServer::Requests::BankServer::IDelegate
{
public:
    // Creates the server and asks for the bank (cache time-out 0) and the currencies.
    void Initialise();
    void HandleNewPlayer();

    // The bank record of the kept answer: its first hit, else its bank helper; null without one.
    std::shared_ptr<QVServer::Requests::Bank> GetBankObjectFromCache() const;
    // The code's balance in the bank record; 0 without record or code.
    std::int32_t GetCurrencyBalance(std::string_view currencyCode) const;

    // Raises `BankFetched`.
    void GetBankSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void GetBankCacheSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void GetBankFail() override {}
    // Raises `CurrencyUpdated` once per currency; the list is not kept.
    void GetCurrenciesSuccess(std::vector<std::shared_ptr<QVServer::Requests::Currency>> currencies) override;
    void GetCurrenciesFail() override {}

private:
    std::shared_ptr<QVServer::Requests::BankServer> m_bankServer;
    std::shared_ptr<QVServer::Server::ResponseObjectHandler> m_responseObjectHandler;
    Platform::EventConnection m_newPlayerConnection;
};

}
