#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class SceneObject;

enum class RectAxis : uint8_t {
    Horizontal = 0,
    Vertical = 1,
};

// The rectangle of a UI object inside its parent's rectangle (the rectangle transform of the
// parent object; none means a parent of zero size at the origin).
//
// Anchors are normalised points of the parent's rectangle, (0, 0) its bottom-left and (1, 1) its
// top-right corner. The rectangle's size is the parent's size times (anchorMax - anchorMin) plus
// `SizeDelta`; the pivot, normalised over the rectangle itself, sits `AnchoredPosition` away from
// the anchor reference point (the anchors' box interpolated by the pivot). Canvas units throughout;
// on a screen-space canvas world units are screen pixels.
//
// The object's transform carries the result: its local x and y are the pivot's place relative to
// the parent's pivot; rotation and scale are the transform's own and turn and scale the rectangle
// about the pivot. Writing the transform's local position directly (an animation, a follower) moves
// the rectangle, which keeps that place relative to its anchors from then on. The transform is
// brought up to date by every setter and query here and by the canvas update of each frame (late
// phase); in between, a parent's resize reaches its children's transforms at that update.
//
// Defaults: anchors and pivot (0.5, 0.5), size delta (100, 100). Main thread only.
class RectangleTransform final : public UiBehaviour {
public:
    static constexpr float DEFAULT_SIZE = 100.0f;

    RectangleTransform();

    // The object's rectangle transform, added when it has none.
    static RectangleTransform& Ensure(SceneObject& object);
    // The rectangle transform of the object's parent, or null.
    RectangleTransform* ParentRectangle() const;

    glm::vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    glm::vec2 Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative
    // to the upper-right anchor; setting one keeps the other edge where it is.
    glm::vec2 OffsetMin();
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax();
    void SetOffsetMax(glm::vec2 offset);
    // Makes the size along the axis `size`, keeping the anchors (the size delta takes the rest).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the object's own space: the pivot at the origin.
    Rect GetRect() const;
    // The rectangle's size from a known parent rectangle (used by walks that carry it down).
    glm::vec2 SizeIn(const Rect* parentRect) const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The axis-aligned bounds of the world corners in x and y; screen pixels on a screen-space canvas.
    Rect WorldRect();
    // Whether the world point (screen pixels on a screen-space canvas) lies inside the rectangle.
    bool ContainsWorldPoint(glm::vec2 point);

    // Brings this object's transform (and those of its ancestors) up to date with the layout.
    void Refresh();
    // Brings the transform up to date given the parent's rectangle (null when there is none);
    // ancestors must be up to date. For canvas walks.
    void Sync(const Rect* parentRect);
    // For the canvas that drives a root rectangle: size and place are the canvas's.
    void DriveAsRoot(glm::vec2 size);
    // The setters and query above for walks that hold the parent's rectangle (null when there is
    // no parent rectangle transform) and know it is current: same steps, without asking the parent.
    void SetAnchorsIn(const Rect* parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax);
    void SetSizeDeltaIn(const Rect* parentRect, glm::vec2 sizeDelta);
    glm::vec2 AnchoredPositionIn(const Rect* parentRect);
    void SetAnchoredPositionIn(const Rect* parentRect, glm::vec2 position);

private:
    static glm::vec2 AnchorReference(const Rect& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot);
    // The parent's rectangle, kept in `storage`; null without a parent rectangle transform.
    const Rect* ParentRect(Rect& storage) const;
    void SyncWithParent();
    // Syncs, sets `field` to `value` and syncs again.
    void SetSynced(const Rect* parentRect, glm::vec2& field, glm::vec2 value);
    void TakeTransformPosition();

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{DEFAULT_SIZE};
    glm::vec2 m_anchoredPosition{0.0f};
    // The reference point and local position written last, to notice direct writes of the transform.
    glm::vec2 m_writtenReference{0.0f};
    glm::vec2 m_writtenPosition{0.0f};
};

}
