#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"

namespace QVServer::Requests
{

// The request builder of the back-end analytics batches. Main thread only.
class ServerAnalytics
{
public:
    static constexpr std::string_view ENDPOINT = "analytics_events";

    // The base arguments, then "events" (the batch's event records as built by the analytics
    // sink) and "force_record_analytics" = true only when set.
    class AnalyticsOptions : public Server::BaseOptions
    {
    public:
        AnalyticsOptions() = default;
        AnalyticsOptions(Dynamic::List events, bool forceRecordAnalytics)
            : m_events(std::move(events)), m_forceRecordAnalytics(forceRecordAnalytics)
        {
        }

        Dynamic::List m_events;
        bool m_forceRecordAnalytics = false;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    ServerAnalytics() = delete;

    // POST "analytics_events", retried from disk and sent while requests are frozen, with the
    // options' request group and cache time-out, no cache callback and no response time-out,
    // queued through the hub. Returns the queue key; empty when the hub holds no back-end client.
    static std::string Send(const AnalyticsOptions& requestOptions, Server::QueueCallbacks::ErrorCallback errorCallback,
                            Server::QueueCallbacks::FinishedCallback successCallback);
};

}
