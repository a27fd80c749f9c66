#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/RectangleTransform.h"
#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class SceneObject;

// Inner margins of a layout group, canvas units.
struct LayoutPadding {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t Horizontal() const { return left + right; }
    int32_t Vertical() const { return top + bottom; }
};

// What a layout group sees of an element along one axis, canvas units.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Places its direct children (active ones with a rectangle transform that do not ignore layout)
// in a row or a column, in child order: left to right, or top to bottom. Along the row each child
// gets its preferred size, shrunk towards its minimum when the group is too small, and the space
// left over goes to flexible children (force-expand makes every child flexible); without flexible
// children the row sits where the child alignment puts it. Across the row each child fills the
// group, up to its preferred size unless it is flexible, aligned by the child alignment. Without
// size control a child keeps its size and only its place is set. Children are anchored to the
// group's top-left corner. The canvas update runs the layout each frame, parents first; an element's
// sizes come from an active and enabled layout element, else its own layout group, else its graphic.
// Main thread only.
class LayoutGroup : public UiBehaviour {
public:
    const LayoutPadding& Padding() const { return m_padding; }
    void SetPadding(const LayoutPadding& padding) { m_padding = padding; }
    UiAlignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(UiAlignment alignment) { m_childAlignment = alignment; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool control) { m_childControlWidth = control; }
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool control) { m_childControlHeight = control; }
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { m_childForceExpandWidth = expand; }
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { m_childForceExpandHeight = expand; }

    bool IsVertical() const { return m_vertical; }

    // Places and sizes the children now.
    void ApplyLayout();
    // The group's own sizes along the axis (padding and children), for an enclosing group.
    LayoutSizes TotalSizes(RectAxis axis) const;
    // The sizes any object shows a layout group along the axis.
    static LayoutSizes SizesOf(const SceneObject& object, RectAxis axis);

protected:
    explicit LayoutGroup(bool vertical);

private:
    std::vector<RectangleTransform*> LayoutChildren() const;
    LayoutSizes ChildSizes(RectangleTransform& child, int axis) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const;
    void SetChildrenAlongAxis(int axis);

    bool m_vertical;
    LayoutPadding m_padding;
    UiAlignment m_childAlignment = UiAlignment::UpperLeft;
    float m_spacing = 0.0f;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
};

}
