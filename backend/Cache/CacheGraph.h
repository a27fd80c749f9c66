#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Queue/Request.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Server {

// The serialised cache graph: the three dictionaries of the cache file, each in its order.
// Records keep their fields (not their source tables); handlers keep their creation time, creation
// key, order and id lists (their records are in cacheObjects); saved requests keep method,
// endpoint, uriObject, action, requestHash, urlOverride, utcOffset, requestData (args, time, uri,
// argsString), saveRequestOnExit and forceDoRequest.
struct CacheGraph {
    std::vector<std::pair<std::string, std::shared_ptr<ServerObjectDocument>>> cacheObjects;
    std::vector<std::pair<std::string, std::shared_ptr<ResponseObjectHandler>>> cacheRequests;
    std::vector<std::pair<std::string, std::shared_ptr<Request>>> localCache;
};

}
