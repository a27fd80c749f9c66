#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/Audio/AudioClipReference.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QVAudio
{

// One numbered channel of the audio manager: an engine audio source on an object of its own that
// outputs to one group of the game's mixer. Volumes are linear (0 to 1); times are seconds of
// scaled time (the game's pause holds completion waits and fades, while the sound itself plays on).
//
// Completion: every accepted `Play` carries a token of its own; its callback runs once, one clip
// length (plus the start delay) after that play, and only while no later play has taken the
// channel; a replaced callback never runs. A looping clip reports after its first pass. Stopping
// the channel does not cancel the callback.
//
// Main thread only; routines belong to this component and end with it.
class AudioChannel : public QVCore::Utils::BaseBehaviour
{
public:
    // A pause or unpause time below this (negative ones included) means "at once".
    static constexpr float INSTANT_SECONDS = 1e-5f;

    // Adds the channel's source to this object, sending its output to `mixerGroup`.
    void Init(std::shared_ptr<Platform::AudioMixerGroup> mixerGroup);

    // Plays `clip` from the start after `delay` samples at 44100 Hz, at the base volume times the
    // clip's volume. Nothing happens (and `callback` is dropped uncalled) for a reference without a
    // clip, or while the source is playing and `force` is false.
    void Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    // Plays the clip once beside whatever plays, at the clip's volume times `volume`, then sets the
    // source's pitch. Nothing for a reference without a clip.
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    void SetLooping(bool looping);

    // The base volume, applied at the next `Play`.
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }

    bool GetChannelPaused() const { return m_channelPaused; }
    // Pauses at once (time below INSTANT_SECONDS) or fades the volume to 0 over `time` seconds and
    // then pauses. The volume the clip was playing at is remembered for an instant unpause.
    void Pause(float time);
    // Resumes at once at the remembered volume (time below INSTANT_SECONDS), or resumes and fades
    // the volume to the base volume over `time` seconds.
    void Unpause(float time);

    Platform::Ref<Platform::AudioSource> GetAudioSource() const { return m_audioSource; }
    const std::shared_ptr<Platform::AudioMixerGroup>& GetAudioMixerGroup() const { return m_audioMixerGroup; }

private:
    Platform::Routine WaitForCompletion(std::uint64_t token, double seconds);
    Platform::Routine Fade(float target, float time);
    void StopFade();
    void RememberPlayingVolume();

    float m_baseVolume = 1.0f;
    Platform::Ref<Platform::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    std::uint64_t m_callbackToken = 0;
    std::uint64_t m_nextPlayToken = 0;
    std::shared_ptr<Platform::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    Platform::RoutineHandle m_pauseFn;
    // The source's volume when the current pause began; empty while not paused.
    std::optional<float> m_volumeBeforePause;
};

}
