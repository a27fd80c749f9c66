#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiAlignment.h"

namespace Platform {

// A graphic showing a line (or lines) of text, UTF-8. Headless runs have no font, so the mesh is a
// single quad over the rectangle while there is text, and none without. Main thread only.
class TextLabel : public Graphic {
public:
    static constexpr int32_t DEFAULT_FONT_SIZE = 14;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // Points; kept at 1 or more.
    int32_t FontSize() const { return m_fontSize; }
    void SetFontSize(int32_t size);
    // A font resource name; "" is the default font.
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font);
    UiAlignment Alignment() const { return m_alignment; }
    void SetAlignment(UiAlignment alignment);

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;

private:
    std::string m_text;
    int32_t m_fontSize = DEFAULT_FONT_SIZE;
    std::string m_font;
    UiAlignment m_alignment = UiAlignment::UpperLeft;
};

}
