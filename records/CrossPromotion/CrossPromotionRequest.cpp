/*
 * Builds the campaign query and hands it to the shared hub in a single step. It keeps no state, so
 * the answer reaches the caller only through the callbacks.
 */
#include "records/CrossPromotion/CrossPromotionRequest.h"

#include <utility>

#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

std::string CrossPromotionRequest::RequestCrossPromotion(const Server::BaseOptions& options,
                                                         Server::QueueCallbacks::ErrorCallback errorCallback,
                                                         Server::QueueCallbacks::FinishedCallback successCallback,
                                                         Server::QueueCallbacks::CacheCallback cacheCallback)
{
    // The callbacks are taken by value and moved on, so their captured state is not copied here.
    return Detail::SendThroughHub(Detail::MakeListRequest("GET", ENDPOINT, true), options, std::move(errorCallback),
                                  std::move(successCallback), std::move(cacheCallback));
}

}
