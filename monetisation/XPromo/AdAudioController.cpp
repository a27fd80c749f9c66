/*
 * Flips one sound flag and passes it on to two icons and an event. It mutes nothing itself; that
 * is left to whoever handles the event.
 */
#include "monetisation/XPromo/AdAudioController.h"

#include "monetisation/XPromo/XPromoDisplayDriverEvents.h"
#include "platform/engine/SceneObject.h"

namespace QVXPromo::UI
{

void AdAudioController::SetIcons(Platform::Ref<Platform::SceneObject> soundOnIcon,
                                 Platform::Ref<Platform::SceneObject> soundOffIcon)
{
    m_soundOnIcon = soundOnIcon;
    m_soundOffIcon = soundOffIcon;
}

void AdAudioController::ToggleAudio()
{
    m_isAudioEnabled = !m_isAudioEnabled;
    if (Platform::SceneObject* on = m_soundOnIcon.Get())
    {
        on->SetActive(m_isAudioEnabled);
    }
    if (Platform::SceneObject* off = m_soundOffIcon.Get())
    {
        off->SetActive(!m_isAudioEnabled);
    }
    // Sent after the flag and icons have changed, and even when no icon is set.
    Events::XPromoDisplayDriverEvents::SendOnAudioButtonClickedEvent(m_isAudioEnabled);
}

}
