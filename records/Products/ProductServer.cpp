/*
 * Fetches the product catalogue for a delegate, turning the three request callbacks into delegate
 * calls. GetProducts fills the options from its own group id and the caller's cache time, then
 * sends them with callbacks bound to a weak pointer.
 */
#include "records/Products/ProductServer.h"

#include <utility>
#include <vector>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Bank/HubRequest.h"
#include "records/Products/ProductRequests.h"

namespace QVServer::Requests
{

namespace
{
using Handler = std::shared_ptr<Server::ResponseObjectHandler>;
}

ProductServer::ProductServer(IDelegate* delegate) : BaseServer("QVServer.Requests.ProductServer"), m_delegate(delegate)
{
}

void ProductServer::GetProducts(int32_t cacheTime)
{
    ProductRequests::GetProductsOptions options;
    options.requestGroupId = m_requestGroupId;
    options.cacheTimeOut = cacheTime;
    // A weak pointer keeps a pending request from extending the server's life. It is usable only
    // once a shared_ptr owns the server, so this can't move into the constructor.
    const std::weak_ptr<ProductServer> self = weak_from_this();
    // Products are the hits and categories the helpers.
    ProductRequests::GetProducts(options, Detail::SearchOf<Product>(),
                                 std::vector{Server::CacheSearchCriteria::Of<ProductCategory>()},
                                 Detail::ToDelegate(self, [](IDelegate& delegate,
                                                             const Dynamic::Table&) { delegate.GetProductsFail(); }),
                                 Detail::ToDelegate(self,
                                                    [](IDelegate& delegate, const Handler& handler) {
                                                        delegate.GetProductsSuccess(handler);
                                                    }),
                                 Detail::ToDelegate(self, [](IDelegate& delegate, const Handler& handler) {
                                     // Cached answers have their own delegate method, so the
                                     // delegate can tell them from a fresh reply.
                                     delegate.GetProductsCacheSuccess(handler);
                                 }));
}

}
