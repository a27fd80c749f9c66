#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class Graphic;

// Base of the controls a finger works (buttons, toggles). A control is interactable when its own
// flag is set and every canvas group above it allows interaction; a pressed interactable control
// becomes the event system's selected object. A control that is not interactable still takes the
// touches that land on it (they do not reach what lies behind) and does nothing with them. The
// object gets a rectangle transform with the control. Main thread only.
class Selectable : public UiBehaviour, public PointerDownHandler, public PointerUpHandler {
public:
    Selectable();

    bool Interactable() const { return m_interactable; }
    // Making a selected control non-interactable clears the selection.
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // The graphic that shows the control's state; may be null.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // A finger pressed the control and has not been released.
    bool IsPressed() const { return m_pressed; }
    // Makes the control the selected object of the current application's event system.
    void Select();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisabled() override;

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Ref<Graphic> m_targetGraphic;
};

}
