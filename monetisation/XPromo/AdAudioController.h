#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
}

namespace QVXPromo::UI
{

// The promotion's sound toggle: each `ToggleAudio` flips the sound, shows the icon of the new
// state (the on icon while the sound is on) and sends `SendOnAudioButtonClickedEvent` with true
// when the sound is now on. The sound starts on. Main thread only.
class AdAudioController : public Platform::Component
{
public:
    void SetIcons(Platform::Ref<Platform::SceneObject> soundOnIcon, Platform::Ref<Platform::SceneObject> soundOffIcon);
    void ToggleAudio();
    bool IsAudioEnabled() const { return m_isAudioEnabled; }

private:
    Platform::Ref<Platform::SceneObject> m_soundOnIcon;
    Platform::Ref<Platform::SceneObject> m_soundOffIcon;
    bool m_isAudioEnabled = true;
};

}
