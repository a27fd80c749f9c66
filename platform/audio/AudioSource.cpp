/*
 * Tracks the playback of one main clip and any number of overlapping one-shots as positions in
 * seconds. The main clip is stopped, delayed or playing: Start puts it in motion, Advance steps it
 * once a frame, AdvanceMain decides between looping and ending, and AppendVoices lists what is
 * heard. Pause, pitch, mute and volume apply to the main clip and the one-shots alike. Changes are
 * passed to the output device through Report. Enabling registers the source with the audio
 * service, and disabling stops it before removing it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again must not interrupt it.
    if (clip == m_clip) {
        return;
    }
    // Reported before m_clip is replaced, because the report names the old clip. A delayed clip is
    // left out, as its start was never reported. One-shots play on.
    if (m_state == VoiceState::Playing && m_clip != nullptr) {
        Report(AudioVoiceEvent::Stopped, *m_clip, false);
    }
    m_state = VoiceState::Stopped;
    m_position = 0.0;
    m_positionSet = false;
    m_delayRemaining = 0.0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    // std::clamp would pass NaN through and spoil every later gain, so the old volume is kept.
    if (!std::isnan(volume)) {
        m_volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::SetPitch(float pitch)
{
    if (!std::isnan(pitch)) {
        m_pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    }
}

void AudioSource::Play()
{
    Start(0.0);
}

void AudioSource::Play(uint64_t delaySamples)
{
    // The delay is counted at a fixed rate, whatever the frequency of the clip.
    Start(static_cast<double>(delaySamples) / DELAY_SAMPLE_RATE);
}

void AudioSource::PlayDelayed(float delaySeconds)
{
    Start(std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0);
}

void AudioSource::Start(double delaySeconds)
{
    if (m_clip == nullptr) {
        return;
    }
    m_paused = false;
    // A position chosen with SetTime while stopped is used for one start only. Otherwise the clip
    // begins at its start or, with a negative pitch, at its end, since it runs backwards.
    if (!m_positionSet) {
        m_position = m_pitch < 0.0f ? m_clip->LengthSeconds() : 0.0;
    }
    m_positionSet = false;
    // The position is settled by now; Advance counts the delay down and reports the start when it
    // runs out.
    if (delaySeconds > 0.0) {
        m_state = VoiceState::Delayed;
        m_delayRemaining = delaySeconds;
        return;
    }
    m_state = VoiceState::Playing;
    m_delayRemaining = 0.0;
    Report(AudioVoiceEvent::Started, *m_clip, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (clip == nullptr) {
        return;
    }
    const float scale = std::isnan(volumeScale) ? 1.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    // The clip is copied and not moved, because the report below still uses it.
    m_oneShots.push_back(OneShot{.clip = clip, .volumeScale = scale});
    Report(AudioVoiceEvent::Started, *clip, true);
}

void AudioSource::Pause()
{
    // With nothing to hold the flag stays clear, so a one-shot played later is not silently held.
    if (m_paused || (m_state == VoiceState::Stopped && m_oneShots.empty())) {
        return;
    }
    m_paused = true;
    // One report stands for the whole source: it names the main clip unless that is stopped, and
    // otherwise the oldest one-shot.
    const AudioClip* clip = m_state != VoiceState::Stopped ? m_clip.get() : m_oneShots.front().clip.get();
    if (clip != nullptr) {
        Report(AudioVoiceEvent::Paused, *clip, m_state == VoiceState::Stopped);
    }
}

void AudioSource::UnPause()
{
    if (!m_paused) {
        return;
    }
    m_paused = false;
    // The one-shots can be empty here: SetClip may have stopped the main clip during the pause,
    // leaving nothing to report.
    const AudioClip* clip = m_state != VoiceState::Stopped ? m_clip.get()
                            : m_oneShots.empty()          ? nullptr
                                                          : m_oneShots.front().clip.get();
    if (clip != nullptr) {
        Report(AudioVoiceEvent::Resumed, *clip, m_state == VoiceState::Stopped);
    }
}

void AudioSource::Stop()
{
    if (m_state == VoiceState::Playing && m_clip != nullptr) {
        Report(AudioVoiceEvent::Stopped, *m_clip, false);
    }
    for (const OneShot& oneShot : m_oneShots) {
        Report(AudioVoiceEvent::Stopped, *oneShot.clip, true);
    }
    m_oneShots.clear();
    m_state = VoiceState::Stopped;
    m_paused = false;
    m_position = 0.0;
    m_positionSet = false;
    m_delayRemaining = 0.0;
}

void AudioSource::SetTime(float seconds)
{
    if (m_clip == nullptr || std::isnan(seconds)) {
        return;
    }
    m_position = std::clamp(static_cast<double>(seconds), 0.0, m_clip->LengthSeconds());
    // Only a stopped source needs the flag, to keep Start from resetting the position. A playing
    // or delayed clip simply goes on from the new one.
    m_positionSet = m_state == VoiceState::Stopped;
}

int64_t AudioSource::TimeSamples() const
{
    // Rounded to the nearest sample: 1.5 s at 44100 Hz is 66150.
    return m_clip != nullptr ? static_cast<int64_t>(std::llround(m_position * m_clip->Frequency())) : 0;
}

void AudioSource::SetTimeSamples(int64_t samples)
{
    if (m_clip != nullptr) {
        SetTime(static_cast<float>(static_cast<double>(samples) / m_clip->Frequency()));
    }
}

float AudioSource::Gain(float listenerVolume) const
{
    if (m_mute) {
        return 0.0f;
    }
    const float group = m_outputGroup != nullptr ? m_outputGroup->LinearGain() : 1.0f;
    // For example, volume 0.5, a group at -20 dB (0.1) and listener volume 0.8 give 0.04.
    return m_volume * group * (m_ignoreListenerVolume ? 1.0f : listenerVolume);
}

float AudioSource::OutputGain() const
{
    // Existing() is used so that merely reading the gain does not create the service.
    const AudioService* service = AudioService::Existing();
    return Gain(service != nullptr ? service->ListenerVolume() : 1.0f);
}

void AudioSource::Advance(double seconds, bool listenerPaused)
{
    // Returning here also holds the delay countdown and the one-shots.
    if (m_paused || (listenerPaused && !m_ignoreListenerPause)) {
        return;
    }
    if (m_state == VoiceState::Delayed) {
        m_delayRemaining -= seconds;
        if (m_delayRemaining <= 0.0) {
            // The part of the frame left after the delay goes to the clip: with 0.010 s remaining
            // and a 0.016 s frame, it is advanced by 0.006 s. The start is reported first, so that
            // a very short clip cannot finish before it has started.
            const double late = -m_delayRemaining;
            m_delayRemaining = 0.0;
            m_state = VoiceState::Playing;
            Report(AudioVoiceEvent::Started, *m_clip, false);
            AdvanceMain(late);
        }
    } else if (m_state == VoiceState::Playing) {
        AdvanceMain(seconds);
    }

    // One-shots run forward even when the pitch is negative, and stand still at pitch 0.
    const double rate = std::abs(static_cast<double>(m_pitch));
    for (auto it = m_oneShots.begin(); it != m_oneShots.end();) {
        it->position += seconds * rate;
        if (it->position >= it->clip->LengthSeconds()) {
            Report(AudioVoiceEvent::Finished, *it->clip, true);
            it = m_oneShots.erase(it);
        } else {
            ++it;
        }
    }

    // Tested last, once both the main clip and the one-shots have moved. The flag is cleared so
    // that destruction is requested once, and nothing of this source is touched afterwards.
    if (m_destroyWhenSilent && m_state == VoiceState::Stopped && m_oneShots.empty()) {
        m_destroyWhenSilent = false;
        Destroy(&Owner());
    }
}

void AudioSource::AdvanceMain(double seconds)
{
    const double length = m_clip->LengthSeconds();
    m_position += seconds * static_cast<double>(m_pitch);
    // A clip without length is over at once, whatever the pitch. At pitch 0 a clip with length
    // never ends.
    const bool over = length <= 0.0 || (m_pitch > 0.0f && m_position >= length) || (m_pitch < 0.0f && m_position <= 0.0);
    if (!over) {
        return;
    }
    if (m_loop && length > 0.0) {
        // The remainder handles a frame that spans several rounds: position 5 in a 2 s clip
        // becomes 1. std::fmod keeps the sign, so -0.5 when playing backwards stays -0.5 and is
        // lifted to 1.5.
        m_position = std::fmod(m_position, length);
        if (m_position < 0.0) {
            m_position += length;
        }
        Report(AudioVoiceEvent::Looped, *m_clip, false);
        return;
    }
    m_state = VoiceState::Stopped;
    m_position = 0.0;
    Report(AudioVoiceEvent::Finished, *m_clip, false);
}

void AudioSource::AppendVoices(std::vector<AudioMixVoice>& voices, float listenerVolume, bool listenerPaused) const
{
    // The same condition as in Advance, so a held source drops out of the mix while it keeps its
    // position.
    if (m_paused || (listenerPaused && !m_ignoreListenerPause)) {
        return;
    }
    const float gain = Gain(listenerVolume);
    // A clip that ended in this frame is already stopped and is not listed; a delayed one is not
    // heard yet.
    if (m_state == VoiceState::Playing) {
        voices.push_back(AudioMixVoice{.source = Id(),
                                       .sourceName = Owner().Name(),
                                       .clipName = m_clip->Name(),
                                       .positionSeconds = m_position,
                                       .gain = gain,
                                       .pitch = m_pitch});
    }
    for (const OneShot& oneShot : m_oneShots) {
        voices.push_back(AudioMixVoice{.source = Id(),
                                       .sourceName = Owner().Name(),
                                       .clipName = oneShot.clip->Name(),
                                       .oneShot = true,
                                       .positionSeconds = oneShot.position,
                                       .gain = gain * oneShot.volumeScale,
                                       .pitch = m_pitch});
    }
}

void AudioSource::Report(AudioVoiceEvent event, const AudioClip& clip, bool oneShot) const
{
    // Without a service there is no device to tell, and a report must not create one.
    AudioService* service = AudioService::Existing();
    if (service == nullptr) {
        return;
    }
    service->Device().Report(AudioVoiceReport{.event = event,
                                              .source = Id(),
                                              .sourceName = Owner().Name(),
                                              .clipName = clip.Name(),
                                              .oneShot = oneShot,
                                              .realtimeSeconds = service->App().RealtimeSinceStartSeconds()});
}

Ref<AudioSource> AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& position, float volume)
{
    if (clip == nullptr || Application::Current() == nullptr) {
        return {};
    }
    SceneObject* object = SceneObject::Create(CLIP_AT_POINT_OBJECT_NAME);
    object->GetTransform().SetPosition(position);
    AudioSource* source = object->AddComponent<AudioSource>();
    if (source == nullptr) {
        return {};
    }
    // The clip has to be set before Play, which does nothing without one.
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    // Makes Advance destroy the object once the clip has ended, so the returned handle must be
    // checked before each later use.
    source->m_destroyWhenSilent = true;
    source->Play();
    return Ref<AudioSource>(source);
}

void AudioSource::OnEnabled()
{
    if (AudioService* service = AudioService::Current()) {
        // Registering comes before Play because Current() creates the service if needed; Report
        // looks only for an existing one and would otherwise lose the start.
        service->Register(*this);
    }
    if (m_playOnAwake && m_clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisabled()
{
    // Stopping clears the position, the pause and the one-shots, so enabling the source again does
    // not resume them.
    Stop();
    if (AudioService* service = AudioService::Existing()) {
        service->Unregister(*this);
    }
}

}
