#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/Dynamic.h"

namespace QVServer::Server {

// A request's arguments and time stamp. Main thread only, like the request that holds it.
class RequestData {
public:
    // An empty args table and time = the current epoch milliseconds.
    RequestData();

    // {"args": args, "time": time (Int64), "uri": uri (null until set)}. JSON-encoded, this is the
    // "request_data" of the auth payload.
    Dynamic::Table GenerateHashTable() const;
    // The reverse, for the cache file reader: args from "args" when a table (else none), time from
    // "time" (either integer kind), uri from "uri" when a text. argsString is left alone.
    void FromHashtable(const Dynamic::Table& table);

    // The arguments; values must be encodable by the JSON codec. Empty (none) only after
    // FromHashtable found no table.
    std::optional<Dynamic::Table> args = Dynamic::Table();
    // Epoch milliseconds at construction.
    std::int64_t time = 0;
    // Set by Server at send time: the request's URL without query.
    std::optional<std::string> uri;
    // A ready-made body; when set (non-empty) it replaces args as the body of a non-GET request and
    // in the queue key.
    std::optional<std::string> argsString;
};

}
