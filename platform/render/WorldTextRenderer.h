#pragma once

#include <cstdint>
#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace Platform {

enum class WorldTextAlignment {
    Left,
    Centre,
    Right,
};

// Draws a text in the object's x-y plane, tinted by a colour. The headless build keeps the state
// and lays the text out by a fixed advance, so that its bounds follow the text: each line is
// `fontSize` world units high, each character (UTF-8 code point) `fontSize` x CHARACTER_ADVANCE
// wide; lines are separated by '\n' and aligned about the object's origin; the block is centred
// vertically on it. An empty text has no geometry. Main thread only.
class WorldTextRenderer : public Renderer {
public:
    static constexpr float CHARACTER_ADVANCE = 0.55f;  // of the font size

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    // World units per line, 0 or more.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size > 0.0f ? size : 0.0f; }
    WorldTextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(WorldTextAlignment alignment) { m_alignment = alignment; }

    // Lines, and characters of the longest line.
    int32_t LineCount() const;
    int32_t LongestLineLength() const;

    bool HasGeometry() const override { return !m_text.empty(); }
    Bounds WorldBounds() const override;

private:
    std::string m_text;
    Colour m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fontSize = 1.0f;
    WorldTextAlignment m_alignment = WorldTextAlignment::Centre;
};

}
