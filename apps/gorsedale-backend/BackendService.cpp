/*
 * Routes parsed requests to registered endpoints and builds their answers. Handle parses the raw
 * request, records it under its own mutex and passes it to Route, which tries the endpoints in the
 * order they were added, checks the signature where one is demanded and calls the handler. A
 * standard exception on the way becomes status 500. The endpoint list has no lock, so it must be
 * complete before requests arrive.
 */
#include "apps/gorsedale-backend/BackendService.h"

#include <exception>
#include <string>

#include <openssl/rand.h>

#include "core/Utils/Base64.h"

namespace GorsedaleBackend
{

namespace
{

// The captures of a path that fits the pattern, or false.
bool Matches(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
             std::vector<std::string>& captures)
{
    // Route reuses one vector for all its endpoints, so captures left by a pattern that failed
    // halfway must go.
    captures.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const std::string& part = pattern[i];
        if (part == "*" && i + 1 == pattern.size())
        {
            if (i >= segments.size())
            {
                return false;
            }
            std::string rest;
            for (std::size_t j = i; j < segments.size(); ++j)
            {
                rest += (j == i ? "" : "/") + segments[j];
            }
            captures.push_back(std::move(rest));
            return true;
        }
        if (i >= segments.size())
        {
            return false;
        }
        if (part.size() > 2 && part.front() == '{' && part.back() == '}')
        {
            captures.push_back(segments[i]);
        }
        else if (part != segments[i])
        {
            return false;
        }
    }
    // A path longer than the pattern passes the loop: "users/{id}" against "users/7/items" gets
    // here with 2 against 3 segments and fails.
    return pattern.size() == segments.size();
}

// Empty when the generator fails, so callers must take an empty text as failure, not as random
// data.
std::string RandomBytes(std::size_t bytes)
{
    std::string out(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(bytes)) != 1)
    {
        return {};
    }
    return out;
}

}

std::string RandomHex(std::size_t bytes)
{
    static constexpr char HEX[] = "0123456789abcdef";
    const std::string raw = RandomBytes(bytes);
    std::string out;
    for (const char c : raw)
    {
        const auto byte = static_cast<unsigned char>(c);
        // High half first: the byte 0xAF becomes "af", so 16 bytes give 32 characters.
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0F];
    }
    return out;
}

std::string RandomBase64(std::size_t bytes)
{
    const std::string raw = RandomBytes(bytes);
    return raw.empty() ? std::string() : QVCore::Utils::Base64::Encode(raw);
}

BackendService::BackendService(BackendStore& store, std::function<std::int64_t()> clock)
    : m_store(store), m_clock(std::move(clock))
{
}

void BackendService::AddEndpoint(Endpoint endpoint)
{
    m_endpoints.push_back(std::move(endpoint));
}

Answer BackendService::Success(int code, const Dynamic& resources, std::int64_t nowMilliseconds)
{
    return Answer{code, SuccessBody(code, resources, nowMilliseconds)};
}

Answer BackendService::Error(int code, std::string_view message)
{
    return Answer{code, ErrorBody(code, message.empty() ? ReasonPhrase(code) : message)};
}

// A record whose id reads as empty is left out of both parts, so each id in the order list has
// been set in the hits too.
Dynamic BackendService::HitsOf(const std::vector<Dynamic>& records)
{
    Dynamic hits = Dynamic::MakeTable();
    Dynamic order = Dynamic::MakeList();
    for (const Dynamic& record : records)
    {
        const std::string_view id = record["object_id"].AsString();
        if (!id.empty())
        {
            hits.Set(id, record);
            order.Append(Dynamic(id));
        }
    }
    Dynamic resources = Dynamic::MakeTable();
    resources.Set("hits", std::move(hits));
    resources.Set("order", std::move(order));
    return resources;
}

std::vector<ReceivedRequest> BackendService::Received() const
{
    std::lock_guard lock(m_receivedMutex);
    return m_received;
}

Answer BackendService::Handle(const RawRequest& raw)
{
    try
    {
        WireParse parsed = ParseWireRequest(raw.method, raw.path, raw.query, raw.body);
        if (!parsed.request)
        {
            return Error(parsed.error.status, parsed.error.message);
        }
        {
            std::lock_guard lock(m_receivedMutex);
            m_received.push_back({parsed.request->method, parsed.request->path, parsed.request->args});
        }
        return Route(*parsed.request);
    }
    catch (const std::exception&)
    {
        // The exception's text may quote the request; only the status leaves the server.
        return Error(500);
    }
}

Answer BackendService::Route(const WireRequest& request)
{
    const std::string_view method = request.method == "HEAD" ? std::string_view("GET") : request.method;
    bool pathKnown = false;
    std::vector<std::string> captures;
    for (const Endpoint& endpoint : m_endpoints)
    {
        if (!Matches(SplitPath(endpoint.pattern), request.segments, captures))
        {
            continue;
        }
        // A catch-all pattern does not make every path known to every method.
        pathKnown = pathKnown || !endpoint.pattern.ends_with("*");
        if (endpoint.method != method)
        {
            continue;
        }
        std::optional<StoredPlayer> player;
        if (endpoint.signedRequest)
        {
            if (request.authPlayerId.empty())
            {
                return Error(401, "Missing player");
            }
            player = m_store.FindPlayer(request.authPlayerId);
            if (!player)
            {
                return Error(401, "Unknown player");
            }
            if (!SignatureMatches(request, player->creationKey) || !RequestDataNamesPath(request))
            {
                return Error(401, "Bad signature");
            }
        }
        // The player pointer refers to the local optional, so it is valid only until the handler
        // returns. The clock is read once, which gives the handler a single time for all it
        // writes.
        EndpointCall call{request, std::move(captures), player ? &*player : nullptr, m_store, m_clock()};
        return endpoint.handler(call);
    }
    // 405 when a pattern without a trailing star fitted the path but not the method; a path met
    // only by star patterns, or by none, gets 404.
    return pathKnown ? Error(405) : Error(404);
}

}
