#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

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
// sizes its own rectangle from the screen. Fitted before the first frame, and again when the
// component is enabled after that, and (checked in its late hook, before the frame's UI update)
// whenever the safe area, the screen's height or the canvas's hierarchy changes: the canvas's
// object moved to another parent, its parent's height changed, or it became active again.
//
// A refit gives the same result as a first fit: the offsets this component wrote are taken back to
// the values they had before it first wrote them, and the rectangle's height is measured then.
// Fields are set by the scene builder. Main thread only.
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

    void OnEnabled() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    // What a fit was made from; a fit is due again when any of it differs.
    struct FitInputs
    {
        Platform::Rect safeArea;
        float screenHeight = -1.0f;
        Platform::ObjectId canvasParent;
        float parentHeight = -1.0f;
        bool canvasActive = false;

        bool operator==(const FitInputs&) const = default;
    };
    FitInputs CurrentInputs() const;

    Platform::Ref<Platform::Canvas> m_canvas;
    Platform::Ref<Platform::Image> m_backgroundImage;
    std::shared_ptr<Platform::Sprite> m_bgSprite;
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    Platform::Ref<Platform::RectangleTransform> m_rect;

    FitInputs m_fitted;
    // The rectangle's offsets from before this component first wrote them.
    std::optional<glm::vec2> m_originalOffsetMin;
    std::optional<glm::vec2> m_originalOffsetMax;
};

}
