/*
 * Forwards a press to the pop-up base, naming the type and its template.
 */
#include "core/UI/SettingsButton.h"

#include "core/UI/PopUpSettings.h"

namespace QVUserInterface
{

void SettingsButton::OnPress()
{
    QVCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::TEMPLATE_PATH, {});
}

}
