/*
 * Answers questions about a finished or running send by reading the platform transfer that the
 * owning request holds, so nothing is cached and each call sees the transfer as it is then. The
 * three readers share one guard: without an owner or a transfer they give an empty string, 0 and
 * no value. The error message draws on the status code and the phrase table, while the body text
 * passes through the UTF-8 check piece by piece.
 */
#include <utility>

#include "backend/Transport/Request.h"
#include "platform/net/WebRequest.h"

namespace QVServer::HTTP {

namespace {

constexpr std::pair<int32_t, std::string_view> REASON_PHRASES[] = {
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Payload Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of text, or 0.
size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte without a size check, so the text must not be empty; Text calls this
    // only while bytes remain.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // Bounds of the second byte, which some leads narrow: E0 and F0 raise the lower one to refuse
    // overlong forms, ED lowers the upper one to refuse surrogates, and F4 lowers it to stay
    // within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first: it keeps byte(1) and the loop below inside the text, and
    // makes a sequence cut off at the end count as ill-formed.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}

std::string_view Response::ReasonPhrase(int32_t code)
{
    for (const auto& [known, phrase] : REASON_PHRASES) {
        if (known == code) {
            return phrase;
        }
    }
    return "Unknown HTTP Error";
}

std::string Response::Text() const
{
    if (request == nullptr || !request->webRequest) {
        return {};
    }
    const std::vector<uint8_t>& bytes = request->webRequest->DownloadedBytes();
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        const size_t length = Utf8SequenceLength(raw.substr(i));
        if (length == 0) {
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives: E2 82 41 gives two replacements and then "A".
            text += REPLACEMENT;
            ++i;
        } else {
            text.append(raw.substr(i, length));
            i += length;
        }
    }
    return text;
}

int32_t Response::status() const
{
    if (request == nullptr || !request->webRequest) {
        return 0;
    }
    return static_cast<int32_t>(request->webRequest->ResponseCode());
}

std::optional<std::string> Response::message() const
{
    if (request == nullptr || !request->webRequest) {
        return std::nullopt;
    }
    const Platform::WebRequest& transfer = *request->webRequest;
    // The platform's error text wins over any code. Without it, 404 gives "HTTP/1.1 404 Not
    // Found", and a code below 400, 0 included, gives no message.
    if (!transfer.Error().empty()) {
        return transfer.Error();
    }
    const int32_t code = status();
    if (code >= 400) {
        return "HTTP/1.1 " + std::to_string(code) + " " + std::string(ReasonPhrase(code));
    }
    return std::nullopt;
}

}
