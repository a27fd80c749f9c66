#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "apps/gorsedale-backend/BackendStore.h"
#include "apps/gorsedale-backend/WireFormat.h"
#include "backend/Dynamic.h"

namespace GorsedaleBackend
{

// A request as it came off the network, before anything is read from it.
struct RawRequest
{
    std::string_view method;
    std::string_view path;   // with or without the leading "/", never with the query
    std::string_view query;  // the raw query text after "?", escaped as sent
    std::string_view body;
};

// What the server answers: an HTTP status and the wire format's body for it.
struct Answer
{
    int status = 200;
    std::string body;
};

// What a handler gets: the parsed request, the texts of the pattern's "{...}" segments (and, for a
// trailing "*", the rest of the path as one text), the player who signed it (null for an unsigned
// endpoint) and the store.
struct EndpointCall
{
    const WireRequest& request;
    std::vector<std::string> captures;
    const StoredPlayer* player = nullptr;
    BackendStore& store;
    std::int64_t nowMilliseconds = 0;
};

using EndpointHandler = std::function<Answer(EndpointCall&)>;

// What a request asked for, as the server read it off the wire (kept so that tests can check what a
// builder sent): method, path without query, and the arguments of its request data.
struct ReceivedRequest
{
    std::string method;
    std::string path;
    Dynamic args;
};

// One endpoint. The pattern is the path's segments: a literal, "{name}" for any one segment, or "*"
// as the last segment for one or more segments. A signed endpoint is only reached by a request whose
// player is known and whose signature checks against that player's creation key.
struct Endpoint
{
    std::string method;   // "GET" also answers "HEAD"
    std::string pattern;  // e.g. "users/{id}"
    bool signedRequest = true;
    EndpointHandler handler;
};

// The back-end without its network: routes a raw request to its endpoint and answers it. Handle
// never throws and may be called from several threads at once (the store serialises its writes).
// Endpoints are added before the first request; the first registered pattern that matches wins.
class BackendService
{
public:
    BackendService(BackendStore& store, std::function<std::int64_t()> clock);

    void AddEndpoint(Endpoint endpoint);
    Answer Handle(const RawRequest& raw);

    BackendStore& Store() { return m_store; }
    std::int64_t Now() const { return m_clock(); }
    // Every request that parsed, in arrival order, whether or not an endpoint took it.
    std::vector<ReceivedRequest> Received() const;

    // Answers for handlers.
    static Answer Success(int code, const Dynamic& resources, std::int64_t nowMilliseconds);
    static Answer Error(int code, std::string_view message = {});
    // The standard resources of a list of records: {"hits": id -> record, "order": ids}.
    static Dynamic HitsOf(const std::vector<Dynamic>& records);

private:
    Answer Route(const WireRequest& request);

    BackendStore& m_store;
    std::function<std::int64_t()> m_clock;
    std::vector<Endpoint> m_endpoints;
    mutable std::mutex m_receivedMutex;
    std::vector<ReceivedRequest> m_received;
};

// The endpoints this back-end serves, each one small handler (PlayerEndpoints.cpp,
// ObjectEndpoints.cpp): POST users, GET and PUT users/{id}; GET games-settings; and generic reads of
// any stored collection (GET collection, GET collection/{id}).
void AddPlayerEndpoints(BackendService& service);
void AddObjectEndpoints(BackendService& service);

// Random texts from the system's secure generator: `bytes` random bytes as lower-case hexadecimal,
// or as Base64.
std::string RandomHex(std::size_t bytes);
std::string RandomBase64(std::size_t bytes);

}
