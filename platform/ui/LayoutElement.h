#pragma once

#include "platform/ui/UiBehaviour.h"

namespace Platform {

// Overrides the sizes a layout group sees for its object, canvas units; a negative value leaves
// that size to the object's content. While active and enabled. Main thread only.
class LayoutElement final : public UiBehaviour {
public:
    LayoutElement() : UiBehaviour(UiKind::Other) {}

    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }
    float MinWidth() const { return m_minWidth; }
    void SetMinWidth(float width) { m_minWidth = width; }
    float MinHeight() const { return m_minHeight; }
    void SetMinHeight(float height) { m_minHeight = height; }
    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float width) { m_preferredWidth = width; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float height) { m_preferredHeight = height; }
    // Share of the space left over, relative to the other children's.
    float FlexibleWidth() const { return m_flexibleWidth; }
    void SetFlexibleWidth(float width) { m_flexibleWidth = width; }
    float FlexibleHeight() const { return m_flexibleHeight; }
    void SetFlexibleHeight(float height) { m_flexibleHeight = height; }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
};

}
