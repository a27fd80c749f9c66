#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/Dynamic.h"

namespace QVServer::Server {

// The two layers of a back-end answer, read without side effects so that the queue and the fuzz
// target share one reading. The outer document is the HTTP body: {"status", "response": inner JSON
// text} on success, {"status": code, "message": text} on failure. The inner document is
// {"status": {"code", "message"}, "resources": table, "time": epoch milliseconds}.
struct OuterDocument {
    enum class Kind {
        NotTable,  // empty body, malformed JSON or another kind of value: an error with the HTTP status
        Message,   // a failure answer: an error with its "status" and "message"
        Response,  // "response" holds the inner document's text (empty when absent or not text)
    };
    Kind kind = Kind::NotTable;
    int32_t code = 0;                   // Message: its "status" as an integer (-1 when it is none)
    std::optional<std::string> status;  // Message: its "message" when text
    std::string responseText;           // Response
};

struct InnerDocument {
    enum class Kind {
        Unusable,  // no table, no "status", no table under "resources", or code 0: ends with code -1
        Success,   // 200, 201, 203, 205
        Error,     // any other code
    };
    Kind kind = Kind::Unusable;
    int32_t code = -1;                   // -1 when the status table has no integer "code"
    std::optional<std::string> message;  // the status table's "message" when text
    std::optional<int64_t> time;         // "time" when a number
};

OuterDocument ReadOuterDocument(const Dynamic& outer);
InnerDocument ReadInnerDocument(const Dynamic& inner);
// A number (or numeric text) as a 32-bit integer; none for anything else.
std::optional<int32_t> ReadStatusCode(const Dynamic& value);

}
