#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"

namespace QVCore::Utils {

// The framework's reader and writer of stored JSON data (save buckets, analytics stores,
// localisation files). It follows the back-end codec (QVServer::JSON) in every rule but one: a
// number text reads as a float only when it contains "." or an upper-case "E"; one with only a
// lower-case "e" (1e5) goes to the integer rules and fails. Static and stateless; any thread.
class JsonSerializer {
public:
    // The first JSON value of text, or null when there is none or it is malformed.
    static Dynamic JsonDecode(std::string_view text);
    static Dynamic JsonDecode(std::string_view text, bool& success);
    // Bytes of UTF-8 text; a leading UTF-8 byte-order mark is skipped.
    static Dynamic JsonDecode(std::span<const std::uint8_t> bytes);

    // The compact text of value (as the codec writes it), or with isPretty an indented form that
    // reads back the same; nullopt when the tree nests deeper than the codec's depth limit.
    static std::optional<std::string> JsonEncode(const Dynamic& value, bool isPretty);
};

}
