#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform {

// A control that calls its click bindings when a finger presses and releases it (through the event
// system), while it is active, enabled and interactable. Bindings run in the order they were
// added; add them with `OnClick().Add(key, handler)`. Main thread only.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<>& OnClick() { return m_onClick; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    Event<> m_onClick;
};

}
