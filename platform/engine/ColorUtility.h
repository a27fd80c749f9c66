#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace Platform {

// Colour text and colour spaces. Colours are linear RGBA floats, each 0 to 1 (glm::vec4: r, g, b, a).
// Everything here is pure and safe on any thread.
class ColorUtility {
public:
    // Reads HTML colour text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case,
    // each one-digit channel standing for the digit doubled, alpha 1 when missing), or one of the named
    // colours red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
    // black, orange, brown, maroon, green, olive, navy, teal, aqua and magenta (in any letter case).
    // Anything else, surrounding spaces included, gives false and sets `colour` to (0, 0, 0, 0).
    static bool TryParseHtmlString(std::string_view text, glm::vec4& colour);

    // Six or eight upper-case hex digits "RRGGBB" / "RRGGBBAA", without "#": each channel clamped to
    // [0, 1] (NaN as 0) and rounded to the nearest of 256 levels, halves to even.
    static std::string ToHtmlStringRGB(const glm::vec4& colour);
    static std::string ToHtmlStringRGBA(const glm::vec4& colour);

    // Hue (0 to 1 round the wheel, wrapped), saturation and value (clamped to [0, 1]) to RGB, alpha 1.
    static glm::vec4 HSVToRGB(float hue, float saturation, float value);
};

}
