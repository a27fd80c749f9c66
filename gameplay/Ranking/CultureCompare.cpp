/*
 * Decodes both texts one code point at a time and gives each code point three weights.
 * `CultureCompare` walks the whole pair once per level and returns at the first level that finds a
 * difference, so a late accent or capital never outweighs a base letter. "Émile" sorts before
 * "emilia" because e < i at the fifth letter, before accents are looked at.
 */
#include "gameplay/Ranking/CultureCompare.h"

#include <cstdint>

namespace QVGameplay
{

namespace
{

// One character's three sort weights: base (primary), accent (secondary), case (tertiary).
struct Weights
{
    std::uint32_t primary = 0;
    std::uint8_t accent = 0;
    std::uint8_t upper = 0;
};

// Needs `index` inside the text and moves it past what was read. The lead byte gives the length:
// C3 89 is two bytes, (0x03 << 6) | 0x09 = 0xC9.
char32_t NextCodePoint(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (index + length > text.size())
    {
        // A sequence cut off by the end counts as a single byte, so reading stays inside the text.
        length = 1;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        code = (code << 6) | (static_cast<unsigned char>(text[index + i]) & 0x3F);
    }
    index += length;
    return code;
}

// Base letters of the Latin-1 supplement's accented letters, from U+00C0 to U+00FF ('*' for the
// signs that are not letters).
constexpr char LATIN1_BASE[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";

enum : std::uint32_t
{
    // `OTHERS` has to stay last: code points added to it can exceed the gap between two groups.
    SYMBOLS = 0x100000,
    DIGITS = 0x200000,
    LETTERS = 0x300000,
    OTHERS = 0x400000,
};

Weights Weigh(char32_t code)
{
    if (code >= 'a' && code <= 'z')
    {
        return {LETTERS + static_cast<std::uint32_t>(code - 'a'), 0, 0};
    }
    if (code >= 'A' && code <= 'Z')
    {
        return {LETTERS + static_cast<std::uint32_t>(code - 'A'), 0, 1};
    }
    if (code >= '0' && code <= '9')
    {
        return {DIGITS + static_cast<std::uint32_t>(code - '0'), 0, 0};
    }
    if (code >= 0xC0 && code <= 0xFF && LATIN1_BASE[code - 0xC0] != '*')
    {
        const char base = LATIN1_BASE[code - 0xC0];
        Weights weights = Weigh(static_cast<char32_t>(base));
        // Capital and small forms lie 32 apart and so share an accent weight: 0xC9 and 0xE9 both
        // give 1 + 9 = 10 and differ only in `upper`.
        weights.accent = static_cast<std::uint8_t>(1 + (code - 0xC0) % 32);
        return weights;
    }
    if (code < 0x80 || (code >= 0xA0 && code <= 0xBF) || code == 0xD7 || code == 0xF7)
    {
        return {SYMBOLS + static_cast<std::uint32_t>(code), 0, 0};
    }
    return {OTHERS + static_cast<std::uint32_t>(code), 0, 0};
}

// The first differing weight decides; otherwise the text that ends first sorts first. Texts that
// tie on `primary` have equally many code points, so leftovers can only occur on that level.
template<class Key>
int CompareLevel(std::string_view a, std::string_view b, Key key)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size())
    {
        const auto x = key(Weigh(NextCodePoint(a, i)));
        const auto y = key(Weigh(NextCodePoint(b, j)));
        if (x != y)
        {
            return x < y ? -1 : 1;
        }
    }
    if (i < a.size())
    {
        return 1;
    }
    return j < b.size() ? -1 : 0;
}

}

int CultureCompare(std::string_view a, std::string_view b)
{
    if (const int primary = CompareLevel(a, b, [](const Weights& w) { return w.primary; }))
    {
        return primary;
    }
    if (const int accent = CompareLevel(a, b, [](const Weights& w) { return w.accent; }))
    {
        return accent;
    }
    if (const int upper = CompareLevel(a, b, [](const Weights& w) { return w.upper; }))
    {
        return upper;
    }
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}
