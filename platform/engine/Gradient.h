#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// A colour at a time of a gradient. Colours are linear RGB floats, each 0 to 1 (the render
// service's colour type is the same glm::vec4; the alpha of a colour key is not used). Time 0 to 1.
struct GradientColourKey {
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float time = 0.0f;

    friend bool operator==(const GradientColourKey&, const GradientColourKey&) = default;
};

// An opacity at a time of a gradient: alpha 0 to 1, time 0 to 1.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode : std::uint8_t {
    Blend,  // linear between the two keys around the time
    Fixed   // the colour (alpha) of the first key at or after the time: each key colours the span up to it
};

// A colour ramp over [0, 1] of at most MAX_KEYS colour keys and MAX_KEYS alpha keys, held inline
// (a gradient never allocates). Colour and alpha are looked up independently and combined.
// Before the first key of a kind its value holds, after the last one too; a gradient with no
// keys of a kind gives white or full opacity. A new gradient is opaque white (keys at 0 and 1).
// Evaluate is safe from any number of threads while nobody changes the gradient.
class Gradient {
public:
    static constexpr std::size_t MAX_KEYS = 8;

    Gradient();

    // Replaces every key: times clamped to [0, 1] (a time that is not a number becomes 0), keys
    // sorted by time (equal times keep their given order). Only the first MAX_KEYS of each kind, in
    // the given order, are taken; returns false when any were left out.
    bool SetKeys(std::span<const GradientColourKey> colourKeys, std::span<const GradientAlphaKey> alphaKeys);

    // RGBA at time (clamped to [0, 1]; not a number reads as 0).
    glm::vec4 Evaluate(float time) const noexcept;

    std::span<const GradientColourKey> ColourKeys() const noexcept { return {m_colourKeys.data(), m_colourCount}; }
    std::span<const GradientAlphaKey> AlphaKeys() const noexcept { return {m_alphaKeys.data(), m_alphaCount}; }

    GradientMode Mode() const noexcept { return m_mode; }
    void SetMode(GradientMode mode) noexcept { m_mode = mode; }

    friend bool operator==(const Gradient& a, const Gradient& b) noexcept;

private:
    glm::vec3 EvaluateColour(float time) const noexcept;
    float EvaluateAlpha(float time) const noexcept;

    std::array<GradientColourKey, MAX_KEYS> m_colourKeys{};
    std::array<GradientAlphaKey, MAX_KEYS> m_alphaKeys{};
    std::size_t m_colourCount = 0;
    std::size_t m_alphaCount = 0;
    GradientMode m_mode = GradientMode::Blend;
};

}
