/*
 * Turns the safe area into offsets of a stretched rectangle. OnStart looks up the rectangle and
 * makes the first fit; OnLateFrame compares fresh inputs with those of the last fit and refits on
 * a difference. FitRect takes back the offsets it wrote earlier before it measures, so repeated
 * fits do not build on each other.
 */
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
    // A NaN compares unequal to zero, so it would pass the checks in FitRect and end up in the
    // offsets.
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

void QuorvinCanvas::OnEnabled()
{
    // Before the start the first fit is still to come, with the rectangle looked up.
    if (HasStarted())
    {
        FitRect();
    }
}

void QuorvinCanvas::OnLateFrame()
{
    if (CurrentInputs() != m_fitted)
    {
        FitRect();
    }
}

QuorvinCanvas::FitInputs QuorvinCanvas::CurrentInputs() const
{
    FitInputs inputs{.safeArea = Platform::SafeArea::Current(), .screenHeight = ScreenHeight()};
    if (const Platform::Canvas* canvas = m_canvas.Get())
    {
        const Platform::SceneObject& object = canvas->Owner();
        inputs.canvasActive = object.IsActiveInHierarchy();
        if (const Platform::SceneObject* parent = object.Parent())
        {
            inputs.canvasParent = parent->Id();
        }
        if (const Platform::RectangleTransform* parentRect = canvas->GetRectangleTransform().ParentRectangle())
        {
            inputs.parentHeight = parentRect->GetRect().height;
        }
    }
    return inputs;
}

void QuorvinCanvas::FitRect()
{
    // Recorded before the early returns, so a fit that could not be made is not tried again every
    // frame, only when an input changes or the component is enabled.
    m_fitted = CurrentInputs();
    const Platform::Rect safeArea = m_fitted.safeArea;
    const float screenHeight = m_fitted.screenHeight;

    Platform::RectangleTransform* rect = m_rect.Get();
    if (rect == nullptr)
    {
        return;
    }
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Without this a refit would measure the rectangle already shrunk by the last fit and scale
    // the new offsets by that smaller height, drifting a little further with every refit.
    if (m_originalOffsetMin)
    {
        rect->SetOffsetMin(*m_originalOffsetMin);
    }
    if (m_originalOffsetMax)
    {
        rect->SetOffsetMax(*m_originalOffsetMax);
    }
    const float bottom = NumberOrZero(safeArea.YMin());
    const float top = NumberOrZero(safeArea.YMax());
    // Zero also stands for no running application; dividing by it would spoil the offsets.
    if (screenHeight == 0.0f)
    {
        return;
    }
    // Both offsets scale by the height the rectangle had before either was applied.
    const float rectHeight = rect->GetRect().height;
    // Screen height is converted to rectangle height by ratio: a bottom of 100 on a screen of 2000
    // with a rectangle 1000 high gives 50.
    const float bottomOffset = bottom != 0.0f ? bottom / screenHeight * rectHeight : 0.0f;
    // The upper offset counts from the top edge, so it is negative inside: a top of 1900 in the
    // same case gives 950 - 1000 = -50, and a top of 2000 gives 0, which writes nothing.
    const float topOffset = top != 0.0f ? top / screenHeight * rectHeight - rectHeight : 0.0f;
    if (bottomOffset != 0.0f && m_useBottomSafeArea)
    {
        if (!m_originalOffsetMin)
        {
            m_originalOffsetMin = rect->OffsetMin();
        }
        rect->SetOffsetMin({0.0f, bottomOffset});
    }
    if (topOffset != 0.0f && m_useTopSafeArea)
    {
        if (!m_originalOffsetMax)
        {
            m_originalOffsetMax = rect->OffsetMax();
        }
        rect->SetOffsetMax({0.0f, topOffset});
    }
}

}
