/*
 * Plays the shared button sound for a primary mouse press while a selectable UI object is
 * selected, checked on each late frame; an object can opt out by its tag.
 */
#include "core/Audio/AudioAutoButton.h"

#include <memory>

#include "core/Audio/AudioSoundList.h"
#include "core/Zazoruze.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace QVAudio
{

void AudioAutoButton::OnLateFrame()
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    if (audio == nullptr || !audio->SFXEnabled())
    {
        return;
    }
    const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio->AudioSoundList();
    if (sounds == nullptr || sounds->AutoButton.audioClip == nullptr || !Platform::Input::GetMouseButtonDown(0))
    {
        return;
    }
    Platform::EventSystem* events = Platform::EventSystem::Current();
    // A missing event system gives the same null as an empty selection, so the next test covers
    // both.
    Platform::SceneObject* selected = events != nullptr ? events->CurrentSelectedObject() : nullptr;
    if (selected == nullptr || selected->GetComponent<Platform::Selectable>() == nullptr ||
        selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG))
    {
        return;
    }
    audio->PlayOneShotSFX(sounds->AutoButton, 1.0f, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
}

}
