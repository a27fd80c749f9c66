#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Dynamic.h"

// The back-end's wire format as the server reads and writes it. Everything here is pure (no I/O,
// no shared state) and safe on any thread; it is fed outside input, so it never throws on bad
// input and bounds nothing itself (the server bounds body sizes before calling it).
namespace GorsedaleBackend
{

// A request as the client's queue sends it. A GET carries the auth payload in its query; any other
// method carries it as the JSON body and repeats the player id in the query ("?auth_player_id=").
struct WireRequest
{
    std::string method;                 // "GET", "HEAD", "POST", "PUT", ...
    std::string path;                   // without the leading "/" and without query, e.g. "users/abc"
    std::vector<std::string> segments;  // path split at "/", empty segments dropped
    Dynamic payload;                    // the auth payload table (query entries are texts)
    std::string authPlayerId;           // "auth_player_id", empty when absent
    std::string requestDataText;        // "request_data" exactly as sent: what the signature covers
    std::string requestDataHash;        // "request_data_hash", empty when absent
    Dynamic requestData;                // request_data decoded ({"args", "time", "uri"}); null when absent
    Dynamic args;                       // requestData's "args" when it is a table, else an empty table
};

// An error answer of the wire format: {"status": status, "message": message} with that HTTP status.
struct WireError
{
    int status = 400;
    std::string message;
};

struct WireParse
{
    std::optional<WireRequest> request;  // set on success
    WireError error;                     // meaningful when request is empty
};

// The segments of a path split at "/", empty segments dropped ("/a//b/" gives a, b).
std::vector<std::string> SplitPath(std::string_view path);

// Undoes the client's query escaping: "+" is a space and "%" with two hexadecimal digits (either
// case) is that byte. None for a "%" without two hexadecimal digits after it.
std::optional<std::string> UnescapeQueryComponent(std::string_view text);

// Escapes a text the way the client's queue does: a space becomes "+"; bytes outside 0x20..0x7E and
// the characters @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hexadecimal digits.
std::string EscapeQueryComponent(std::string_view text);

// The entries of a query text ("a=1&b=2", no leading "?") as a table of texts, in order; a key
// without "=" has the empty text; a repeated key keeps its last value. None when a component is
// badly escaped.
std::optional<Dynamic> ParseQuery(std::string_view query);

// Reads a request from its raw parts. A request without an auth payload (an empty query on a GET)
// is valid and has an empty payload; a body that is not a JSON object, a request_data that is not a
// JSON object's text, payload entries of the wrong kind, or a player id in the query that differs
// from the payload's, are refused with 400.
WireParse ParseWireRequest(std::string_view method, std::string_view path, std::string_view rawQuery,
                           std::string_view body);

// True when the request's signature is the HMAC-SHA256 (Base64) of its request_data text keyed by
// the creation key. Compared in constant time; false when the request carries no signature.
bool SignatureMatches(const WireRequest& request, std::string_view creationKey);

// True when request_data's "uri" is a text naming this request's path (it ends with "/" and the
// path), so that a signed request_data cannot be replayed against another endpoint.
bool RequestDataNamesPath(const WireRequest& request);

// The standard reason phrase of an HTTP status ("Not Found"), "Unknown" for codes it does not know.
std::string_view ReasonPhrase(int status);

// The success answer: the outer document {"status": code, "response": text} whose "response" is
// the JSON text of {"status": {"code", "message"}, "resources", "time"}.
std::string SuccessBody(int code, const Dynamic& resources, std::int64_t serverTimeMilliseconds);

// The error answer {"status": code, "message": message}.
std::string ErrorBody(int code, std::string_view message);

}
