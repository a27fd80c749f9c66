/*
 * Measures a text by a fixed character width and line height, then turns the measured block into a
 * world-space box through the quad function that sprites use.
 */
#include "platform/render/WorldTextRenderer.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

int32_t WorldTextRenderer::LineCount() const
{
    if (m_text.empty()) {
        return 0;
    }
    // A trailing newline opens one more line, so one word followed by a newline counts as 2.
    return 1 + static_cast<int32_t>(std::count(m_text.begin(), m_text.end(), '\n'));
}

int32_t WorldTextRenderer::LongestLineLength() const
{
    int32_t longest = 0;
    int32_t current = 0;
    for (const char c : m_text) {
        if (c == '\n') {
            current = 0;
            continue;
        }
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++current;
        }
        longest = std::max(longest, current);
    }
    return longest;
}

Bounds WorldTextRenderer::WorldBounds() const
{
    const glm::vec2 size(static_cast<float>(LongestLineLength()) * m_fontSize * CHARACTER_ADVANCE,
                         static_cast<float>(LineCount()) * m_fontSize);
    // Left-aligned text starts at the origin, so its block lies to the right: 10 characters at
    // size 2 are 11 units wide and centred at x = 5.5. Right alignment mirrors this.
    float centreX = 0.0f;
    if (m_alignment == WorldTextAlignment::Left) {
        centreX = size.x * 0.5f;
    } else if (m_alignment == WorldTextAlignment::Right) {
        centreX = -size.x * 0.5f;
    }
    return PlaneQuadWorldBounds(Owner().GetTransform(), size, glm::vec2(centreX, 0.0f));
}

}
