/*
 * Turns the parts of an HTTP request into a WireRequest and builds the JSON bodies of the answers.
 * ParseWireRequest takes the payload from the query or the body and unpacks the request_data text
 * inside it; a malformed part ends the parse with a 400 error. It does not check the signature:
 * SignatureMatches and RequestDataNamesPath do that on the parsed request. The query helpers
 * escape and unescape in matching ways, so an escaped text reads back unchanged.
 */
#include "apps/gorsedale-backend/WireFormat.h"

#include <openssl/crypto.h>

#include "backend/JSON.h"
#include "core/Utils/Crypto.h"

namespace GorsedaleBackend
{

namespace
{

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// The parameter is unsigned so that the bytes of non-ASCII UTF-8 characters compare as above 0x7E
// and not as negative numbers. A space is not covered here, as EscapeQueryComponent writes it as
// "+" first.
bool EscapedByClient(unsigned char c)
{
    static constexpr std::string_view RESERVED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return c < 0x20 || c > 0x7E || RESERVED.find(static_cast<char>(c)) != std::string_view::npos;
}

WireParse Refuse(std::string message)
{
    WireParse result;
    result.error = WireError{400, std::move(message)};
    return result;
}

// Reads an optional text entry of the payload; false when it is there with another kind.
bool ReadText(const Dynamic& payload, std::string_view key, std::string& out)
{
    const Dynamic* value = payload.Find(key);
    // Absent and null both succeed and leave `out` untouched, so the caller keeps its initial
    // empty string.
    if (value == nullptr || value->IsNull())
    {
        return true;
    }
    if (!value->IsString())
    {
        return false;
    }
    out = std::string(value->AsString());
    return true;
}

}

// Empty segments are dropped: "a//b/" gives "a" and "b", and an empty path gives none.
std::vector<std::string> SplitPath(std::string_view path)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
        {
            slash = path.size();
        }
        if (slash > start)
        {
            segments.emplace_back(path.substr(start, slash - start));
        }
        // After the last segment this goes one past the end, which stops the loop: for "a/b" the
        // starts are 0, 2 and 4, and 4 is above the size of 3.
        start = slash + 1;
    }
    return segments;
}

std::optional<std::string> UnescapeQueryComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+')
        {
            out += ' ';
        }
        else if (c == '%')
        {
            // Both hex digits must be there: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
            // the letter A.
            if (i + 2 >= text.size())
            {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
            {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::string EscapeQueryComponent(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
        {
            out += '+';
        }
        else if (EscapedByClient(byte))
        {
            // A literal "+" is among the escaped characters and becomes "%2b", so it cannot be
            // read back as a space.
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// An empty query gives an empty table; one bad escape in a key or value refuses the whole query.
std::optional<Dynamic> ParseQuery(std::string_view query)
{
    Dynamic table = Dynamic::MakeTable();
    std::size_t start = 0;
    while (start < query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
        {
            end = query.size();
        }
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty())
        {
            continue;
        }
        // The text is split before it is unescaped, so an escaped "&" or "=" stays part of its key
        // or value. Only the first "=" divides: "a=b=c" gives a the value "b=c", and a lone "a"
        // gets an empty value.
        const std::size_t equals = part.find('=');
        std::optional<std::string> key = UnescapeQueryComponent(part.substr(0, equals));
        std::optional<std::string> value =
            UnescapeQueryComponent(equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1));
        if (!key || !value)
        {
            return std::nullopt;
        }
        table.Set(*key, Dynamic(*value));
    }
    return table;
}

WireParse ParseWireRequest(std::string_view method, std::string_view path, std::string_view rawQuery,
                           std::string_view body)
{
    WireRequest request;
    request.method = std::string(method);
    // Slashes at both ends are removed, so "/users/" and "users" name the same path.
    while (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '/')
    {
        path.remove_suffix(1);
    }
    request.path = std::string(path);
    request.segments = SplitPath(path);

    std::optional<Dynamic> query = ParseQuery(rawQuery);
    if (!query)
    {
        return Refuse("Malformed query");
    }
    const bool payloadInQuery = method == "GET" || method == "HEAD";
    if (payloadInQuery)
    {
        // The query may be moved from here, because the later read of it happens only for requests
        // with a body.
        request.payload = std::move(*query);
    }
    else
    {
        bool decoded = false;
        request.payload = QVServer::JSON::JsonDecode(body, decoded);
        if (!decoded || !request.payload.IsTable())
        {
            return Refuse("Malformed body");
        }
    }

    std::string requestDataText;
    // Query values are all text, so only a JSON body can fail here.
    if (!ReadText(request.payload, "auth_player_id", request.authPlayerId) ||
        !ReadText(request.payload, "request_data", requestDataText) ||
        !ReadText(request.payload, "request_data_hash", request.requestDataHash))
    {
        return Refuse("Malformed auth payload");
    }
    if (!payloadInQuery)
    {
        std::string queryPlayerId;
        if (!ReadText(*query, "auth_player_id", queryPlayerId))
        {
            return Refuse("Malformed query");
        }
        // With a body, the player id may come in the query, in the body or in both. Two different
        // ids are refused, and the query's id is used when the body has none.
        if (!queryPlayerId.empty() && !request.authPlayerId.empty() && queryPlayerId != request.authPlayerId)
        {
            return Refuse("Player ids differ");
        }
        if (request.authPlayerId.empty())
        {
            request.authPlayerId = std::move(queryPlayerId);
        }
    }

    // The arguments are a table even when none were sent, so endpoints can look up keys without
    // checking first.
    request.args = Dynamic::MakeTable();
    // A request without request_data passes the parse, as unsigned endpoints need none;
    // SignatureMatches later refuses it.
    if (!requestDataText.empty())
    {
        bool decoded = false;
        request.requestData = QVServer::JSON::JsonDecode(requestDataText, decoded);
        if (!decoded || !request.requestData.IsTable())
        {
            return Refuse("Malformed request_data");
        }
        const Dynamic* args = request.requestData.Find("args");
        if (args != nullptr && args->IsTable())
        {
            request.args = *args;
        }
        else if (args != nullptr && !args->IsNull())
        {
            return Refuse("Malformed request_data");
        }
    }
    // The text is kept exactly as received because the signature is computed over it; encoding the
    // decoded table again could give other bytes.
    request.requestDataText = std::move(requestDataText);

    WireParse result;
    result.request = std::move(request);
    return result;
}

bool SignatureMatches(const WireRequest& request, std::string_view creationKey)
{
    if (request.requestDataHash.empty() || request.requestDataText.empty() || creationKey.empty())
    {
        return false;
    }
    const std::string expected = QVCore::Utils::Crypto::GetHMAC(creationKey, request.requestDataText);
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be equal
    // before it is called.
    if (expected.empty() || expected.size() != request.requestDataHash.size())
    {
        return false;
    }
    // Takes the same time wherever the first difference lies, unlike an ordinary comparison.
    return CRYPTO_memcmp(expected.data(), request.requestDataHash.data(), expected.size()) == 0;
}

// Ties the signed uri to the path that was requested. The uri must end in "/" plus the path and
// have something before it: for the path "users/1", "x/users/1" passes, while "/users/1",
// "x/myusers/1" and "x/users/1?a=b" fail.
bool RequestDataNamesPath(const WireRequest& request)
{
    const std::string_view uri = request.requestData["uri"].AsString();
    const std::string suffix = "/" + request.path;
    return uri.size() > suffix.size() && uri.ends_with(suffix);
}

std::string_view ReasonPhrase(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 203:
        return "Non-Authoritative Information";
    case 204:
        return "No Content";
    case 205:
        return "Reset Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 421:
        return "Misdirected Request";
    case 423:
        return "Locked";
    case 424:
        return "Failed Dependency";
    case 426:
        return "Upgrade Required";
    case 428:
        return "Precondition Required";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Unknown";
    }
}

// The code appears twice, in the outer object and in the inner status together with its phrase.
std::string SuccessBody(int code, const Dynamic& resources, std::int64_t serverTimeMilliseconds)
{
    Dynamic status = Dynamic::MakeTable();
    status.Set("code", code);
    status.Set("message", ReasonPhrase(code));
    Dynamic inner = Dynamic::MakeTable();
    inner.Set("status", std::move(status));
    inner.Set("resources", resources);
    inner.Set("time", static_cast<std::int64_t>(serverTimeMilliseconds));
    Dynamic outer = Dynamic::MakeTable();
    outer.Set("status", code);
    // The inner object is stored as encoded text, not as a nested object, so a client has to
    // decode JSON twice to reach the resources.
    outer.Set("response", QVServer::JSON::JsonEncode(inner).value_or("{}"));
    return QVServer::JSON::JsonEncode(outer).value_or("{}");
}

// Unlike a success, the message stands directly in the outer object and there is no "response"
// entry.
std::string ErrorBody(int code, std::string_view message)
{
    Dynamic outer = Dynamic::MakeTable();
    outer.Set("status", code);
    outer.Set("message", message);
    return QVServer::JSON::JsonEncode(outer).value_or("{}");
}

}
