#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QVServer::Server {

// The back-end's two base addresses, one per kind of environment. Both end in "/".
struct ServerAddresses {
    std::string live;  // used by the LIVE environment
    std::string test;  // used by every other environment
};

// Where the back-end client sends its requests. The addresses are settings, read from the data asset
// "Configs/ServerSettings" ({"live": ..., "test": ...}); a host may set one process-wide override that
// both environments then use (the host's `--backend URL` and the embedded back-end).
//
// An address is accepted only when it is https, or plain http to a loopback host (127.0.0.1,
// localhost, [::1]); a missing final "/" is added. An asset entry that is absent or refused falls back
// to the built-in default for that entry. Thread-safe.
class ServerSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "Configs/ServerSettings";

    // The addresses the client uses now: the override when one is set, else the asset's.
    static ServerAddresses Load();
    // The form an address is used in ("/"-terminated), or none when it is refused.
    static std::optional<std::string> NormaliseAddress(std::string_view address);

    // Sets (or, with none, clears) the override. False, and nothing changed, when it is refused.
    static bool SetBaseAddressOverride(std::optional<std::string> address);
    static std::optional<std::string> GetBaseAddressOverride();

private:
    static ServerAddresses Defaults();
};

// What the client has sent and how the sends ended, for the host's summary. An answer is counted
// once per send: success (finished callbacks ran or the answer ended the item well), error (error
// callbacks), retried (the send is repeated), timed out (response time-out fired). Requests answered
// from the cache without a send are counted apart.
struct ServerTraffic {
    int64_t requestsQueued = 0;
    int64_t requestsSent = 0;
    int64_t answeredFromCache = 0;
    int64_t success = 0;
    int64_t error = 0;
    int64_t retried = 0;
    int64_t timedOut = 0;
};

}
