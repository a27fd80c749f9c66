/*
 * Picks a clip from the shared sound list and plays it as a one-shot effect, or returns silently.
 */
#include "gameplay/PrizeBox/PrizeBoxSounds.h"

#include <memory>

#include "core/Audio/AudioSoundList.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"

namespace QVGameplay
{

void PrizeBoxSounds::Play(Sound sound)
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    // Held for the whole call, because the clip below is a reference into this list.
    const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
    if (sounds == nullptr)
    {
        return;
    }
    // The last branch takes whatever is left, so a new enum value needs its own test here or it
    // plays the key sound.
    const QVAudio::AudioClipReference& clip = sound == Sound::Coins       ? sounds->PrizeBoxCoins
                                              : sound == Sound::TopReward ? sounds->PrizeBoxTopReward
                                                                          : sounds->PrizeBoxKeyUnlocked;
    Quorvin::PlayOneShotSFX(clip, 1.0f, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
}

}
