/*
 * Passes sound requests on to the audio manager, which does the actual playing, mixing and
 * switching. The manager is held weakly and locked anew in each call, so it can be destroyed at
 * any time between calls, and the lock keeps it alive until the call ends. The two play methods
 * differ only in their default channel, and the instant volume change is the timed one with zero
 * seconds. Nothing is queued while the manager is absent.
 */
#include "core/Access/AudioAccess.h"

#include <utility>

#include "core/Access/AccessFields.h"
#include "core/Audio/AudioManager.h"

namespace QVCore
{

// The header only forward-declares the audio manager, so it has to repeat the channel numbers.
// This check stops the build if the two sets drift apart, which would otherwise send sounds to the
// wrong channel.
static_assert(AudioAccess::CHANNEL_ONESHOT == QVAudio::AudioManager::CHANNEL_ONESHOT &&
              AudioAccess::CHANNEL_MASTER == QVAudio::AudioManager::CHANNEL_MASTER &&
              AudioAccess::CHANNEL_MUSIC == QVAudio::AudioManager::CHANNEL_MUSIC &&
              AudioAccess::CHANNEL_SFX == QVAudio::AudioManager::CHANNEL_SFX);

AudioAccess::AudioAccess(std::shared_ptr<QVAudio::AudioManager> audioManager)
{
    detail::StoreIfEmpty(m_audioManager, audioManager);
}

void AudioAccess::PlaySFX(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                          std::function<void()> callback, std::int32_t channel, float pitch)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        // The channel moves from sixth place to second here. PlaySFX(clip) with its defaults
        // becomes Play(clip, 2, 0, true, false, {}, 1.0f).
        manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayMusic(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                            std::function<void()> callback, std::int32_t channel, float pitch)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, std::int32_t channel,
                                 float pitch)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        // Volume and channel swap places on the way. Both are numbers that convert implicitly, so
        // a mix-up could compile unnoticed.
        manager->PlayOneShot(clip, channel, volume, pitch);
    }
}

void AudioAccess::SetChannelVolume(std::int32_t channel, float volume)
{
    SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioAccess::SetChannelVolumeInTime(std::int32_t channel, float volume, float timeSeconds)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        manager->SetChannelVolumeInTime(channel, volume, timeSeconds);
    }
}

void AudioAccess::Stop(std::int32_t channel)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        manager->Stop(channel);
    }
}

bool AudioAccess::SFXEnabled() const
{
    const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock();
    // False can mean switched off or no manager, so false after SetSFXEnabled(true) is possible.
    return manager != nullptr && manager->SFXEnabled();
}

void AudioAccess::SetSFXEnabled(bool enabled)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        manager->SetSFXEnabled(enabled);
    }
}

bool AudioAccess::MusicEnabled() const
{
    const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock();
    return manager != nullptr && manager->MusicEnabled();
}

void AudioAccess::SetMusicEnabled(bool enabled)
{
    if (const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock())
    {
        manager->SetMusicEnabled(enabled);
    }
}

std::shared_ptr<QVAudio::AudioSoundList> AudioAccess::AudioSoundList() const
{
    const std::shared_ptr<QVAudio::AudioManager> manager = m_audioManager.lock();
    return manager != nullptr ? manager->AudioSoundList() : nullptr;
}

}
