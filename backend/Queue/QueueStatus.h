#pragma once

#include <cstdint>

namespace QVServer::Server {

// The state of a queue item (the transitions are Server's). CANCELED and REFRESH are never entered;
// REFRESH is nevertheless sendable like NEW_REQUEST and REPEAT, and CANCELED counts as ended.
enum class QueueStatus : std::int32_t {
    NEW_REQUEST = 0,
    IN_PROGRESS = 1,
    CANCELED = 2,
    TIMEOUT = 3,
    ERROR = 4,
    REPEAT = 5,
    FINISHED = 6,
    REFRESH = 7,
};

// NEW_REQUEST, REPEAT and REFRESH: due at the next queue check.
constexpr bool IsSendable(QueueStatus status)
{
    return status == QueueStatus::NEW_REQUEST || status == QueueStatus::REPEAT || status == QueueStatus::REFRESH;
}

// Sendable or IN_PROGRESS: the item still catches identical requests, and a saved request in one of
// these states is written to the cache file.
constexpr bool IsUnfinished(QueueStatus status)
{
    return IsSendable(status) || status == QueueStatus::IN_PROGRESS;
}

}
