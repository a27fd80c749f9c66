/*
 * Fits the start screen's content into the usable part of its parent. The late hook compares the
 * current inputs with those of the last fit and calls `Fit` only when they differ. `Fit` works out
 * the room in screen pixels, converts it to canvas units and sets the rectangle and scale from
 * that.
 */
#include "game/Screens/StartScreenLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"

namespace
{

bool Usable(const Platform::Rect& rect)
{
    // Infinite and NaN values are refused here, since they would otherwise spread into the size,
    // position and scale.
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height) &&
           rect.width > 0.0f && rect.height > 0.0f;
}

// The part of the parent's rectangle the safe area covers; all of it when the safe area is unusable
// (a device may report odd values) or misses it.
Platform::Rect Room(const Platform::Rect& parentArea, const Platform::Rect& safeArea)
{
    if (!Usable(safeArea))
    {
        return parentArea;
    }
    const Platform::Rect room =
        Platform::Rect::MinMax(glm::max(parentArea.Min(), safeArea.Min()), glm::min(parentArea.Max(), safeArea.Max()));
    return Usable(room) ? room : parentArea;
}

}

void StartScreenLayout::PlaceAtDesign(Platform::SceneObject& content)
{
    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(content);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(DESIGN_SIZE);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    content.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void StartScreenLayout::OnLateFrame()
{
    // Two empty optionals compare equal, so a missing parent rectangle does not cause a fit on
    // every frame.
    if (CurrentInputs() != m_fitted)
    {
        Fit();
    }
}

std::optional<StartScreenLayout::FitInputs> StartScreenLayout::CurrentInputs() const
{
    Platform::RectangleTransform* parent = Platform::RectangleTransform::Ensure(Owner()).ParentRectangle();
    if (parent == nullptr)
    {
        return std::nullopt;
    }
    return FitInputs{.safeArea = Platform::SafeArea::Current(),
                     .parentArea = parent->WorldRect(),
                     .parentScale = parent->Owner().GetTransform().LossyScale().x};
}

void StartScreenLayout::Fit()
{
    // Stored before the checks, so unusable inputs also count as handled and are tried again only
    // when they change.
    m_fitted = CurrentInputs();
    // Written as a negated comparison so that a NaN scale is refused as well as zero and negative
    // ones, before the division below.
    if (!m_fitted || !Usable(m_fitted->parentArea) || !(m_fitted->parentScale > 0.0f))
    {
        return;
    }
    const Platform::Rect room = Room(m_fitted->parentArea, m_fitted->safeArea);
    const float unitsPerPixel = 1.0f / m_fitted->parentScale;
    const glm::vec2 roomUnits = room.Size() * unitsPerPixel;
    // The tighter axis decides. A room of 1080 by 960 units gives min(1, 0.5), so the scale is
    // 0.5.
    const float scale =
        std::clamp(std::min(roomUnits.x / DESIGN_SIZE.x, roomUnits.y / DESIGN_SIZE.y), MINIMUM_SCALE, 1.0f);

    Platform::RectangleTransform& rect = Platform::RectangleTransform::Ensure(Owner());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Divided by the scale so that the scaled rectangle covers the room exactly: 1080 by 960 at
    // 0.5 becomes 2160 by 1920, which still holds the design box.
    rect.SetSizeDelta(roomUnits / scale);
    // The anchors sit at the parent's centre, so the position is the distance between the two
    // centres, turned from pixels into canvas units.
    rect.SetAnchoredPosition((room.Center() - m_fitted->parentArea.Center()) * unitsPerPixel);
    Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
}
