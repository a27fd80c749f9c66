#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Audio/AudioClipReference.h"

namespace QVAudio
{
class AudioManager;
class AudioSoundList;
}

namespace QVCore
{

// The hub's door to the audio service, held weakly; without it every call does nothing and the
// switches read false. Channels are those of the audio manager (`QVAudio::AudioManager`). Main
// thread only.
class AudioAccess
{
public:
    static constexpr std::int32_t CHANNEL_ONESHOT = -1;
    static constexpr std::int32_t CHANNEL_MASTER = 0;
    static constexpr std::int32_t CHANNEL_MUSIC = 1;
    static constexpr std::int32_t CHANNEL_SFX = 2;

    explicit AudioAccess(std::shared_ptr<QVAudio::AudioManager> audioManager);

    // Plays a clip on a channel after `delay` samples at 44100 Hz; `callback` runs once, when this
    // play has run its length, unless a later play took the channel first.
    void PlaySFX(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                 bool looping = false, std::function<void()> callback = {}, std::int32_t channel = CHANNEL_SFX,
                 float pitch = 1.0f);
    // The same play; only the default channel differs.
    void PlayMusic(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                   bool looping = false, std::function<void()> callback = {}, std::int32_t channel = CHANNEL_MUSIC,
                   float pitch = 1.0f);
    // Plays the clip once beside whatever plays, at the clip's volume times `volume`.
    void PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume = 1.0f,
                        std::int32_t channel = CHANNEL_SFX, float pitch = 1.0f);
    void SetChannelVolume(std::int32_t channel, float volume);
    // Moves the channel's volume to `volume` over `timeSeconds`.
    void SetChannelVolumeInTime(std::int32_t channel, float volume, float timeSeconds);
    void Stop(std::int32_t channel);

    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    // The scene's list of shared clips, or null.
    std::shared_ptr<QVAudio::AudioSoundList> AudioSoundList() const;

private:
    std::weak_ptr<QVAudio::AudioManager> m_audioManager;
};

}
