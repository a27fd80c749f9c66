/*
 * Passes a click on to the bindings if the button is usable then.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::OnPointerClick(const PointerEvent&)
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        m_onClick.Send();
    }
}

}
