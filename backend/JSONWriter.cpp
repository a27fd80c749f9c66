/*
 * Turns a Dynamic tree into JSON text appended to a caller's string. A Writer is built over that
 * string for one encode; SerializeValue dispatches on the kind and recurses through tables and
 * lists, counting depth, while strings and numbers are written straight into the buffer. During
 * the work the string is kept longer than its text, with m_length marking the real end, so Finish
 * must run last, after success and failure alike. Doubles start from their shortest digits and are
 * cut to fifteen, floats try an integer shortcut first, and both end in the same digit layout
 * step.
 */
#include "backend/JSON.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QVServer {

// After a false return m_depth stays raised, so a Writer is not reused; JsonEncodeTo makes one per
// call.
class JSON::Writer {
public:
    Writer(std::string& out, Layout layout) noexcept : m_out(out), m_length(out.size()), m_layout(layout) {}

    // For the kinds listed here, false comes from nesting alone: a container one level too deep
    // returns it and each enclosing container passes it up at once.
    bool SerializeValue(const Dynamic& value)
    {
        switch (value.GetKind()) {
        case Dynamic::Kind::String:
            SerializeString(value.AsString());
            return true;
        case Dynamic::Kind::Table:
            return SerializeObject(*value.AsTable());
        case Dynamic::Kind::List:
            return SerializeArray(*value.AsList());
        case Dynamic::Kind::Int32:
        case Dynamic::Kind::Int64:
            SerializeInteger(value.AsInt64());
            return true;
        case Dynamic::Kind::Float:
            SerializeFloat(value.AsFloat());
            return true;
        case Dynamic::Kind::Double:
            SerializeNumber(value.AsDouble());
            return true;
        case Dynamic::Kind::Null:
            Put("null", 4);
            return true;
        case Dynamic::Kind::Bool:
            if (value.AsBool()) {
                Put("true", 4);
            } else {
                Put("false", 5);
            }
            return true;
        }
        return false;
    }

    // Cuts off the filler that Reserve left behind the text. Until this runs, the string's size
    // does not tell how much was written.
    void Finish() { m_out.resize(m_length); }

private:
    // Room for n more characters at m_length. The string's size serves as the capacity, so that
    // digits and escapes are written in place.
    char* Reserve(std::size_t n)
    {
        // Growth at least doubles the string, which keeps the total copying linear in the output.
        // With 1998 of 2000 characters used, a request for 4 resizes to 4000. The resize may move
        // the buffer, so pointers from an earlier Reserve are void afterwards.
        if (m_out.size() - m_length < n) {
            m_out.resize(std::max({m_out.size() * 2, m_length + n, BUILDER_CAPACITY}));
        }
        return m_out.data() + m_length;
    }

    void Put(const char* text, std::size_t n)
    {
        std::memcpy(Reserve(n), text, n);
        m_length += n;
    }

    void Put(char c)
    {
        *Reserve(1) = c;
        ++m_length;
    }

    void NewLine(int depth)
    {
        char* d = Reserve(1 + static_cast<std::size_t>(depth) * 2);
        *d = '\n';
        std::memset(d + 1, ' ', static_cast<std::size_t>(depth) * 2);
        m_length += 1 + static_cast<std::size_t>(depth) * 2;
    }

    bool SerializeObject(const Dynamic::Table& table)
    {
        // The outermost container counts as depth 1, so 512 nested containers pass and the 513th
        // fails before its bracket is written. The limit also bounds the recursion between
        // SerializeValue and the container methods.
        if (++m_depth > MAX_DEPTH) {
            return false;
        }
        Put('{');
        bool first = true;
        for (const auto& [key, value] : table) {
            if (m_layout == Layout::Compact) {
                if (!first) {
                    Put(", ", 2);
                }
                SerializeString(key);
                Put(':');
            } else {
                if (!first) {
                    Put(',');
                }
                NewLine(m_depth);
                SerializeString(key);
                Put(": ", 2);
            }
            first = false;
            if (!SerializeValue(value)) {
                return false;
            }
        }
        // The closing brace goes back to the parent's indentation. An empty table skips this and
        // is written as {} in both layouts.
        if (m_layout == Layout::Indented && !first) {
            NewLine(m_depth - 1);
        }
        Put('}');
        --m_depth;
        return true;
    }

    bool SerializeArray(const Dynamic::List& list)
    {
        // Lists and tables share one depth count, so a mix of both reaches the same limit.
        if (++m_depth > MAX_DEPTH) {
            return false;
        }
        Put('[');
        bool first = true;
        for (const Dynamic& item : list) {
            if (m_layout == Layout::Compact) {
                if (!first) {
                    Put(", ", 2);
                }
            } else {
                if (!first) {
                    Put(',');
                }
                NewLine(m_depth);
            }
            first = false;
            if (!SerializeValue(item)) {
                return false;
            }
        }
        if (m_layout == Layout::Indented && !first) {
            NewLine(m_depth - 1);
        }
        Put(']');
        --m_depth;
        return true;
    }

    // The first byte at or after p that cannot be written as it is: below 0x20, 0x7F or above,
    // a quote or a backslash.
    static const unsigned char* FindEscape(const unsigned char* p, const unsigned char* end) noexcept
    {
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i del = _mm_set1_epi8(0x7F);
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        // Blocks are loaded only while 16 bytes remain, so no load reads past end.
        while (end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // As signed bytes, 0x80..0xFF are negative, so one comparison catches them with 0x00..0x1F.
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(chunk, space), _mm_cmpeq_epi8(chunk, del)),
                                             _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
            const int mask = _mm_movemask_epi8(hit);
            if (mask != 0) {
                return p + __builtin_ctz(static_cast<unsigned>(mask));
            }
            p += 16;
        }
#endif
        // Handles the last 15 bytes or fewer, or the whole text without SSE2, by the same tests.
        for (; p != end; ++p) {
            const unsigned char c = *p;
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
                return p;
            }
        }
        return p;
    }

    static char* PutUnitEscape(char* d, std::uint32_t unit) noexcept
    {
        static constexpr char HEX[] = "0123456789abcdef";
        d[0] = '\\';
        d[1] = 'u';
        d[2] = HEX[(unit >> 12) & 0xF];
        d[3] = HEX[(unit >> 8) & 0xF];
        d[4] = HEX[(unit >> 4) & 0xF];
        d[5] = HEX[unit & 0xF];
        return d + 6;
    }

    // Alternates between copying a run that needs no escape and writing one escaped character.
    // Before each copy the buffer has room for everything left of the input plus the closing
    // quote, first from the opening Reserve and then from the one made for each escape, so the
    // copy itself reserves nothing.
    void SerializeString(std::string_view text)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
        const unsigned char* end = p + text.size();
        // Room for the plain characters and both quotes; every escape reserves its own extra room.
        char* d = Reserve(text.size() + 2);
        *d = '"';
        ++m_length;
        for (;;) {
            const unsigned char* special = FindEscape(p, end);
            const std::size_t run = static_cast<std::size_t>(special - p);
            std::memcpy(m_out.data() + m_length, p, run);
            m_length += run;
            p = special;
            if (p == end) {
                break;
            }
            // 12 is the longest escape, a surrogate pair of two six-character units, and 1 is the
            // closing quote. The buffer may move here, so d is taken afresh.
            d = Reserve(static_cast<std::size_t>(end - p) + 1 + 12);
            char* const start = d;
            const unsigned char c = *p;
            if (c < 0x80) {
                *d++ = '\\';
                switch (c) {
                case '"':
                    *d++ = '"';
                    break;
                case '\\':
                    *d++ = '\\';
                    break;
                case '\b':
                    *d++ = 'b';
                    break;
                case '\f':
                    *d++ = 'f';
                    break;
                case '\n':
                    *d++ = 'n';
                    break;
                case '\r':
                    *d++ = 'r';
                    break;
                case '\t':
                    *d++ = 't';
                    break;
                default:
                    d = PutUnitEscape(d - 1, c);
                    break;
                }
                ++p;
            } else {
                const std::size_t length = Utf8SequenceLength(p, end);
                std::uint32_t codePoint;
                if (length == 2) {
                    codePoint = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
                } else if (length == 3) {
                    codePoint = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
                } else if (length == 4) {
                    codePoint = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
                } else {
                    codePoint = 0xFFFD;
                }
                // A malformed byte is skipped alone, so the byte after it is examined afresh and
                // valid text that follows is kept. Advancing by the zero length would never end
                // the loop.
                p += length == 0 ? 1 : length;
                if (codePoint >= 0x10000) {
                    // The 20 bits left after the subtraction are split ten and ten. U+1F600 leaves
                    // 0xF600, giving 0xD83D and 0xDE00.
                    codePoint -= 0x10000;
                    d = PutUnitEscape(d, 0xD800 + (codePoint >> 10));
                    d = PutUnitEscape(d, 0xDC00 + (codePoint & 0x3FF));
                } else {
                    d = PutUnitEscape(d, codePoint);
                }
            }
            m_length += static_cast<std::size_t>(d - start);
        }
        Put('"');
    }

    void SerializeInteger(std::int64_t value)
    {
        // The longest value, -9223372036854775808, has 20 characters, so to_chars does not run out
        // of room.
        char* d = Reserve(24);
        m_length += static_cast<std::size_t>(std::to_chars(d, d + 24, value).ptr - d);
    }

    // At most 15 significant digits: fixed notation for decimal exponents -4..14, otherwise
    // scientific with "E", a sign and at least two exponent digits.
    void SerializeNumber(double value)
    {
        // The comparison with 0.0 is also true for negative zero, which therefore loses its sign.
        // JSON has no spelling for infinity or NaN.
        if (!std::isfinite(value) || value == 0.0) {
            Put('0');
            return;
        }
        char digits[32];
        int count = 0;
        int exponent = 0;
        bool negative = false;
        ScientificDigits(value, -1, digits, count, exponent, negative);
        // Both cases are formatted again from the exact value. The smallest subnormal has the
        // shortest form 5e-324 but is written as 4.94065645841247E-324. A sixteenth and last digit
        // of 5 looks like a tie, and only the exact value shows on which side of it the number
        // lies.
        if (std::fabs(value) < std::numeric_limits<double>::min() || (count == 16 && digits[15] == '5')) {
            ScientificDigits(value, 14, digits, count, exponent, negative);
        } else if (count > 15) {
            RoundShortestToFifteen(digits, count, exponent);
        }
        WriteDigits(digits, count, exponent, negative);
    }

    // A float widened to 64 bits, as SerializeNumber writes it.
    void SerializeFloat(float value)
    {
        char digits[32];
        int count = 0;
        int exponent = 0;
        if (!std::isfinite(value) || value == 0.0f) {
            Put('0');
        } else if (FloatDigits(value, digits, count, exponent)) {
            // The sign comes from value itself because FloatDigits works on the magnitude alone.
            WriteDigits(digits, count, exponent, value < 0.0f);
        } else {
            SerializeNumber(value);
        }
    }

    // The exact value of a float is m * 2^q with m below 2^24; from 1e-5 to below 1e15 its
    // correctly rounded 15 significant digits come from 128-bit integer arithmetic, without a
    // general formatter. False outside that range (and for subnormal floats).
    static bool FloatDigits(float value, char* digits, int& count, int& exponent) noexcept
    {
        static constexpr std::uint64_t POWERS_OF_TEN[] = {1ull,
                                                          10ull,
                                                          100ull,
                                                          1000ull,
                                                          10000ull,
                                                          100000ull,
                                                          1000000ull,
                                                          10000000ull,
                                                          100000000ull,
                                                          1000000000ull,
                                                          10000000000ull,
                                                          100000000000ull,
                                                          1000000000000ull,
                                                          10000000000000ull,
                                                          100000000000000ull,
                                                          1000000000000000ull,
                                                          10000000000000000ull,
                                                          100000000000000000ull,
                                                          1000000000000000000ull,
                                                          10000000000000000000ull};
        const float magnitude = std::fabs(value);
        if (!(magnitude >= 1e-5f && magnitude < 1e15f)) {
            return false;
        }
        std::uint32_t bits;
        std::memcpy(&bits, &magnitude, sizeof bits);
        // Restores the leading 1 bit that a normal float leaves out of its stored fraction; the
        // range test above has already excluded zero and subnormals.
        const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
        // Chosen so that the magnitude equals mantissa * 2^binaryExponent: 1.5f gives 12582912 and
        // -23.
        const int binaryExponent = static_cast<int>(bits >> 23) - 150;
        // A first guess of the decimal exponent from the binary one, corrected below.
        int decimal = ((binaryExponent + 23) * 78913) >> 18;
        // 0.1f has mantissa 13421773 and binaryExponent -27, so the first guess is -2. Scaling by
        // 10^16 gives a 16-digit whole, decimal becomes -1, and the second pass with 10^15 gives
        // 100000001490116.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int scale = 14 - decimal;
            // The table holds 10^0 to 10^19. For 1e-5f the first guess is -6, which would need
            // 10^20, so false is returned and SerializeNumber writes the value instead.
            if (scale < 0 || scale > 19) {
                return false;
            }
            const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * POWERS_OF_TEN[scale];
            unsigned __int128 whole;
            bool roundUp = false;
            if (binaryExponent >= 0) {
                whole = scaled << binaryExponent;
            } else {
                const int shift = -binaryExponent;
                whole = scaled >> shift;
                const unsigned __int128 remainder = scaled - (whole << shift);
                const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
                // The bits shifted out are compared with one half; an exact tie goes to the even
                // neighbour.
                roundUp = remainder > half || (remainder == half && (whole & 1) != 0);
            }
            if (whole < POWERS_OF_TEN[14]) {
                --decimal;
                continue;
            }
            if (whole >= POWERS_OF_TEN[15]) {
                ++decimal;
                continue;
            }
            std::uint64_t n = static_cast<std::uint64_t>(whole) + (roundUp ? 1 : 0);
            // Rounding 999999999999999 up gives sixteen digits, so the result is rewritten as 1
            // and fourteen zeros with the exponent raised.
            if (n == POWERS_OF_TEN[15]) {
                n = POWERS_OF_TEN[14];
                ++decimal;
            }
            for (int i = 14; i >= 0; --i) {
                digits[i] = static_cast<char>('0' + n % 10);
                n /= 10;
            }
            count = 15;
            exponent = decimal;
            return true;
        }
        return false;
    }

    // Reads the digits as d.ddd times 10^exponent. The digits "15" give 1500 for exponent 3,
    // 0.0015 for -3 and 1.5E+20 for 20.
    void WriteDigits(char* digits, int count, int exponent, bool negative)
    {
        while (count > 1 && digits[count - 1] == '0') {
            --count;
        }
        // With at most 15 digits the longest result has 22 characters: sign, digits, point, "E",
        // exponent sign and three exponent digits.
        char* d = Reserve(40);
        char* const start = d;
        if (negative) {
            *d++ = '-';
        }
        if (exponent > -5 && exponent < 15) {
            if (exponent >= 0) {
                const int whole = exponent + 1;
                for (int i = 0; i < whole; ++i) {
                    *d++ = i < count ? digits[i] : '0';
                }
                if (count > whole) {
                    *d++ = '.';
                    for (int i = whole; i < count; ++i) {
                        *d++ = digits[i];
                    }
                }
            } else {
                *d++ = '0';
                *d++ = '.';
                for (int i = -1; i > exponent; --i) {
                    *d++ = '0';
                }
                for (int i = 0; i < count; ++i) {
                    *d++ = digits[i];
                }
            }
        } else {
            *d++ = digits[0];
            if (count > 1) {
                *d++ = '.';
                for (int i = 1; i < count; ++i) {
                    *d++ = digits[i];
                }
            }
            *d++ = 'E';
            *d++ = exponent < 0 ? '-' : '+';
            const int magnitude = exponent < 0 ? -exponent : exponent;
            if (magnitude < 10) {
                *d++ = '0';
            }
            d = std::to_chars(d, d + 4, magnitude).ptr;
        }
        m_length += static_cast<std::size_t>(d - start);
    }

    // Rounds the shortest form of a normal double, of 16 or 17 digits, to 15 digits. This equals
    // rounding the exact value: a 15-digit rounding boundary (16 digits ending in 5) lying between
    // the exact value and its shortest form would itself read back as the value and be closer to
    // it, so the shortest form would be that boundary, which the caller sends to the exact path.
    static void RoundShortestToFifteen(char* digits, int& count, int& exponent) noexcept
    {
        // The sixteenth digit alone decides, as possible ties never get here. 0.6666666666666666
        // has a 6 there and becomes 0.666666666666667; 0.30000000000000004 has a 0 and becomes 0.3
        // once WriteDigits drops the trailing zeros.
        const bool up = digits[15] >= '5';
        count = 15;
        if (!up) {
            return;
        }
        // Carries through trailing nines. For 0.9999999999999999 all fifteen digits turn over, so
        // a single 1 is left with the exponent raised from -1 to 0, written as 1.
        int i = 14;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            count = 1;
            ++exponent;
        }
    }

    // The decimal digits (no point) and exponent of value in scientific form: the shortest form
    // that reads back exactly when precision is negative, else correctly rounded to precision + 1
    // digits. For a normal double, a shortest form of 15 digits or fewer is also the correctly
    // rounded 15-digit form, since the 15-digit grid is coarser than the spacing of normal doubles
    // (not of subnormal ones, which always take the exact form).
    static void ScientificDigits(double value, int precision, char* digits, int& count, int& exponent, bool& negative)
    {
        char text[48];
        const std::to_chars_result result = precision < 0
                                                ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific)
                                                : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
        const char* p = text;
        negative = *p == '-';
        if (negative) {
            ++p;
        }
        count = 0;
        for (; p != result.ptr && *p != 'e'; ++p) {
            if (*p != '.') {
                digits[count++] = *p;
            }
        }
        ++p;
        // Scientific form always carries an exponent sign and from_chars does not accept a plus,
        // so the sign is read by hand.
        const bool negativeExponent = *p == '-';
        ++p;
        int magnitude = 0;
        std::from_chars(p, result.ptr, magnitude);
        exponent = negativeExponent ? -magnitude : magnitude;
    }

    std::string& m_out;
    // Count of real characters in m_out, including any text that was there before; what lies
    // beyond is filler.
    std::size_t m_length;
    Layout m_layout;
    // Number of tables and lists open at the moment.
    int m_depth = 0;
};

std::optional<std::string> JSON::JsonEncode(const Dynamic& value)
{
    return JsonEncode(value, Layout::Compact);
}

std::optional<std::string> JSON::JsonEncode(const Dynamic& value, Layout layout)
{
    std::string out;
    if (!JsonEncodeTo(value, out, layout)) {
        return std::nullopt;
    }
    return out;
}

bool JSON::JsonEncodeTo(const Dynamic& value, std::string& out, Layout layout)
{
    Writer writer(out, layout);
    const bool success = writer.SerializeValue(value);
    // Runs on failure too, so that out holds the partial text without filler.
    writer.Finish();
    return success;
}

}
