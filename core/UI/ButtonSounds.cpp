/*
 * Plays a button sound by giving one shared helper a pointer to the wanted clip member; the helper
 * looks up the audio service and the sound list at each call.
 */
#include "core/UI/ButtonSounds.h"

#include <memory>

#include "core/Audio/AudioClipReference.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Zazoruze.h"

namespace QVCore::UI
{

namespace
{

void PlayFromSoundList(QVAudio::AudioClipReference QVAudio::AudioSoundList::*clip)
{
    AudioAccess* audio = Zazoruze::Audio();
    if (audio == nullptr)
    {
        return;
    }
    // The shared pointer keeps the list alive while its clip is handed over.
    if (const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio->AudioSoundList())
    {
        audio->PlaySFX((*sounds).*clip, 0, true, false, {}, AudioAccess::CHANNEL_SFX, 1.0f);
    }
}

}

void ButtonSounds::PlayPositive()
{
    PlayFromSoundList(&QVAudio::AudioSoundList::ButtonPositive);
}

void ButtonSounds::PlayNegative()
{
    PlayFromSoundList(&QVAudio::AudioSoundList::ButtonNegative);
}

}
