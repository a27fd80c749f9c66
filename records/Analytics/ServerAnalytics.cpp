/*
 * Builds the analytics upload from a set of events and posts it through the shared hub helper.
 * Unlike a plain list request, it has two request flags switched on before it is sent.
 */
#include "records/Analytics/ServerAnalytics.h"

#include <memory>
#include <utility>

#include "backend/Queue/Request.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

void ServerAnalytics::AnalyticsOptions::UpdateArgs(Dynamic::Table& args) const
{
    BaseOptions::UpdateArgs(args);
    args.Set("events", Dynamic(m_events));
    // When the flag is off the key is left out rather than sent as false.
    if (m_forceRecordAnalytics)
    {
        args.Set("force_record_analytics", Dynamic(true));
    }
}

std::string ServerAnalytics::Send(const AnalyticsOptions& requestOptions,
                                  Server::QueueCallbacks::ErrorCallback errorCallback,
                                  Server::QueueCallbacks::FinishedCallback successCallback)
{
    std::shared_ptr<Server::Request> request = Detail::MakeListRequest("POST", ENDPOINT, false);
    // Both flags must be set before the send, since the request is handed over by move there and
    // must not be touched afterwards.
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    return Detail::SendThroughHub(std::move(request), requestOptions, std::move(errorCallback),
                                  std::move(successCallback), {});
}

}
