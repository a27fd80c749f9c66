#pragma once

#include <string>
#include <string_view>

#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of the cross-promotion campaigns. Main thread only.
class CrossPromotionRequest
{
public:
    static constexpr std::string_view ENDPOINT = "cross-promotion";

    CrossPromotionRequest() = delete;

    // GET "cross-promotion", cached to disk, with the options' arguments ("limit", "sort_by"),
    // request group and cache time-out and no response time-out, queued through the hub. Returns
    // the queue key; empty when the hub holds no back-end client (then no callback ever comes).
    static std::string RequestCrossPromotion(const Server::BaseOptions& options,
                                             Server::QueueCallbacks::ErrorCallback errorCallback,
                                             Server::QueueCallbacks::FinishedCallback successCallback,
                                             Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
