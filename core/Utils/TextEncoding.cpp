/*
 * Converts text between UTF-8, UTF-16, UTF-32 and ASCII by way of single code points. Decoding
 * picks a reader from the byte-order mark, and the UTF-16 and UTF-32 readers pass each value to
 * AppendUtf8, which replaces invalid ones. The ASCII direction reads UTF-8 through NextCodePoint
 * instead. Malformed input never stops a conversion.
 */
#include "core/Utils/TextEncoding.h"

#include <cstddef>

namespace QVCore::Utils
{
namespace
{

constexpr std::uint32_t REPLACEMENT = 0xFFFD;

// Reads one UTF-8 sequence at `pos`, advancing it. Overlong forms, surrogates and values above
// U+10FFFF are malformed; a malformed sequence consumes one byte and yields U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    // The caller must keep `pos` below the text's size. Every path moves it on by at least one
    // byte, which is what ends the loop in ToAsciiBytes.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    std::uint32_t value = 0;
    // The smallest value that needs this sequence length. C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ++pos;
        return REPLACEMENT;
    }
    if (pos + length > text.size())
    {
        ++pos;
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
        {
            // Only the lead byte is consumed, so the byte that broke the sequence is read again as
            // a start: E2 41 gives U+FFFD, then "A".
            ++pos;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++pos;
        return REPLACEMENT;
    }
    pos += length;
    return value;
}

// Needs `pos + width` to lie within the bytes; the callers' loop conditions see to that.
std::uint32_t ReadUnit(std::string_view bytes, std::size_t pos, std::size_t width, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
    {
        // The most significant byte is taken first, so little-endian input is walked backwards: 41
        // 00 reads index 1, then 0, and gives 0x0041.
        const std::size_t index = bigEndian ? pos + i : pos + width - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return value;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos + 2 <= bytes.size())
    {
        const std::uint32_t unit = ReadUnit(bytes, pos, 2, bigEndian);
        pos += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 2 <= bytes.size())
        {
            const std::uint32_t low = ReadUnit(bytes, pos, 2, bigEndian);
            // If the second unit is not a low surrogate, `pos` stays before it and it is decoded
            // on its own next, while the lone high surrogate becomes U+FFFD.
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                pos += 2;
                // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
                TextEncoding::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        TextEncoding::AppendUtf8(out, unit);
    }
    // An odd last byte cannot form a unit and yields one U+FFFD.
    if (pos < bytes.size())
    {
        TextEncoding::AppendUtf8(out, REPLACEMENT);
    }
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    for (; pos + 4 <= bytes.size(); pos += 4)
    {
        TextEncoding::AppendUtf8(out, ReadUnit(bytes, pos, 4, bigEndian));
    }
    // One to three leftover bytes together yield a single U+FFFD.
    if (pos < bytes.size())
    {
        TextEncoding::AppendUtf8(out, REPLACEMENT);
    }
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    // substr clamps to the available length, so input shorter than the prefix simply compares
    // unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

}

std::string TextEncoding::ToAsciiBytes(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
    {
        const std::uint32_t codePoint = NextCodePoint(utf8, pos);
        if (codePoint < 0x80)
        {
            out.push_back(static_cast<char>(codePoint));
        }
        else
        {
            out.append(codePoint > 0xFFFF ? 2 : 1, '?');
        }
    }
    return out;
}

std::string TextEncoding::DecodeWithByteOrderMark(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv))
    {
        return std::string(bytes.substr(3));
    }
    // Must come before the UTF-16 little-endian test, since FF FE begins both marks. The sv suffix
    // keeps the zero bytes, at which a plain C string would end.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv))
    {
        return FromUtf32(bytes.substr(4), false);
    }
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv))
    {
        return FromUtf32(bytes.substr(4), true);
    }
    if (StartsWith(bytes, "\xFF\xFE"sv))
    {
        return FromUtf16(bytes.substr(2), false);
    }
    if (StartsWith(bytes, "\xFE\xFF"sv))
    {
        return FromUtf16(bytes.substr(2), true);
    }
    return std::string(bytes);
}

void TextEncoding::AppendUtf8(std::string& out, std::uint32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        codePoint = REPLACEMENT;
    }
    if (codePoint < 0x80)
    {
        out.push_back(static_cast<char>(codePoint));
    }
    else if (codePoint < 0x800)
    {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else if (codePoint < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}
