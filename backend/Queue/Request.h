#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Cache/CacheSearchCriteria.h"
#include "backend/Dynamic.h"
#include "backend/Queue/RequestData.h"

namespace QVServer::Server {

// One back-end request as its builder describes it. Made by its builder for one call and handed to
// Server.QueueRequest, from which on it belongs to its queue item; Server writes into it (utcOffset,
// requestHash, requestData.uri, cachedTimestamp), so a request is never shared between two calls.
// Shared by pointer (std::shared_ptr) between the item, the cache file writer and the builder.
// Main thread only.
class Request {
public:
    // method "GET", requireCacheDependencies true, a new RequestData; everything else empty.
    Request() = default;

    // "GET", "POST" or "PUT".
    std::string method = "GET";
    // Path under the base address, e.g. "users".
    std::optional<std::string> endpoint;
    // Object id appended as a further path segment when set.
    std::optional<std::string> uriObject;
    // Action appended as a last path segment when set.
    std::optional<std::string> action;
    // The request signature; when empty, Server computes it at send time and stores it here, so a
    // resend reuses it.
    std::optional<std::string> requestHash;
    // A complete URL outside the back-end; when set the request goes there unchanged.
    std::optional<std::string> urlOverride;
    // Server clock offset in milliseconds, set by Server at queueing.
    std::int64_t utcOffset = 0;
    RequestData requestData;
    // Set by some builders; nothing reads it.
    bool saveRequestOnExit = false;
    // Send even while no player id is known.
    bool forceDoRequest = false;
    // Extra keys copied into the auth payload at send time, replacing keys of the same name.
    std::optional<Dynamic::Table> unAuthPayload;
    // Object ids from which the cache may answer the request.
    std::optional<std::vector<std::string>> cacheObjectIDs;
    // Read by the cache when it answers from stored objects.
    bool requireCacheDependencies = true;
    // A cache search for the hits.
    std::optional<CacheSearchCriteria> hitCacheSearch;
    // Cache searches for helper objects.
    std::optional<std::vector<CacheSearchCriteria>> helperCacheSearch;
    // The response is stored in the disk cache and its objects are marked important.
    bool cacheToDisk = false;
    // Send the HTTP method "HEAD" instead of method.
    bool doHeadRequest = false;
    // Set when the cache answers: the cached response's creation time (epoch milliseconds).
    std::int64_t cachedTimestamp = 0;
    // While unfinished at a cache write, the request is written to the cache file and queued again at
    // the next start.
    bool retryRequestFromDisk = false;
    // Sent and answered normally while requests are frozen.
    bool ignoreFrozenRequestsFlag = false;
};

}
