#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Dynamic.h"

namespace QVServer::Server {

class ResponseObjectHandler;

// A progress record of a transfer; the queue never sends one.
struct RequestProgress {
    float progress = 0.0f;  // 0..1
};

// One caller's callbacks on a queue item. Any of them may be empty. Called on the main thread.
class QueueCallbacks {
public:
    using ProgressCallback = std::function<void(const RequestProgress&)>;
    // The parsed answer; null for a request sent to an override URL.
    using FinishedCallback = std::function<void(std::shared_ptr<ResponseObjectHandler>)>;
    // The error table {"code", "status", ...}.
    using ErrorCallback = std::function<void(const Dynamic::Table&)>;
    // An early answer from a stale cache entry.
    using CacheCallback = std::function<void(std::shared_ptr<ResponseObjectHandler>)>;

    QueueCallbacks() = default;

    // Never called.
    ProgressCallback progress;
    FinishedCallback finished;
    ErrorCallback error;
    CacheCallback cache;
    // The caller's request group id; carried, not read.
    std::optional<std::string> group;
};

}
