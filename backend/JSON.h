#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Dynamic.h"

namespace QVServer {

// The back-end client's reader and writer of JSON text. Static and stateless: any number of threads
// may decode and encode at once; the returned values belong to the caller.
//
// Reading (lenient by design): commas between members and items are optional and may repeat;
// true/false/null match by prefix; only the first value is read and any tail is ignored. Objects
// become insertion-ordered tables (a repeated key replaces the earlier value in place), arrays
// lists, strings UTF-8 text. A number is a 32-bit float when its text contains ".", "e" or "E";
// otherwise by its length in characters, sign included: below 10 an Int32, 10 or 11 an Int64
// narrowed to Int32 when its magnitude is at most 2147483647, 12 or more an Int64. A number that
// does not parse under its rule, or is beyond the float or Int64 range, fails the decode (a float
// too small for the float range reads as zero). Nesting deeper than MAX_DEPTH fails the decode.
// \uXXXX escapes (with surrogate pairs) become UTF-8; other unknown escapes are dropped; bytes of a
// string that are not valid UTF-8 become U+FFFD, one per byte.
//
// Writing: compact, ", " between members and items, ":" between key and value, table members in
// their insertion order. Text is escaped per UTF-16 code unit: every unit outside 0x20..0x7E is
// written as \b \f \n \r \t or \u and four lower-case hex digits (a character beyond the basic plane
// as its two surrogate escapes); invalid UTF-8 is written as \ufffd per bad byte. Integers are their
// exact decimal digits; floats (widened to 64 bits) and doubles have at most 15 significant digits,
// fixed notation for decimal exponents -4..14, otherwise d.dddE+XX; non-finite numbers and negative
// zero are written as 0.
class JSON {
public:
    // Which number texts read as floats. The codec's rule is PointOrExponent; the framework's
    // stored-data reader uses PointOrUpperExponent (a lower-case "e" alone goes to the integer
    // rules and fails there).
    enum class FloatRule : unsigned char { PointOrExponent, PointOrUpperExponent };
    // Compact is the wire form. Indented puts every member and item on its own line, indented by
    // two spaces per level, with ": " after keys and "," ending lines; it reads back the same.
    enum class Layout : unsigned char { Compact, Indented };

    static constexpr int MAX_DEPTH = 512;

    // The first JSON value of text, or null when there is none or it is malformed.
    static Dynamic JsonDecode(std::string_view text);
    // The same; success tells a decoded null from a failure.
    static Dynamic JsonDecode(std::string_view text, bool& success);
    static Dynamic JsonDecode(std::string_view text, bool& success, FloatRule floatRule);

    // The text of value, or nullopt when the tree nests deeper than MAX_DEPTH (every kind is
    // writable).
    static std::optional<std::string> JsonEncode(const Dynamic& value);
    static std::optional<std::string> JsonEncode(const Dynamic& value, Layout layout);

    // Appends the text of value to out; false (out then holds a partial text) when the tree nests
    // deeper than MAX_DEPTH.
    static bool JsonEncodeTo(const Dynamic& value, std::string& out, Layout layout = Layout::Compact);

private:
    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;
    // Initial capacity, in characters, of the encoder's output and of the decoder's buffer for
    // escaped strings; not a limit.
    static constexpr std::size_t BUILDER_CAPACITY = 2000;

    class Reader;
    class Writer;

    // Length (2 to 4) of the well-formed UTF-8 sequence starting at a byte of 0x80 or more at p,
    // or 0 when the bytes there are not one.
    static std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) noexcept;
};

}
