#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Platform {

// What a UI component is to the canvas walks (layout, drawing, hit testing), so that a walk over
// hundreds of objects tells the kinds apart with one cast per component.
enum class UiKind : uint8_t {
    RectangleTransform,
    Canvas,
    CanvasGroup,
    RectMask,
    Graphic,
    LayoutGroup,
    Other,
};

// Base of the platform's UI components. Main thread only.
class UiBehaviour : public Component {
public:
    UiKind Kind() const { return m_kind; }

    // The component as a UI component, or null; a cheaper stand-in for dynamic_cast in walks.
    static UiBehaviour* Cast(Component* component);

protected:
    explicit UiBehaviour(UiKind kind) : m_kind(kind) {}

private:
    UiKind m_kind;
};

}
