#pragma once

#include <memory>
#include <string_view>

#include "backend/Queue/QueueItem.h"
#include "backend/Queue/Server.h"

namespace RecordsTest
{

// The item waiting in the back-end client's queue for the request to `endpoint` (and `action`,
// when given); null when none waits. Read right after a builder ran, before the queue ticks.
inline std::shared_ptr<QVServer::Server::QueueItem> Queued(const QVServer::Server::Server& client,
                                                           std::string_view endpoint, std::string_view action = {})
{
    for (const auto& [key, item] : client.GetRequestQueue())
    {
        const QVServer::Server::Request* request = item ? item->request.get() : nullptr;
        if (request != nullptr && request->endpoint == endpoint &&
            (action.empty() ? !request->action : request->action == action))
        {
            return item;
        }
    }
    return nullptr;
}

// The flags that the endpoint table of the request builders pins, in one comparable value.
struct RequestFlags
{
    bool cacheToDisk = false;
    bool forceDoRequest = false;
    bool retryRequestFromDisk = false;
    bool ignoreFrozenRequestsFlag = false;

    bool operator==(const RequestFlags&) const = default;
};

inline RequestFlags FlagsOf(const QVServer::Server::Request& request)
{
    return {request.cacheToDisk, request.forceDoRequest, request.retryRequestFromDisk,
            request.ignoreFrozenRequestsFlag};
}

}
