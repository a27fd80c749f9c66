#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/Queue/QueueCallbacks.h"
#include "backend/Queue/QueueStatus.h"
#include "backend/Queue/Request.h"
#include "platform/engine/Routine.h"

namespace QVServer::Server {

class ServerObjectBase;

// A request inside Server's queue: its progress and everyone waiting for it. Owned by the queue
// (std::shared_ptr) until the queue is next cleared. Main thread only.
class QueueItem {
public:
    // creationTimeStamp = now (epoch milliseconds), an empty options table, no callbacks,
    // status NEW_REQUEST, no retries.
    QueueItem();

    std::int64_t creationTimeStamp = 0;
    QueueStatus status = QueueStatus::NEW_REQUEST;
    // The request URL; at send time extended with its query or "?auth_player_id=".
    std::string uri;
    std::shared_ptr<Request> request;
    // A record the request deletes; Server sets none.
    std::shared_ptr<ServerObjectBase> dependantObject;
    // Seconds of real time to wait for the answer; 0 or less: no time-out.
    float responseTimeout = 0.0f;
    // Milliseconds for which a cached answer counts as fresh.
    std::int64_t cacheTimeout = 0;
    bool sessionAvailable = false;       // not read
    std::int32_t timeoutRetryCount = 0;  // not read
    bool showPopupForErrors = false;     // not read
    // The queue key, also the key of the response cache.
    std::string cacheKey;
    Dynamic::Table options;               // not read
    bool ditchRequestIfCanceled = false;  // not read
    // Sends repeated so far.
    std::int32_t numRetries = 0;
    // Everyone waiting, in joining order.
    std::vector<QueueCallbacks> callbacks;
    // The running response time-out, if any.
    Platform::RoutineHandle timeoutRoutine;
};

}
