#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backend/Player/BaseServer.h"
#include "records/Bank/Bank.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the bank and the currencies; the market's bank manager owns one.
// Keeps no state and does not retry; errors reach the delegate without their table. Answers that
// arrive after the server is gone are dropped. Must be held by a shared_ptr. Main thread only.
class BankServer : public Server::BaseServer, public std::enable_shared_from_this<BankServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void GetBankSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void GetBankCacheSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void GetBankFail() = 0;
        // The currency hits in hit order; cached and network answers alike.
        virtual void GetCurrenciesSuccess(std::vector<std::shared_ptr<Currency>> currencies) = 0;
        virtual void GetCurrenciesFail() = 0;
    };

    // `delegate` may be null; it must outlive the server.
    explicit BankServer(IDelegate* delegate);

    // `cacheTime`: milliseconds for which a cached bank counts as fresh.
    void GetBank(int32_t cacheTime);
    // Without request group, cache time-out 0.
    void GetCurrencies();

    // The Currency hits of an answer, in hit order; other hits are skipped.
    static std::vector<std::shared_ptr<Currency>> CurrenciesOf(const Server::ResponseObjectHandler& handler);

    IDelegate* Delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate;
};

}
