#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/Sprite.h"

namespace QVCore::UI
{

// Keeps a canvas's rectangle clear of the screen's unsafe top and bottom bands (notches, system
// bars). The rectangle is stretched over its parent and its lower and upper offsets are set from
// the safe area, each only when enabled and not zero. Meant for a nested canvas: a root canvas
// sizes its own rectangle from the screen. Fitted before the first frame and again whenever the
// safe area or the screen's size changes. Fields are set by the scene builder. Main thread only.
class QuorvinCanvas : public Platform::Component
{
public:
    void SetCanvas(Platform::Canvas* canvas) { m_canvas = canvas; }
    void SetBackgroundImage(Platform::Image* image) { m_backgroundImage = image; }
    void SetBackgroundSprite(std::shared_ptr<Platform::Sprite> sprite) { m_bgSprite = std::move(sprite); }
    void SetUseTopSafeArea(bool use) { m_useTopSafeArea = use; }
    void SetUseBottomSafeArea(bool use) { m_useBottomSafeArea = use; }

    // Fits the rectangle to the safe area now.
    void FitRect();

    void OnStart() override;
    void OnLateFrame() override;

private:
    Platform::Ref<Platform::Canvas> m_canvas;
    Platform::Ref<Platform::Image> m_backgroundImage;
    std::shared_ptr<Platform::Sprite> m_bgSprite;
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    Platform::Ref<Platform::RectangleTransform> m_rect;

    Platform::Rect m_fittedSafeArea;
    float m_fittedScreenHeight = -1.0f;
};

}
