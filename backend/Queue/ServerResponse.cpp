/*
 * Sorts a decoded back-end answer into plain structs without touching the queue. ReadOuterDocument
 * tells a failure message from the text of the inner document; the caller decodes that text and
 * passes the result to ReadInnerDocument, which checks its shape, reads the time and sorts the
 * code into success, error or unusable. Both take codes through ReadStatusCode and put -1 where it
 * gives none.
 */
#include "backend/Queue/ServerResponse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QVServer::Server {

std::optional<int32_t> ReadStatusCode(const Dynamic& value)
{
    if (value.IsInteger()) {
        const int64_t wide = value.AsInt64();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(wide);
    }
    // A fraction is cut toward zero, so 200.9 reads as 200. The range test comes first because
    // casting an out-of-range double to int32_t is undefined.
    if (value.IsNumber()) {
        const double number = value.AsDouble();
        if (!std::isfinite(number) || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(number);
    }
    if (value.IsString()) {
        const std::string_view text = value.AsString();
        int32_t code = 0;
        // The whole text must be digits with an optional minus: "200" gives 200, while "200 OK", "
        // 200" and "" give none.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        if (error == std::errc() && end == text.data() + text.size()) {
            return code;
        }
    }
    return std::nullopt;
}

OuterDocument ReadOuterDocument(const Dynamic& outer)
{
    OuterDocument document;
    if (!outer.IsTable()) {
        return document;
    }
    // The presence of "message" decides, so a table holding both "message" and "response" is read
    // as a failure.
    if (const Dynamic* message = outer.Find("message")) {
        document.kind = OuterDocument::Kind::Message;
        document.code = ReadStatusCode(outer["status"]).value_or(-1);
        if (message->IsString()) {
            document.status = std::string(message->AsString());
        }
        return document;
    }
    document.kind = OuterDocument::Kind::Response;
    document.responseText = std::string(outer["response"].AsString());
    return document;
}

InnerDocument ReadInnerDocument(const Dynamic& inner)
{
    InnerDocument document;
    const Dynamic* status = inner.IsTable() ? inner.Find("status") : nullptr;
    const Dynamic* resources = inner.IsTable() ? inner.Find("resources") : nullptr;
    if (status == nullptr || resources == nullptr || !resources->IsTable()) {
        return document;
    }
    if (const Dynamic* time = inner.Find("time"); time != nullptr && time->IsNumber()) {
        if (time->IsInteger()) {
            document.time = time->AsInt64();
        } else if (const double value = time->AsDouble(); std::isfinite(value) && std::fabs(value) < 9.0e18) {
            // The bound of 9.0e18 lies below 2^63 (about 9.22e18), which keeps this cast defined;
            // a larger or non-finite time leaves the field empty.
            document.time = static_cast<int64_t>(value);
        }
    }
    document.code = ReadStatusCode((*status)["code"]).value_or(-1);
    if (const Dynamic& message = (*status)["message"]; message.IsString()) {
        document.message = std::string(message.AsString());
    }
    // Tested after the message is read, so an unusable answer still carries its text. A missing
    // code is already -1 here and ends as Error instead.
    if (document.code == 0) {
        document.kind = InnerDocument::Kind::Unusable;
        document.code = -1;
        return document;
    }
    const bool success = document.code == 200 || document.code == 201 || document.code == 203 || document.code == 205;
    document.kind = success ? InnerDocument::Kind::Success : InnerDocument::Kind::Error;
    return document;
}

}
