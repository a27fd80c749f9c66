#include "core/UI/QuorvinCanvas.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/render/Screen.h"
#include "platform/ui/SafeArea.h"

namespace QVCore::UI
{

namespace
{

float ScreenHeight()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? static_cast<float>(app->Service<Platform::Screen>().Height()) : 0.0f;
}

float NumberOrZero(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

}

void QuorvinCanvas::OnStart()
{
    if (Platform::Canvas* canvas = m_canvas.Get())
    {
        m_rect = &canvas->GetRectangleTransform();
    }
    if (Platform::Image* background = m_backgroundImage.Get())
    {
        if (m_bgSprite)
        {
            background->SetSprite(m_bgSprite);
        }
        else
        {
            background->Owner().SetActive(false);
        }
    }
    FitRect();
}

void QuorvinCanvas::OnLateFrame()
{
    if (Platform::SafeArea::Current() != m_fittedSafeArea || ScreenHeight() != m_fittedScreenHeight)
    {
        FitRect();
    }
}

void QuorvinCanvas::FitRect()
{
    const Platform::Rect safeArea = Platform::SafeArea::Current();
    const float screenHeight = ScreenHeight();
    m_fittedSafeArea = safeArea;
    m_fittedScreenHeight = screenHeight;

    Platform::RectangleTransform* rect = m_rect.Get();
    if (rect == nullptr)
    {
        return;
    }
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    const float bottom = NumberOrZero(safeArea.YMin());
    const float top = NumberOrZero(safeArea.YMax());
    if (screenHeight == 0.0f)
    {
        return;
    }
    // Both offsets scale by the height the rectangle had before either was applied.
    const float rectHeight = rect->GetRect().height;
    const float bottomOffset = bottom != 0.0f ? bottom / screenHeight * rectHeight : 0.0f;
    const float topOffset = top != 0.0f ? top / screenHeight * rectHeight - rectHeight : 0.0f;
    if (bottomOffset != 0.0f && m_useBottomSafeArea)
    {
        rect->SetOffsetMin({0.0f, bottomOffset});
    }
    if (topOffset != 0.0f && m_useTopSafeArea)
    {
        rect->SetOffsetMax({0.0f, topOffset});
    }
}

}
