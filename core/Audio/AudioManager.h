#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Audio/AudioChannel.h"
#include "core/Audio/AudioClipReference.h"
#include "core/Audio/AudioSoundList.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QVAudio
{

// The framework's audio service: clips play on numbered channels, one per group of the game's
// mixer in the mixer's group order (channel 0 is the master group), and the player's two switches
// choose one of four mixer snapshots (All, Music, SFX, None). The switches are saved in the "Audio"
// bucket through `Zazoruze.Core` and read back at `Initialise`.
//
// While an advert shows, the None snapshot silences everything, whatever the switches; when the
// advert has shown or failed, the switches' snapshot returns. The advert layer calls
// `HandleAdStartedShow`, `HandleAdShown` and `HandleAdFailedShow` from its advert events.
//
// Volumes are linear (0 to 1), times seconds of scaled time, delays counts of samples at 44100 Hz.
// A channel outside 0 to count-1 (`CHANNEL_ONESHOT` among them) plays the clip once at the world
// origin, without a callback. Absent clips are ignored everywhere.
//
// A plain object owned by the start-up component; it lives for the whole run, and so do its
// channel objects (kept across scene loads). Main thread only.
class AudioManager
{
public:
    static constexpr std::int32_t CHANNEL_ONESHOT = -1;
    static constexpr std::int32_t CHANNEL_MASTER = 0;
    static constexpr std::int32_t CHANNEL_MUSIC = 1;
    static constexpr std::int32_t CHANNEL_SFX = 2;

    // What the scene supplies. Implemented by a scene component (`Interface::AudioInterface`); the
    // manager holds it by a checked handle, so a destroyed delegate reads as none. Every getter
    // may return null.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<Platform::AudioMixer> GetAudioMixer() const = 0;
        virtual std::shared_ptr<Platform::AudioMixerSnapshot> GetAllSnapshot() const = 0;
        virtual std::shared_ptr<Platform::AudioMixerSnapshot> GetNoneSnapshot() const = 0;
        virtual std::shared_ptr<Platform::AudioMixerSnapshot> GetMusicSnapshot() const = 0;
        virtual std::shared_ptr<Platform::AudioMixerSnapshot> GetSFXSnapshot() const = 0;
        virtual std::shared_ptr<QVAudio::AudioSoundList> GetAudioSoundList() const = 0;
    };

    // "{group} Channel ({index})": the name of each channel's object.
    static std::string ChannelObjectName(const std::string& groupName, std::size_t index);

    // With a delegate that is a live component: makes one channel per mixer group, reads the saved
    // switches (default on) and applies their snapshot. Without one: no channels, the switches stay
    // on and nothing is read. Call once.
    void Initialise(IDelegate* delegate);

    void Play(const AudioClipReference& clipRef, std::int32_t channel, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, std::int32_t channel, float volume, float pitch);
    // Plays the clip once from a temporary object at `position`; nothing for an absent clip.
    void PlayClipAtPoint(const AudioClipReference& clip, const glm::vec3& position);

    // Each ignores a channel out of range; the getters then return an empty handle.
    void Stop(std::int32_t channel);
    void SetLooping(std::int32_t channel, bool looping);
    Platform::Ref<AudioChannel> GetChannel(std::int32_t channel) const;
    Platform::Ref<Platform::AudioSource> GetAudioSourceForChannel(std::int32_t channel) const;
    std::int32_t ChannelCount() const { return static_cast<std::int32_t>(m_channels.size()); }

    // Sets the channel source's volume at once (time 0 or less) or moves it there linearly over
    // `time` seconds; a later call for the same channel replaces a move under way.
    void SetChannelVolumeInTime(std::int32_t channel, float volume, float time);
    void PauseChannel(std::int32_t channel, float time);
    void UnpauseChannel(std::int32_t channel, float time);

    bool MusicEnabled() const { return m_musicEnabled; }
    bool SFXEnabled() const { return m_sfxEnabled; }
    // Store the switch, apply the snapshot and save both switches.
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    // The delegate's shared clips, or null.
    std::shared_ptr<QVAudio::AudioSoundList> AudioSoundList() const;

    // Silences everything through the None snapshot until an advert ends.
    void MuteForAds();
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& location);
    void HandleAdFailedShow();
    bool IsMutedForAds() const { return m_mutedForAds; }

private:
    const IDelegate* Delegate() const;
    void CreateChannels(const IDelegate& delegate);
    // Transitions the mixer, in 0 s, to the switches' snapshot (None while muted for an advert).
    void UpdateChannels();
    void SaveSwitches() const;
    AudioChannel* ChannelAt(std::int32_t channel) const;
    static Platform::Routine MoveVolume(Platform::Ref<Platform::AudioSource> source, float target, float time);

    Platform::Ref<Platform::Component> m_delegate;
    std::vector<Platform::Ref<AudioChannel>> m_channels;
    // One running volume move per channel (empty when none ran yet).
    std::vector<Platform::RoutineHandle> m_volumeFns;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    bool m_mutedForAds = false;
};

}
