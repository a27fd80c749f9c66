/*
 * Builds the in-house promotion query and sends it through the shared hub. The options class adds
 * the framework version to the arguments by overriding UpdateArgs, so the request function itself
 * never handles the version.
 */
#include "records/CrossPromotion/XPromoRequest.h"

#include <utility>

#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

void XPromoRequest::XPromoOptions::UpdateArgs(Dynamic::Table& args) const
{
    // Keeps the base arguments in the query; the version is then added to the same table.
    BaseOptions::UpdateArgs(args);
    args.Set("quorvin_sdk_version", Dynamic(m_version));
}

std::string XPromoRequest::RequestXPromo(const XPromoOptions& xPromoOptions,
                                         Server::QueueCallbacks::ErrorCallback errorCallback,
                                         Server::QueueCallbacks::FinishedCallback successCallback,
                                         Server::QueueCallbacks::CacheCallback cacheCallback)
{
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", ENDPOINT, false), xPromoOptions,
                                  std::move(errorCallback), std::move(successCallback), std::move(cacheCallback));
}

}
