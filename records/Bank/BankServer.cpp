/*
 * Turns the two fetches into Economy calls whose callbacks are wrapped by Detail::ToDelegate, so
 * an answer passes a liveness check and a null-delegate check before it reaches the delegate. Bank
 * answers go on as the handler itself, with separate calls for cache and network, while currency
 * answers are first unpacked by CurrenciesOf.
 */
#include "records/Bank/BankServer.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Bank/Economy.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

namespace
{
using Handler = std::shared_ptr<Server::ResponseObjectHandler>;
}

BankServer::BankServer(IDelegate* delegate) : BaseServer("QVServer.Requests.BankServer"), m_delegate(delegate) {}

std::vector<std::shared_ptr<Currency>> BankServer::CurrenciesOf(const Server::ResponseObjectHandler& handler)
{
    std::vector<std::shared_ptr<Currency>> currencies;
    for (int i = 0; i < handler.GetNumHits(); ++i)
    {
        // A hit that is not a Currency comes back null and is skipped, so three hits with one of
        // another type give two entries.
        if (std::shared_ptr<Currency> currency = handler.GetHitFromIndex<Currency>(i))
        {
            currencies.push_back(std::move(currency));
        }
    }
    return currencies;
}

void BankServer::GetBank(int32_t cacheTime)
{
    Server::BaseOptions options;
    options.requestGroupId = m_requestGroupId;
    options.cacheTimeOut = cacheTime;
    // The callbacks hold the server weakly, so a pending request does not keep it alive. If no
    // shared_ptr owned the server, this pointer would be empty and the answers would be dropped.
    const std::weak_ptr<BankServer> self = weak_from_this();
    Economy::GetBank(options, Detail::SearchOf<Bank>(), std::vector{Server::CacheSearchCriteria::Of<Bank>()},
                     Detail::ToDelegate(self,
                                        [](IDelegate& delegate, const Dynamic::Table&) { delegate.GetBankFail(); }),
                     Detail::ToDelegate(self, [](IDelegate& delegate,
                                                 const Handler& handler) { delegate.GetBankSuccess(handler); }),
                     Detail::ToDelegate(self, [](IDelegate& delegate, const Handler& handler) {
                         delegate.GetBankCacheSuccess(handler);
                     }));
}

void BankServer::GetCurrencies()
{
    Server::BaseOptions options;
    options.cacheTimeOut = 0;
    const std::weak_ptr<BankServer> self = weak_from_this();
    // Cached and network answers take the same path.
    const auto answered = [](IDelegate& delegate, const Handler& handler) {
        // A null handler becomes an empty list, so the delegate sees a success without currencies,
        // not a failure.
        delegate.GetCurrenciesSuccess(handler ? CurrenciesOf(*handler) : std::vector<std::shared_ptr<Currency>>());
    };
    Economy::GetCurrencies(options, Detail::SearchOf<Currency>(),
                           Detail::ToDelegate(self, [](IDelegate& delegate,
                                                       const Dynamic::Table&) { delegate.GetCurrenciesFail(); }),
                           Detail::ToDelegate(self, answered), Detail::ToDelegate(self, answered));
}

}
