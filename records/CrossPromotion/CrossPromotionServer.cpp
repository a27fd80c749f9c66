/*
 * Sends the campaign query with the caller's cache time-out and routes its outcomes to one
 * delegate. The callbacks go through Detail::ToDelegate with a weak pointer to this server, which
 * stores no answer and drops the queue key.
 */
#include "records/CrossPromotion/CrossPromotionServer.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Bank/HubRequest.h"
#include "records/CrossPromotion/CrossPromotionRequest.h"

namespace QVServer::Requests
{

CrossPromotionServer::CrossPromotionServer(IDelegate* delegate)
    : BaseServer("QVServer.Requests.CrossPromotionServer"), m_delegate(delegate)
{
}

void CrossPromotionServer::GetCrossPromotion(std::int32_t cacheTimeout)
{
    Server::BaseOptions options;
    options.cacheTimeOut = cacheTimeout;
    // Weak, so a waiting request does not keep the server alive.
    const std::weak_ptr<CrossPromotionServer> self = weak_from_this();
    CrossPromotionRequest::RequestCrossPromotion(
        options,
        Detail::ToDelegate(self,
                           [](IDelegate& delegate, const Dynamic::Table&) { delegate.GetCrossPromotionFailed(); }),
        Detail::ToDelegate(self,
                           [](IDelegate& delegate, std::shared_ptr<Server::ResponseObjectHandler> handler) {
                               delegate.GetCrossPromotionSuccess(handler);
                           }),
        Detail::ToDelegate(self, [](IDelegate& delegate, std::shared_ptr<Server::ResponseObjectHandler> handler) {
            // This does not end the request: after an older cached answer the delegate can still
            // hear a success or a failure.
            delegate.GetCrossPromotionCache(handler);
        }));
}

}
