/*
 * Keeps the latest report of the usable area in one of two optionals and turns it into a rectangle
 * on request.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/Application.h"
#include "platform/render/Screen.h"

namespace Platform {

SafeArea::SafeArea(Application& app) : m_app(app) {}

Rect SafeArea::GetRect() const
{
    if (m_rect) {
        return *m_rect;
    }
    const Screen& screen = m_app.Service<Screen>();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    if (m_insets) {
        // Worked out on each call from the present screen size: 1000 by 2000 with left 10, right
        // 20, top 50, bottom 30 gives origin (10, 30), width 970, height 1920.
        return Rect{m_insets->left, m_insets->bottom, width - m_insets->left - m_insets->right,
                    height - m_insets->bottom - m_insets->top};
    }
    return Rect{0.0f, 0.0f, width, height};
}

void SafeArea::SetRect(const Rect& area)
{
    m_rect = area;
    m_insets.reset();
}

void SafeArea::SetInsets(const ScreenInsets& insets)
{
    m_insets = insets;
    // GetRect looks at the rectangle first, so one left here would hide the new insets.
    m_rect.reset();
}

void SafeArea::Clear()
{
    m_rect.reset();
    m_insets.reset();
}

Rect SafeArea::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? app->Service<SafeArea>().GetRect() : Rect{};
}

}
