#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"

namespace QVServer::Server {

// The arguments every list request of the back-end shares, with the two values a request builder
// hands to the queue. Subclasses add their own keys in `UpdateArgs`, calling the base first.
class BaseOptions {
public:
    BaseOptions() = default;
    virtual ~BaseOptions() = default;

    int32_t limit = 1000;
    int32_t hitsSize = -1;   // not sent while negative
    int32_t orderSize = -1;  // not sent while negative
    std::optional<std::string> sortBy = "new";
    std::optional<std::string> filterBy;   // not sent while null
    std::optional<std::string> queryText;  // not sent while null
    int32_t cacheTimeOut = 0;              // milliseconds; the cache time-out passed with the request
    std::optional<std::string> requestGroupId;
    bool ditchRequestIfCanceled = false;  // not read

    // Adds "limit", "sort_by", "hits_size", "order_size", "query_text", "filter_by" in this order, each
    // when set (an empty text counts as set). The table must not hold these keys already.
    virtual void UpdateArgs(Dynamic::Table& args) const;
};

// The base of the per-domain servers: each instance gets its own request group id, its class name
// followed by a process-wide instance count. Main thread only.
class BaseServer {
public:
    virtual ~BaseServer() = default;

    const std::string& GetRequestGroup() const { return m_requestGroupId; }
    // Does nothing.
    void CancelRequests() {}

    // How many per-domain servers have been made in this process.
    static int32_t InstanceCount() { return s_instanceId; }

protected:
    // `className`: the full name, namespaces joined by "." ("QVServer.Requests.PlayerServer").
    explicit BaseServer(std::string_view className);

    std::string m_requestGroupId;

private:
    static inline int32_t s_instanceId = 0;
};

}
