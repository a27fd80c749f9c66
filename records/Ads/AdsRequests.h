#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of advert impression-level revenue records. Main thread only.
class AdsRequests
{
public:
    static constexpr std::string_view ENDPOINT = "mopub-impressions";

    // The base arguments, then "vendor_id", "ildr_response" (the advert SDK's impression data as
    // JSON text, sent as one text value, never parsed), "device_time_ms" (epoch ms) and
    // "client_unique_id".
    class MopubILDROptions : public Server::BaseOptions
    {
    public:
        MopubILDROptions() = default;
        MopubILDROptions(std::string vendorID, std::string impressionData, std::string adUniqueID,
                         std::int64_t deviceTime)
            : m_vendorID(std::move(vendorID)), m_impressionData(std::move(impressionData)), m_deviceTime(deviceTime),
              m_adUniqueID(std::move(adUniqueID))
        {
        }

        std::string m_vendorID;
        std::string m_impressionData;
        std::int64_t m_deviceTime = 0;
        std::string m_adUniqueID;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    AdsRequests() = delete;

    // POST "mopub-impressions", not cached to disk, with the options' request group and cache
    // time-out, no cache callback and no response time-out, queued through the hub. Returns the
    // queue key; empty when the hub holds no back-end client.
    static std::string MopubILRD(const MopubILDROptions& options, Server::QueueCallbacks::ErrorCallback errorCallback,
                                 Server::QueueCallbacks::FinishedCallback successCallback);
};

}
