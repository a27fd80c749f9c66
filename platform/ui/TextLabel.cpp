/*
 * Stores the text settings and marks the graphic dirty, so that a later rebuild asks
 * OnPopulateMesh for the quad.
 */
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <utility>

namespace Platform {

void TextLabel::SetText(std::string text)
{
    // Setting the same text again causes no rebuild, so callers may set it every frame.
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    SetVerticesDirty();
}

void TextLabel::SetFontSize(int32_t size)
{
    // Sizes of 0 and below become 1.
    m_fontSize = std::max<int32_t>(size, 1);
    SetVerticesDirty();
}

void TextLabel::SetFont(std::string font)
{
    m_font = std::move(font);
    SetMaterialDirty();
    SetVerticesDirty();
}

void TextLabel::SetAlignment(UiAlignment alignment)
{
    m_alignment = alignment;
    SetVerticesDirty();
}

void TextLabel::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const
{
    if (!m_text.empty()) {
        mesh.AddQuad(rect, DrawColour());
    }
}

}
