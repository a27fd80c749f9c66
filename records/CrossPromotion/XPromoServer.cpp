/*
 * Sends the in-house promotion query for one framework version and passes its outcomes to the
 * delegate. The callbacks share a weak pointer to this server, and the server keeps neither the
 * answer nor the queue key.
 */
#include "records/CrossPromotion/XPromoServer.h"

#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Bank/HubRequest.h"
#include "records/CrossPromotion/XPromoRequest.h"

namespace QVServer::Requests
{

XPromoServer::XPromoServer(IDelegate* delegate) : BaseServer("QVServer.Requests.XPromoServer"), m_delegate(delegate) {}

void XPromoServer::GetXPromo(const std::string& version)
{
    // Only the version is set; the other options keep their defaults.
    const XPromoRequest::XPromoOptions options(version);
    // If no shared_ptr owns the object, weak_from_this yields an empty pointer, and the callbacks
    // could not reach the delegate.
    const std::weak_ptr<XPromoServer> self = weak_from_this();
    XPromoRequest::RequestXPromo(
        options,
        Detail::ToDelegate(self,
                           [](IDelegate& delegate, const Dynamic::Table&) { delegate.GetXPromoFromServerFail(); }),
        Detail::ToDelegate(self,
                           [](IDelegate& delegate, std::shared_ptr<Server::ResponseObjectHandler> handler) {
                               delegate.GetXPromoFromServerSuccess(handler);
                           }),
        Detail::ToDelegate(self, [](IDelegate& delegate, std::shared_ptr<Server::ResponseObjectHandler> handler) {
            delegate.GetXPromoCacheFromServer(handler);
        }));
}

}
