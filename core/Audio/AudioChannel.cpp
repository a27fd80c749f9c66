/*
 * Drives one engine audio source: starts clips, reports their end through a timed routine, and
 * pauses or resumes with an optional fade. `Init` has to come first, because plays are dropped
 * until it has made the source. Two kinds of routine work beside each other. The completion wait
 * is tied to its play by a token, and the fade is held in `m_pauseFn` so that a new pause or
 * unpause replaces it.
 */
#include "core/Audio/AudioChannel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace QVAudio
{

namespace
{

// Volumes closer than this to a fade's target count as there.
constexpr float VOLUME_TOLERANCE = 1e-5f;

// Also keeps `Fade` from dividing by zero, since only times of at least INSTANT_SECONDS get that
// far.
bool IsInstant(float seconds)
{
    return seconds < AudioChannel::INSTANT_SECONDS;
}

}

void AudioChannel::Init(std::shared_ptr<Platform::AudioMixerGroup> mixerGroup)
{
    m_audioMixerGroup = std::move(mixerGroup);
    // A repeated call keeps the existing source and only routes it to the new group.
    if (!m_audioSource)
    {
        m_audioSource = Owner().AddComponent<Platform::AudioSource>();
    }
    if (Platform::AudioSource* source = m_audioSource.Get())
    {
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(m_audioMixerGroup);
    }
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch)
{
    Platform::AudioSource* source = m_audioSource.Get();
    if (source == nullptr || clip.audioClip == nullptr || (source->IsPlaying() && !force))
    {
        return;
    }
    source->SetClip(clip.audioClip);
    source->SetPitch(pitch);
    // With play 1 replaced by a forced play 2, the wait of play 1 wakes, finds token 2 and leaves
    // the new callback alone.
    const std::uint64_t token = ++m_nextPlayToken;
    m_callback = std::move(callback);
    m_callbackToken = token;
    source->SetVolume(m_baseVolume * clip.volume);
    source->SetLoop(looping);
    // The wait covers the start delay too, so that the callback never runs before the clip has
    // been heard to its end.
    const double delaySeconds = static_cast<double>(delay) / Platform::AudioSource::DELAY_SAMPLE_RATE;
    // A 2 s clip delayed by 22050 samples waits 2 + 22050 / 44100 = 2.5 s.
    StartRoutine(WaitForCompletion(token, clip.audioClip->LengthSeconds() + delaySeconds));
    source->Play(delay);
}

Platform::Routine AudioChannel::WaitForCompletion(std::uint64_t token, double seconds)
{
    co_await Platform::WaitSeconds{seconds};
    if (m_callbackToken != token)
    {
        co_return;
    }
    // Moved out before the call, so that a callback which starts another play here can store its
    // own without destroying the one that is running.
    if (std::function<void()> callback = std::exchange(m_callback, {}))
    {
        callback();
    }
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch)
{
    Platform::AudioSource* source = m_audioSource.Get();
    if (source == nullptr || clip.audioClip == nullptr)
    {
        return;
    }
    source->PlayOneShot(clip.audioClip, clip.volume * volume);
    source->SetPitch(pitch);
}

void AudioChannel::Stop()
{
    if (Platform::AudioSource* source = m_audioSource.Get())
    {
        source->Stop();
    }
}

void AudioChannel::SetLooping(bool looping)
{
    if (Platform::AudioSource* source = m_audioSource.Get())
    {
        source->SetLoop(looping);
    }
}

void AudioChannel::RememberPlayingVolume()
{
    // Only the first pause records. If a fade from 0.8 has reached 0.4 when a second pause
    // arrives, 0.8 stays remembered.
    if (!m_volumeBeforePause.has_value())
    {
        if (Platform::AudioSource* source = m_audioSource.Get())
        {
            m_volumeBeforePause = source->Volume();
        }
    }
}

void AudioChannel::Pause(float time)
{
    m_channelPaused = true;
    RememberPlayingVolume();
    StopFade();
    if (IsInstant(time))
    {
        if (Platform::AudioSource* source = m_audioSource.Get())
        {
            source->Pause();
        }
        return;
    }
    m_pauseFn = StartRoutine(Fade(0.0f, time));
}

void AudioChannel::Unpause(float time)
{
    m_channelPaused = false;
    StopFade();
    // Emptied on both paths, so that the next pause records a fresh volume; only the instant path
    // uses the old one.
    const std::optional<float> playingVolume = std::exchange(m_volumeBeforePause, std::nullopt);
    if (IsInstant(time))
    {
        if (Platform::AudioSource* source = m_audioSource.Get())
        {
            // A pause that faded left the source at 0; resuming there would play unheard.
            if (playingVolume.has_value())
            {
                source->SetVolume(*playingVolume);
            }
            source->UnPause();
        }
        return;
    }
    m_pauseFn = StartRoutine(Fade(m_baseVolume, time));
}

void AudioChannel::StopFade()
{
    // Without this, an earlier fade would go on pulling the volume towards its own target against
    // the new one.
    if (!m_pauseFn.IsEmpty())
    {
        StopRoutine(m_pauseFn);
        m_pauseFn = {};
    }
}

Platform::Routine AudioChannel::Fade(float target, float time)
{
    Platform::AudioSource* source = m_audioSource.Get();
    if (source == nullptr)
    {
        co_return;
    }
    const float start = source->Volume();
    // An instant pause leaves the volume up, so a paused source is resumed whatever its volume.
    if (target > 0.0f && (start <= 0.0f || source->IsPaused()))
    {
        source->UnPause();
    }
    // The rate is fixed at the start: from 0.8 to 0 over 2 s it is 0.4 per second, or 0.008 in a
    // frame of 0.02 s.
    const float step = std::abs(target - start) / time;
    while (true)
    {
        // Tested before the first wait, so a fade that is already at its target ends without using
        // a frame.
        if (std::abs(source->Volume() - target) <= VOLUME_TOLERANCE)
        {
            source->SetVolume(target);
            if (target <= 0.0f)
            {
                source->Pause();
            }
            co_return;
        }
        co_await Platform::WaitNextFrame{};
        // The source may be destroyed during the wait, so the handle is read again each frame.
        source = m_audioSource.Get();
        if (source == nullptr)
        {
            co_return;
        }
        const float volume = source->Volume();
        const float delta = step * Platform::Time::DeltaTime();
        // Clamped to the target, so that a long frame cannot overshoot it and make the volume
        // swing back and forth.
        source->SetVolume(volume < target ? std::min(volume + delta, target) : std::max(volume - delta, target));
    }
}

}
