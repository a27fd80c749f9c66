#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// Colours are linear RGBA floats, each 0 to 1 (glm::vec4: r, g, b, a).
using Colour = glm::vec4;

struct Colours {
    static constexpr Colour WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Colour BLACK{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Colour CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
};

// A rectangle in normalised viewport units: (0, 0) is the bottom-left corner of the render target,
// (1, 1) the top-right.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

// A rectangle in pixels of a render target, origin at its bottom-left corner.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A half-line in world space; `direction` is a unit vector.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A display mode: pixels and refresh rate (Hz; 0 = unspecified).
struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

enum class FullScreenMode {
    ExclusiveFullScreen,
    FullScreenWindow,
    MaximizedWindow,
    Windowed,
};

}
