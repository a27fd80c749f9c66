/*
 * Converts colours between glm float vectors and HTML text, and turns hue, saturation and value
 * into RGB. Parsing branches on a leading '#': hex digits go through one decoder, while other text
 * is looked up in a constant table of names. Formatting runs the other way, reducing each float to
 * a level from 0 to 255 and writing it as two digits. No state is kept between calls, so the
 * functions can be called in any order.
 */
#include "platform/engine/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace Platform {
namespace {

// One table row; `rgb` is packed as 0xRRGGBB and carries no alpha, which the lookup supplies as 1.
struct NamedColour {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColour, 22> NAMED_COLOURS = {{
    {"red", 0xFF0000},
    {"cyan", 0x00FFFF},
    {"blue", 0x0000FF},
    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6},
    {"purple", 0x800080},
    {"yellow", 0xFFFF00},
    {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},
    {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0},
    {"grey", 0x808080},
    {"black", 0x000000},
    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},
    {"maroon", 0x800000},
    {"green", 0x008000},
    {"olive", 0x808000},
    {"navy", 0x000080},
    {"teal", 0x008080},
    {"aqua", 0x00FFFF},
    {"magenta", 0xFF00FF},
}};

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, so callers test the
// sign before using the result.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Dividing by 255 rather than 256 makes level 255 exactly 1.0.
float Channel(uint32_t level)
{
    return static_cast<float>(level) / 255.0f;
}

// Expects the digits without '#'. It writes only the channels the text holds, so with 3 or 6
// digits the caller's alpha is left as it was. Nothing is written to `colour` unless the length
// and all digits are valid.
bool ParseHex(std::string_view digits, glm::vec4& colour)
{
    const std::size_t count = digits.size();
    // This check also bounds the loop below: no more than 8 digits can reach the 8-element array.
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        return false;
    }
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) {
            return false;
        }
    }
    if (count <= 4) {
        // One digit per channel stands for that digit twice: "#F80" is "#FF8800".
        for (std::size_t i = 0; i < count; ++i) {
            // Multiplying by 17 doubles the digit, since d * 16 + d = d * 17: 'F' gives 255 and
            // '8' gives 136 (0x88).
            colour[static_cast<glm::length_t>(i)] = Channel(static_cast<uint32_t>(values[i] * 17));
        }
    } else {
        // Digit pairs, high digit first: "A5" is 10 * 16 + 5 = 165.
        for (std::size_t i = 0; i < count / 2; ++i) {
            colour[static_cast<glm::length_t>(i)] =
                Channel(static_cast<uint32_t>(values[2 * i] * 16 + values[2 * i + 1]));
        }
    }
    return true;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // The casts matter because std::tolower is undefined for negative values other than EOF,
        // which a plain char above 127 can be.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

uint32_t Level(float channel)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // The clamp keeps the product within 0 to 255, so the cast cannot overflow. A channel of 0.5
    // gives 127.5, which rounds to 128.
    return static_cast<uint32_t>(std::nearbyint(clamped * 255.0f));
}

std::string HexLevels(const glm::vec4& colour, int channels)
{
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string text;
    text.reserve(static_cast<std::size_t>(channels) * 2);
    for (int i = 0; i < channels; ++i) {
        const uint32_t level = Level(colour[i]);
        // A level is at most 255, so both halves index within the 16 digits: 165 gives 10 and 5,
        // written "A5".
        text.push_back(DIGITS[level >> 4]);
        text.push_back(DIGITS[level & 0xF]);
    }
    return text;
}

}

bool ColorUtility::TryParseHtmlString(std::string_view text, glm::vec4& colour)
{
    // Opaque black first, because hex text without alpha digits leaves the fourth channel
    // untouched.
    colour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (!text.empty() && text.front() == '#') {
        if (ParseHex(text.substr(1), colour)) {
            return true;
        }
    } else {
        for (const NamedColour& named : NAMED_COLOURS) {
            if (SameLetters(text, named.name)) {
                // Unpacks the bytes from the top: orange, 0xFFA500, becomes levels 255, 165 and 0.
                colour = glm::vec4(
                    Channel((named.rgb >> 16) & 0xFF), Channel((named.rgb >> 8) & 0xFF), Channel(named.rgb & 0xFF), 1.0f);
                return true;
            }
        }
    }
    // Both kinds of failure arrive here, and the opaque default set at the start has to be
    // replaced by transparent zero.
    colour = glm::vec4(0.0f);
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(const glm::vec4& colour)
{
    return HexLevels(colour, 3);
}

std::string ColorUtility::ToHtmlStringRGBA(const glm::vec4& colour)
{
    return HexLevels(colour, 4);
}

glm::vec4 ColorUtility::HSVToRGB(float hue, float saturation, float value)
{
    // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75. An infinite or NaN hue
    // counts as 0.
    const float h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;
    const float s = std::isnan(saturation) ? 0.0f : std::clamp(saturation, 0.0f, 1.0f);
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // The wheel has six sectors, and `f` is the position inside one. Within a sector one channel
    // stays at `v`, one at `p`, and the third falls along `q` or rises along `t`. Hue 0.5 at full
    // saturation and value scales to 3 with f = 0, so p = 0 and q = 1, and sector 3 gives (0, 1,
    // 1), cyan.
    const float scaled = h * 6.0f;
    const float sectorStart = std::floor(scaled);
    const float f = scaled - sectorStart;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // A hue a hair below 1 can scale to exactly 6, which is red again: sector 0 at f = 0.
    switch (static_cast<int>(sectorStart) % 6) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

}
