#include "core/Access/AudioAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// The audio service comes with its own part of the framework; until then every operation answers
// as for an absent manager.

AudioAccess::AudioAccess(std::shared_ptr<QVAudio::AudioManager> audioManager)
{
    detail::StoreIfEmpty(m_audioManager, audioManager);
}

void AudioAccess::PlaySFX(const QVAudio::AudioClipReference& clipRef, float delaySeconds, bool force, bool looping,
                          std::function<void()> callback, std::int32_t channel, float pitch)
{
}

void AudioAccess::PlayMusic(const QVAudio::AudioClipReference& clipRef, float delaySeconds, bool force, bool looping,
                            std::function<void()> callback, std::int32_t channel, float pitch)
{
}

void AudioAccess::PlayOneShotSFX(std::shared_ptr<Platform::AudioClip> clip, float volume, std::int32_t channel,
                                 float pitch)
{
}

void AudioAccess::SetChannelVolume(std::int32_t channel, float volume)
{
    SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioAccess::SetChannelVolumeInTime(std::int32_t channel, float volume, float timeSeconds)
{
}

void AudioAccess::Stop(std::int32_t channel)
{
}

bool AudioAccess::SFXEnabled() const
{
    return false;
}

void AudioAccess::SetSFXEnabled(bool enabled)
{
}

bool AudioAccess::MusicEnabled() const
{
    return false;
}

void AudioAccess::SetMusicEnabled(bool enabled)
{
}

std::shared_ptr<QVAudio::AudioSoundList> AudioAccess::AudioSoundList() const
{
    return nullptr;
}

}
