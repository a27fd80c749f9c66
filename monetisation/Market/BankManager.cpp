/*
 * Keeps the latest bank answer and reads balances out of it on demand. Initialise creates the
 * server object and sends both requests, and a new player sends them again through the same
 * object. Answers arrive through the delegate methods: a bank answer replaces the kept handler,
 * while the currency list only leads to events.
 */
#include "monetisation/Market/BankManager.h"

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Server/ServerEvents.h"
#include "monetisation/Market/MarketEvents.h"

namespace QVMarket::Market
{

void BankManager::Initialise()
{
    m_bankServer = std::make_shared<QVServer::Requests::BankServer>(this);
    m_bankServer->GetBank(0);
    m_bankServer->GetCurrencies();
    // The connection ends with this manager, so the handler's `this` never outlives it.
    m_newPlayerConnection = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>&) { HandleNewPlayer(); });
}

void BankManager::HandleNewPlayer()
{
    if (m_bankServer)
    {
        m_bankServer->GetBank(0);
        m_bankServer->GetCurrencies();
    }
}

std::shared_ptr<QVServer::Requests::Bank> BankManager::GetBankObjectFromCache() const
{
    if (!m_responseObjectHandler)
    {
        return nullptr;
    }
    if (auto bank = m_responseObjectHandler->GetHitFromIndex<QVServer::Requests::Bank>(0))
    {
        return bank;
    }
    return m_responseObjectHandler->GetHelperObject<QVServer::Requests::Bank>();
}

std::int32_t BankManager::GetCurrencyBalance(std::string_view currencyCode) const
{
    // This shared pointer keeps the record alive while the balance pointer below refers into it.
    const std::shared_ptr<QVServer::Requests::Bank> bank = GetBankObjectFromCache();
    if (!bank)
    {
        return 0;
    }
    const std::int32_t* balance = bank->balances.Find(currencyCode);
    return balance != nullptr ? *balance : 0;
}

void BankManager::GetBankSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    // Stored before the event, so that a listener reading a balance sees the new answer.
    m_responseObjectHandler = handler;
    Events::MarketEvents::SendBankFetchedEvent();
}

void BankManager::GetBankCacheSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    // A cached answer replaces the kept one silently; no event follows.
    m_responseObjectHandler = handler;
}

void BankManager::GetCurrenciesSuccess(std::vector<std::shared_ptr<QVServer::Requests::Currency>> currencies)
{
    // Only the count matters: three entries raise three events, an empty list none.
    for (std::size_t i = 0; i < currencies.size(); ++i)
    {
        Events::MarketEvents::SendEventCurrencyUpdate();
    }
}

}
