/*
 * Tracks whether a control is pressed and ties it to the event system's selection. A pointer press
 * is checked against the control's own flag and its canvas groups before it sets the pressed state
 * and selects the owner. Release, disabling the component and SetInteractable(false) each end the
 * press.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

Selectable::Selectable() : UiBehaviour(UiKind::Other)
{
    RectangleTransform::Ensure(Owner());
}

void Selectable::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    if (interactable) {
        return;
    }
    m_pressed = false;
    EventSystem* events = EventSystem::Current();
    // Clears the selection only when this object holds it, so another control's selection
    // survives.
    if (events != nullptr && events->CurrentSelectedObject() == &Owner()) {
        events->SetSelectedObject(nullptr);
    }
}

Graphic* Selectable::TargetGraphic() const
{
    return m_targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_targetGraphic = graphic;
}

bool Selectable::IsInteractable() const
{
    return m_interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::Select()
{
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedObject(&Owner());
    }
}

void Selectable::OnPointerDown(const PointerEvent& event)
{
    if (!IsInteractable()) {
        return;
    }
    m_pressed = true;
    if (event.eventSystem != nullptr) {
        event.eventSystem->SetSelectedObject(&Owner());
    }
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    // Not gated by IsInteractable: a press must still end when a canvas group blocks interaction
    // while the finger is down.
    m_pressed = false;
}

void Selectable::OnDisabled()
{
    m_pressed = false;
}

}
