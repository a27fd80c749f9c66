/*
 * Computes a UI rectangle from its parent's and keeps the object's transform in step with it.
 * Sizes come purely from anchors, pivots and size deltas up the parent chain, while places go
 * through Sync, which compares the transform with the position written last and adopts a direct
 * write as a new anchored position. Setters therefore sync before changing a field, so that such a
 * write is measured against the old reference, and again afterwards to move the transform. Refresh
 * does the same from the root down for queries in world space.
 */
#include "platform/ui/RectangleTransform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {

RectangleTransform::RectangleTransform() : UiBehaviour(UiKind::RectangleTransform)
{
    // Whatever place the object already had becomes the offset from its anchors.
    TakeTransformPosition();
}

RectangleTransform& RectangleTransform::Ensure(SceneObject& object)
{
    if (RectangleTransform* existing = object.GetComponent<RectangleTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectangleTransform>();
}

// Looks one level up only: a parent object without a rectangle transform gives null, even if an
// object above it has one.
RectangleTransform* RectangleTransform::ParentRectangle() const
{
    SceneObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetComponent<RectangleTransform>() : nullptr;
}

void RectangleTransform::SetAnchorMin(glm::vec2 anchor)
{
    Rect parentRect;
    SetAnchorsIn(ParentRect(parentRect), anchor, m_anchorMax);
}

void RectangleTransform::SetAnchorMax(glm::vec2 anchor)
{
    Rect parentRect;
    SetAnchorsIn(ParentRect(parentRect), m_anchorMin, anchor);
}

void RectangleTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax)
{
    Rect parentRect;
    SetAnchorsIn(ParentRect(parentRect), anchorMin, anchorMax);
}

// Keeps the anchored position and size delta, so new anchors move the rectangle, and resize it if
// their spread changes.
void RectangleTransform::SetAnchorsIn(const Rect* parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax)
{
    Sync(parentRect);
    if (SameBits(anchorMin, m_anchorMin) && SameBits(anchorMax, m_anchorMax)) {
        return;
    }
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    Sync(parentRect);
}

// The anchored position stays, so with coinciding anchors the pivot keeps its place and the
// rectangle shifts around it: at width 100, going from pivot 0.5 to 0 turns the span -50..50 into
// 0..100.
void RectangleTransform::SetPivot(glm::vec2 pivot)
{
    Rect parentRect;
    SetSynced(ParentRect(parentRect), m_pivot, pivot);
}

glm::vec2 RectangleTransform::AnchoredPosition()
{
    SyncWithParent();
    return m_anchoredPosition;
}

void RectangleTransform::SetAnchoredPosition(glm::vec2 position)
{
    Rect parentRect;
    SetSynced(ParentRect(parentRect), m_anchoredPosition, position);
}

glm::vec2 RectangleTransform::AnchoredPositionIn(const Rect* parentRect)
{
    Sync(parentRect);
    return m_anchoredPosition;
}

void RectangleTransform::SetAnchoredPositionIn(const Rect* parentRect, glm::vec2 position)
{
    SetSynced(parentRect, m_anchoredPosition, position);
}

void RectangleTransform::SetSizeDelta(glm::vec2 sizeDelta)
{
    Rect parentRect;
    SetSynced(ParentRect(parentRect), m_sizeDelta, sizeDelta);
}

void RectangleTransform::SetSizeDeltaIn(const Rect* parentRect, glm::vec2 sizeDelta)
{
    SetSynced(parentRect, m_sizeDelta, sizeDelta);
}

// Layout groups set every child's anchors, size and place each frame, mostly to what they already
// hold. Once synced, a second sync against an unchanged rectangle writes nothing, so a setter whose
// value is bit for bit the old one can stop after the first. Placing a rectangle never changes its
// parent's, so one look at the parent serves both syncs.
void RectangleTransform::SetSynced(const Rect* parentRect, glm::vec2& field, glm::vec2 value)
{
    // `field` may be the anchored position itself, which this sync can update from a direct
    // transform write, so the comparison has to come after it.
    Sync(parentRect);
    if (SameBits(value, field)) {
        return;
    }
    field = value;
    Sync(parentRect);
}

glm::vec2 RectangleTransform::OffsetMin()
{
    SyncWithParent();
    return m_anchoredPosition - m_sizeDelta * m_pivot;
}

// Moving the lower-left corner changes size and pivot place together, so that the upper-right
// corner stays. With pivot 0.5, size delta 100 and position 0, going from -50 to -30 is a change
// of 20: the size delta becomes 80, the position 10, and OffsetMax is still 50.
void RectangleTransform::SetOffsetMin(glm::vec2 offset)
{
    const glm::vec2 change = offset - OffsetMin();
    m_sizeDelta -= change;
    m_anchoredPosition += change * (glm::vec2(1.0f) - m_pivot);
    SyncWithParent();
}

glm::vec2 RectangleTransform::OffsetMax()
{
    SyncWithParent();
    return m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}

// Mirror of SetOffsetMin: the position takes the pivot's share of the change, which leaves
// OffsetMin as it was.
void RectangleTransform::SetOffsetMax(glm::vec2 offset)
{
    const glm::vec2 change = offset - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += change * m_pivot;
    SyncWithParent();
}

void RectangleTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const int i = static_cast<int>(axis);
    const RectangleTransform* parent = ParentRectangle();
    const float parentSize = parent != nullptr ? parent->GetRect().Size()[i] : 0.0f;
    SyncWithParent();
    // In a parent 400 wide with anchors at 0.25 and 0.75, the anchors already span 200, so a size
    // of 300 needs a delta of 100. Without a parent the delta is the whole size.
    m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SyncWithParent();
}

glm::vec2 RectangleTransform::SizeIn(const Rect* parentRect) const
{
    if (parentRect == nullptr) {
        return m_sizeDelta;
    }
    return parentRect->Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

// Climbs the parent chain on each call and reads no transform, so the result is current even
// before a sync.
Rect RectangleTransform::GetRect() const
{
    const RectangleTransform* parent = ParentRectangle();
    glm::vec2 size;
    if (parent != nullptr) {
        const Rect parentRect = parent->GetRect();
        size = SizeIn(&parentRect);
    } else {
        size = SizeIn(nullptr);
    }
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// With a parent spanning -200..200, anchors 0.25 and 0.75 and pivot 0, the reference is -200 + 400
// * 0.25 = -100; with pivot 0.5 it is 0.
glm::vec2 RectangleTransform::AnchorReference(const Rect& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                              glm::vec2 pivot)
{
    return parentRect.Min() + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectangleTransform::Sync(const Rect* parentRect)
{
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    const glm::vec2 current(local);
    if (current != m_writtenPosition) {
        // Uses the reference from the last write, before it is recomputed below. If reference 50
        // and offset 10 gave 60 and an animation then wrote 80, the offset becomes 30; should the
        // reference now move to 70, the rectangle lands at 100.
        m_anchoredPosition = current - m_writtenReference;
    }
    m_writtenReference =
        parentRect != nullptr ? AnchorReference(*parentRect, m_anchorMin, m_anchorMax, m_pivot) : glm::vec2(0.0f);
    m_writtenPosition = m_writtenReference + m_anchoredPosition;
    if (m_writtenPosition != current) {
        // Depth is not part of the layout, so the local z is passed through.
        transform.SetLocalPosition(glm::vec3(m_writtenPosition, local.z));
    }
}

const Rect* RectangleTransform::ParentRect(Rect& storage) const
{
    const RectangleTransform* parent = ParentRectangle();
    if (parent == nullptr) {
        return nullptr;
    }
    storage = parent->GetRect();
    return &storage;
}

void RectangleTransform::SyncWithParent()
{
    Rect parentRect;
    Sync(ParentRect(parentRect));
}

void RectangleTransform::Refresh()
{
    std::vector<RectangleTransform*> chain;
    // Collected from this object upwards and walked in reverse, because each rectangle needs its
    // parent's finished one.
    for (RectangleTransform* rect = this; rect != nullptr; rect = rect->ParentRectangle()) {
        chain.push_back(rect);
    }
    Rect parentRect;
    bool hasParent = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        RectangleTransform* rect = *it;
        Canvas* canvas = rect->GetComponent<Canvas>();
        // Such a canvas sets its own rectangle's pose, so Sync is skipped for it.
        if (canvas != nullptr && canvas->DrivesRootRectangle()) {
            canvas->UpdateRootPose();
        } else {
            rect->Sync(hasParent ? &parentRect : nullptr);
        }
        // Taken after the pose update, which may change the size. Carrying the rectangle down
        // gives what GetRect would, without climbing the chain again at each level.
        const glm::vec2 size = rect->SizeIn(hasParent ? &parentRect : nullptr);
        parentRect = Rect{-rect->m_pivot.x * size.x, -rect->m_pivot.y * size.y, size.x, size.y};
        hasParent = true;
    }
}

// With both anchors at the same point, the size delta is the full size. The transform's present
// position is adopted, so it must be set before this call.
void RectangleTransform::DriveAsRoot(glm::vec2 size)
{
    m_anchorMin = glm::vec2(0.0f);
    m_anchorMax = glm::vec2(0.0f);
    m_pivot = glm::vec2(0.5f);
    m_sizeDelta = size;
    TakeTransformPosition();
}

// A zero reference makes offset and position equal, and recording the position as written keeps
// the next Sync from taking it for a direct write. That Sync then adds the real reference: an
// object at 30 with a reference of 100 moves to 130.
void RectangleTransform::TakeTransformPosition()
{
    const glm::vec2 current(GetTransform().LocalPosition());
    m_anchoredPosition = current;
    m_writtenReference = glm::vec2(0.0f);
    m_writtenPosition = current;
}

std::array<glm::vec3, 4> RectangleTransform::GetWorldCorners()
{
    // The corners below go through the transform, which has to be current along with its
    // ancestors'.
    Refresh();
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    return {
        transform.TransformPoint(glm::vec3(rect.XMin(), rect.YMin(), 0.0f)),
        transform.TransformPoint(glm::vec3(rect.XMin(), rect.YMax(), 0.0f)),
        transform.TransformPoint(glm::vec3(rect.XMax(), rect.YMax(), 0.0f)),
        transform.TransformPoint(glm::vec3(rect.XMax(), rect.YMin(), 0.0f)),
    };
}

// For a rotated rectangle the bounds exceed its own size: a 100 by 100 square turned by 45 degrees
// about z gives roughly 141 by 141.
Rect RectangleTransform::WorldRect()
{
    const std::array<glm::vec3, 4> corners = GetWorldCorners();
    glm::vec2 min(corners[0]);
    glm::vec2 max(corners[0]);
    for (const glm::vec3& corner : corners) {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
    return Rect::MinMax(min, max);
}

// Tests in local space, so rotation and scale are respected, unlike a test against WorldRect.
// Maximum edges count as outside, and a rectangle with zero or negative size contains nothing.
bool RectangleTransform::ContainsWorldPoint(glm::vec2 point)
{
    Refresh();
    const glm::vec3 local = GetTransform().InverseTransformPoint(glm::vec3(point, 0.0f));
    return GetRect().Contains(glm::vec2(local));
}

}
