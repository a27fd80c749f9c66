#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioOutputDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {

// Plays a clip on its object: one main voice (the clip, with delay, looping, pause and a play
// position) and any number of one-shot voices beside it. Playback advances in unscaled time (the
// time scale does not slow sound) times the pitch, at the start of each frame, by the
// `AudioService`; so a clip started during a frame has played one frame's delta at the start of
// the next. Disabling the component stops it. Seconds throughout. Main thread only.
class AudioSource : public Component {
public:
    // The rate of the legacy sample-count delay of `Play(uint64_t)`.
    static constexpr int32_t DELAY_SAMPLE_RATE = 44100;
    static constexpr float MIN_PITCH = -3.0f;
    static constexpr float MAX_PITCH = 3.0f;
    static constexpr const char* CLIP_AT_POINT_OBJECT_NAME = "One shot audio";

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A different clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // 0 to 1; values outside are clamped.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    // MIN_PITCH to MAX_PITCH; a negative pitch plays backwards from the end.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // A muted source keeps playing, unheard.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    // Plays the clip each time the source becomes active and enabled.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool IgnoreListenerVolume() const { return m_ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore) { m_ignoreListenerVolume = ignore; }
    bool IgnoreListenerPause() const { return m_ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { m_ignoreListenerPause = ignore; }
    // Null plays straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return m_outputGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { m_outputGroup = std::move(group); }

    // (Re)starts the clip from the start (the end for a negative pitch), or from the time set
    // while it was stopped; nothing without a clip.
    void Play();
    // As Play, after `delaySamples` samples at DELAY_SAMPLE_RATE.
    void Play(uint64_t delaySamples);
    // As Play, after `delaySeconds` of unscaled time (negative taken as 0).
    void PlayDelayed(float delaySeconds);
    // Plays the clip once beside the main voice, at `volumeScale` (0 to 1) of the source volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Holds every voice where it is; UnPause carries on from there.
    void Pause();
    void UnPause();
    // Ends every voice; the play position goes back to 0.
    void Stop();

    // The main voice is playing or waiting out its delay, and the source is not paused.
    bool IsPlaying() const { return m_state != VoiceState::Stopped && !m_paused; }
    bool IsPaused() const { return m_paused; }
    int32_t OneShotCount() const { return static_cast<int32_t>(m_oneShots.size()); }

    // The main voice's position in its clip, in seconds and in samples of the clip.
    float Time() const { return static_cast<float>(m_position); }
    // Kept within the clip; while stopped, the next Play starts there.
    void SetTime(float seconds);
    int64_t TimeSamples() const;
    void SetTimeSamples(int64_t samples);

    // How loud the main voice is heard now (linear): volume, mute, the output group's gain and,
    // unless ignored, the listener volume.
    float OutputGain() const;

    // Plays a clip once from a new object at `position` (named CLIP_AT_POINT_OBJECT_NAME), which
    // is destroyed once the clip has played. Empty for a null clip or without an application.
    static Ref<AudioSource> PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& position,
                                            float volume = 1.0f);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AudioService;

    enum class VoiceState {
        Stopped,
        Delayed,
        Playing,
    };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
    };

    void Start(double delaySeconds);
    // The audio service's per-frame advance by the unscaled delta.
    void Advance(double seconds, bool listenerPaused);
    void AdvanceMain(double seconds);
    void AppendVoices(std::vector<AudioMixVoice>& voices, float listenerVolume, bool listenerPaused) const;
    float Gain(float listenerVolume) const;
    void Report(AudioVoiceEvent event, const AudioClip& clip, bool oneShot) const;

    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<AudioMixerGroup> m_outputGroup;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    bool m_ignoreListenerVolume = false;
    bool m_ignoreListenerPause = false;

    VoiceState m_state = VoiceState::Stopped;
    bool m_paused = false;
    bool m_positionSet = false;
    bool m_destroyWhenSilent = false;
    double m_delayRemaining = 0.0;
    double m_position = 0.0;
    std::vector<OneShot> m_oneShots;
};

}
