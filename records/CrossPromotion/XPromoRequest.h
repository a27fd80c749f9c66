#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of the in-house promotion query. Main thread only.
class XPromoRequest
{
public:
    static constexpr std::string_view ENDPOINT = "xpromo/query";

    // The base arguments plus the framework version as "quorvin_sdk_version".
    class XPromoOptions : public Server::BaseOptions
    {
    public:
        XPromoOptions() = default;
        explicit XPromoOptions(std::string version) : m_version(std::move(version)) {}

        std::string m_version;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    XPromoRequest() = delete;

    // GET "xpromo/query", not cached to disk, with the options' arguments, request group and cache
    // time-out and no response time-out, queued through the hub. Returns the queue key; empty when
    // the hub holds no back-end client.
    static std::string RequestXPromo(const XPromoOptions& xPromoOptions,
                                     Server::QueueCallbacks::ErrorCallback errorCallback,
                                     Server::QueueCallbacks::FinishedCallback successCallback,
                                     Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
