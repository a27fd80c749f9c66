#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QVCore::Utils
{

// Conversions between the framework's text (UTF-8 in std::string) and the byte forms that hashes
// and stored streams use. Stateless; any thread.
class TextEncoding
{
public:
    TextEncoding() = delete;

    // The text as ASCII bytes the way the system's hashes see it: the text is taken as UTF-16 code
    // units and each unit outside 0..127 becomes '?'. So a character of the basic plane gives one
    // '?', a character beyond it (a surrogate pair) gives "??". A malformed UTF-8 byte counts as
    // one replacement character, hence one '?'.
    static std::string ToAsciiBytes(std::string_view utf8);

    // Decoded bytes read as text: a leading byte-order mark selects the encoding (UTF-8, UTF-16
    // LE/BE, UTF-32 LE/BE) and is dropped; without one the bytes are UTF-8 and are returned as they
    // are. Code units that do not form a character become U+FFFD.
    static std::string DecodeWithByteOrderMark(std::string_view bytes);

    // Appends the UTF-8 form of a code point; anything that is not a scalar value becomes U+FFFD.
    static void AppendUtf8(std::string& out, std::uint32_t codePoint);
};

}
