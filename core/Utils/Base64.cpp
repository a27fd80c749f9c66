/*
 * Encoding packs three bytes into a 24-bit group and writes it as four 6-bit characters; decoding
 * runs the same path backwards, through a lookup table built from the alphabet at compile time.
 * Encoding takes any bytes, while decoding strips whitespace first and gives up at the first
 * character it cannot look up.
 */
#include "core/Utils/Base64.h"

#include <array>
#include <cstdint>

namespace QVCore::Utils
{
namespace
{

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t INVALID = -1;

// Maps each byte value to its position in the alphabet, so 'A' gives 0 and '/' gives 63. The '='
// sign stays INVALID, which is what rejects misplaced padding.
constexpr std::array<std::int8_t, 256> MakeReverseTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(INVALID);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i)
    {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> REVERSE = MakeReverseTable();

}

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t pos = 0;
    for (; pos + 3 <= bytes.size(); pos += 3)
    {
        // The unsigned casts keep a byte above 127 from being sign-extended over the rest of the
        // group.
        const std::uint32_t group = (static_cast<unsigned char>(bytes[pos]) << 16) |
                                    (static_cast<unsigned char>(bytes[pos + 1]) << 8) |
                                    static_cast<unsigned char>(bytes[pos + 2]);
        out.push_back(ALPHABET[(group >> 18) & 0x3F]);
        out.push_back(ALPHABET[(group >> 12) & 0x3F]);
        out.push_back(ALPHABET[(group >> 6) & 0x3F]);
        out.push_back(ALPHABET[group & 0x3F]);
    }
    const std::size_t rest = bytes.size() - pos;
    if (rest > 0)
    {
        // Missing bytes count as zero bits. The single byte 'M' (77) gives positions 19 and 16, so
        // "TQ==".
        std::uint32_t group = static_cast<unsigned char>(bytes[pos]) << 16;
        if (rest == 2)
        {
            group |= static_cast<unsigned char>(bytes[pos + 1]) << 8;
        }
        out.push_back(ALPHABET[(group >> 18) & 0x3F]);
        out.push_back(ALPHABET[(group >> 12) & 0x3F]);
        out.push_back(rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view input)
{
    std::string text;
    text.reserve(input.size());
    for (const char c : input)
    {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
        {
            text.push_back(c);
        }
    }
    // Empty or all-whitespace input has length 0, passes here and decodes to an empty string
    // rather than nullopt.
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t pos = 0; pos < text.size(); pos += 4)
    {
        // Only the last group may be padded. An '=' in any other place stays in the data and fails
        // the lookup below.
        std::size_t padding = 0;
        if (pos + 4 == text.size())
        {
            padding = text[pos + 3] == '=' ? (text[pos + 2] == '=' ? 2 : 1) : 0;
        }
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Padding places add zero bits, so the group still fills 24 bits and the shifts below
            // stay right.
            std::int8_t value = 0;
            if (i < 4 - padding)
            {
                value = REVERSE[static_cast<unsigned char>(text[pos + i])];
                if (value == INVALID)
                {
                    return std::nullopt;
                }
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (padding < 2)
        {
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
        }
        if (padding < 1)
        {
            out.push_back(static_cast<char>(group & 0xFF));
        }
    }
    return out;
}

}
