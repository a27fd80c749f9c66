/*
 * Measures the children of a layout group and places them in a row or column. ApplyLayout handles
 * one axis at a time through SetChildrenAlongAxis, which shares out the group's size using the
 * minimum, preferred and flexible sizes of the children. Those come from ChildSizes and SizesOf;
 * for a child that is itself a layout group, SizesOf calls that group's TotalSizes, so measuring
 * recurses down nested groups. Measuring changes nothing and caches nothing, and only
 * SetChildAlongAxis writes to the children.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace Platform {

namespace {

// Unlike std::clamp this tolerates max < min (a child whose preferred size is below its minimum):
// the minimum wins, as the minimum is what the child cannot do without.
float ClampTolerant(float value, float min, float max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

template<class T>
T* FindLive(const SceneObject& object)
{
    // The object's kept lookup answers the usual cases (none, or the first one live) without a
    // cast per component; only a first match that is switched off needs the walk.
    T* first = object.GetComponent<T>();
    if (first == nullptr || first->IsActiveAndEnabled()) {
        return first;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* match = dynamic_cast<T*>(object.ComponentAt(i));
        if (match != nullptr && match->IsActiveAndEnabled()) {
            return match;
        }
    }
    return nullptr;
}

}

LayoutGroup::LayoutGroup(bool vertical) : UiBehaviour(UiKind::LayoutGroup), m_vertical(vertical)
{
    RectangleTransform::Ensure(Owner());
}

// A layout element's value wins where it is 0 or more. Otherwise a live layout group on the object
// supplies its totals, and without one the graphic supplies the preferred size while minimum and
// flexible stay at their defaults.
LayoutSizes LayoutGroup::SizesOf(const SceneObject& object, RectAxis axis)
{
    const int i = static_cast<int>(axis);
    const LayoutElement* element = FindLive<LayoutElement>(object);
    const LayoutGroup* group = FindLive<LayoutGroup>(object);
    const LayoutSizes groupSizes = group != nullptr ? group->TotalSizes(axis) : LayoutSizes{};

    auto pick = [&](float elementValue, float fallback) { return elementValue >= 0.0f ? elementValue : fallback; };

    LayoutSizes sizes;
    float preferredFallback = groupSizes.preferred;
    if (group == nullptr) {
        const Graphic* graphic = FindLive<Graphic>(object);
        preferredFallback = graphic != nullptr ? graphic->PreferredSize()[i] : 0.0f;
    }
    if (element != nullptr) {
        sizes.min = pick(i == 0 ? element->MinWidth() : element->MinHeight(), groupSizes.min);
        sizes.preferred = pick(i == 0 ? element->PreferredWidth() : element->PreferredHeight(), preferredFallback);
        sizes.flexible = pick(i == 0 ? element->FlexibleWidth() : element->FlexibleHeight(), groupSizes.flexible);
    } else {
        sizes.min = groupSizes.min;
        sizes.preferred = preferredFallback;
        sizes.flexible = groupSizes.flexible;
    }
    // Callers may rely on preferred being at least the minimum: minimum 80 with preferred 50 gives
    // 80 for both.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

std::vector<RectangleTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectangleTransform*> children;
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject* child = owner.Child(i);
        if (child == nullptr || !child->IsActiveInHierarchy()) {
            continue;
        }
        RectangleTransform* rect = child->GetComponent<RectangleTransform>();
        if (rect == nullptr) {
            continue;
        }
        const LayoutElement* element = FindLive<LayoutElement>(*child);
        if (element != nullptr && element->IgnoreLayout()) {
            continue;
        }
        children.push_back(rect);
    }
    return children;
}

LayoutSizes LayoutGroup::ChildSizes(RectangleTransform& child, int axis) const
{
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = SizesOf(child.Owner(), static_cast<RectAxis>(axis));
    } else {
        // A size the group does not control is taken as fixed, with minimum and preferred equal,
        // so it neither shrinks nor grows.
        sizes.min = child.SizeDelta()[axis];
        sizes.preferred = sizes.min;
        sizes.flexible = 0.0f;
    }
    if (expand) {
        // Gives each child at least one share of the spare room; a child that asks for 3 still
        // gets three times as much as one that asks for none.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes LayoutGroup::TotalSizes(RectAxis axis) const
{
    const int i = static_cast<int>(axis);
    const float padding = static_cast<float>(i == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    // True when `axis` runs across the line of children: x for a column, y for a row. Across it
    // the largest child decides the total, along it the children add up.
    const bool acrossRow = m_vertical != (i == 1);
    LayoutSizes total{padding, padding, 0.0f};
    const std::vector<RectangleTransform*> children = LayoutChildren();
    for (RectangleTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, i);
        if (acrossRow) {
            total.min = std::max(sizes.min + padding, total.min);
            total.preferred = std::max(sizes.preferred + padding, total.preferred);
            total.flexible = std::max(sizes.flexible, total.flexible);
        } else {
            total.min += sizes.min + m_spacing;
            total.preferred += sizes.preferred + m_spacing;
            total.flexible += sizes.flexible;
        }
    }
    if (!acrossRow && !children.empty()) {
        // The loop added spacing after each child, so the last one is taken off again. Children of
        // 50 and 70 with padding 20 and spacing 10 make 20 + 60 + 80 - 10 = 150.
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const int alignment = static_cast<int>(m_childAlignment);
    // The enum value is read as a three by three grid, column by remainder and row by quotient:
    // value 5 gives 1.0 on x (right) and 0.5 on y (middle).
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const
{
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const float surplus = availableSpace - (requiredSpaceWithoutPadding + padding);
    const float start = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    // With 200 available, 100 required, left padding 10 and right padding 20, the surplus is 70
    // and centring starts at 10 + 35 = 45. A negative surplus moves the start back the same way.
    return start + surplus * AlignmentOnAxis(axis);
}

namespace {

// Places a child measured from the group's top-left corner: `position` runs rightwards for x and
// downwards for y. `groupRect` is the group's rectangle, which placing children does not change.
void SetChildAlongAxis(RectangleTransform& child, const Rect& groupRect, int axis, float position, const float* size)
{
    // Both anchors go to the top-left corner first, so that the position is an offset from that
    // corner. The size delta is read after this, and the anchored position after the size is
    // written, so each step builds on the last.
    child.SetAnchorsIn(&groupRect, glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    glm::vec2 sizeDelta = child.SizeDelta();
    if (size != nullptr) {
        sizeDelta[axis] = *size;
        child.SetSizeDeltaIn(&groupRect, sizeDelta);
    }
    glm::vec2 anchored = child.AnchoredPositionIn(&groupRect);
    const glm::vec2 pivot = child.Pivot();
    // Converts the child's near edge to its pivot point. Anchored y grows upwards, hence the
    // signs: position 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
    anchored[axis] = axis == 0 ? position + sizeDelta[axis] * pivot[axis]
                               : -position - sizeDelta[axis] * (1.0f - pivot[axis]);
    child.SetAnchoredPositionIn(&groupRect, anchored);
}

}

void LayoutGroup::SetChildrenAlongAxis(int axis)
{
    // Relies on the rectangle transform that the constructor ensured on the owner.
    const Rect groupRect = GetComponent<RectangleTransform>()->GetRect();
    const float size = groupRect.Size()[axis];
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool acrossRow = m_vertical != (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const std::vector<RectangleTransform*> children = LayoutChildren();

    if (acrossRow) {
        const float innerSize = size - padding;
        for (RectangleTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // The child gets the inner size, but not less than its minimum and, unless it is
            // flexible, not more than its preferred size. With an inner size of 100, a child with
            // minimum 20 and preferred 60 gets 60, and a flexible one gets 100.
            const float required = ClampTolerant(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(*child, groupRect, axis, start, &required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, groupRect, axis, start + offsetInCell, nullptr);
            }
        }
        return;
    }

    const LayoutSizes total = TotalSizes(static_cast<RectAxis>(axis));
    float position = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // Nobody takes the spare room, so the children move as one block according to the
            // alignment.
            position = StartOffset(axis, total.preferred - padding, size);
        } else if (total.flexible > 0.0f) {
            // Spare room per flexible share: a surplus of 60 over 3 shares is 20, so a child with
            // 2 shares grows 40 beyond its preferred size.
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // When the preferred total does not fit, each child sits the same fraction of the way from
    // minimum to preferred: totals of 100 and 200 in a size of 150 give 0.5. Equal totals are left
    // out, as they would divide by zero.
    if (total.min != total.preferred) {
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectangleTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, groupRect, axis, position, &childSize);
        } else {
            // The child keeps its size and is aligned inside its cell: a 50 wide child in an 80
            // wide cell, centred, moves in by 15.
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, groupRect, axis, position + offsetInCell, nullptr);
        }
        // Advances by the cell, not by the child's own size, so that uncontrolled children still
        // spread out.
        position += childSize + m_spacing;
    }
}

void LayoutGroup::ApplyLayout()
{
    // Each call reads the group's rectangle and measures the children again, so the y pass sees
    // any effect of the x pass.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

}
