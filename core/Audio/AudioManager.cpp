/*
 * Routes clips to one channel per mixer group and turns the player's sound switches and the advert
 * mute into a single mixer snapshot. `Initialise` resolves the delegate, builds the channels,
 * reads the switches and applies the result. Later changes of a switch or an advert's end go
 * through `UpdateChannels`. Silencing acts on the mixer alone: the channels are not stopped, so
 * their clips run on unheard. `m_channels` and `m_volumeFns` grow together and share the channel
 * number as index.
 */
#include "core/Audio/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/common.hpp>

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Zazoruze.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace QVAudio
{

namespace
{

using QVCore::SaveData::BucketAudio;

// Without the core service the switch counts as on, so the core services have to be registered
// before `Initialise` for a saved "off" to take effect.
bool ReadSwitch(std::string_view key)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    return core != nullptr ? core->GetBool(key, true) : true;
}

void SendToggledEvent(const std::string& systemInteractWith, bool value)
{
    using QVAnalytics::Analytics::PlayerInteractionSchema;
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->AddEvent(
            std::make_shared<PlayerInteractionSchema>(systemInteractWith,
                                                      PlayerInteractionSchema::InteractionAction::TOGGLED,
                                                      value ? 1 : 0));
    }
}
}

std::string AudioManager::ChannelObjectName(const std::string& groupName, std::size_t index)
{
    return groupName + " Channel (" + std::to_string(index) + ")";
}

void AudioManager::Initialise(IDelegate* delegate)
{
    // The advert layer subscribes the three advert handlers to its events when it is built.
    m_delegate = dynamic_cast<Platform::Component*>(delegate);
    const IDelegate* live = Delegate();
    if (live == nullptr)
    {
        return;
    }
    CreateChannels(*live);
    m_musicEnabled = ReadSwitch(BucketAudio::MUSIC_ENABLED);
    m_sfxEnabled = ReadSwitch(BucketAudio::SFX_ENABLED);
    // Comes after both reads, since it picks the snapshot from the two switches.
    UpdateChannels();
}

// Resolved anew on each call and cast back to the interface, so callers have to test for null
// every time.
const AudioManager::IDelegate* AudioManager::Delegate() const
{
    return dynamic_cast<const IDelegate*>(m_delegate.Get());
}

void AudioManager::CreateChannels(const IDelegate& delegate)
{
    const std::shared_ptr<Platform::AudioMixer> mixer = delegate.GetAudioMixer();
    if (mixer == nullptr)
    {
        return;
    }
    const std::vector<std::shared_ptr<Platform::AudioMixerGroup>> groups = mixer->FindMatchingGroups("");
    // The position in the group list becomes the channel number, so CHANNEL_MUSIC and CHANNEL_SFX
    // hold only while the mixer lists its groups in that order.
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        Platform::SceneObject* object = Platform::SceneObject::Create(ChannelObjectName(groups[i]->Name(), i));
        Platform::KeepAcrossLoads(object);
        AudioChannel* channel = object->AddComponent<AudioChannel>();
        if (channel != nullptr)
        {
            channel->Init(groups[i]);
        }
        // Added even when the component is null; skipping it would shift the number of every later
        // channel.
        m_channels.emplace_back(channel);
        m_volumeFns.emplace_back();
    }
}

void AudioManager::UpdateChannels()
{
    const IDelegate* delegate = Delegate();
    if (delegate == nullptr)
    {
        return;
    }
    std::shared_ptr<Platform::AudioMixerSnapshot> snapshot;
    // The advert mute is tested first, so that a switch turned on during an advert is stored but
    // not heard until the advert ends.
    if (m_mutedForAds || (!m_musicEnabled && !m_sfxEnabled))
    {
        snapshot = delegate->GetNoneSnapshot();
    }
    else if (m_musicEnabled && m_sfxEnabled)
    {
        snapshot = delegate->GetAllSnapshot();
    }
    else if (m_musicEnabled)
    {
        snapshot = delegate->GetMusicSnapshot();
    }
    else
    {
        snapshot = delegate->GetSFXSnapshot();
    }
    // A missing snapshot leaves the mixer as it was.
    if (snapshot != nullptr)
    {
        snapshot->TransitionTo(0.0f);
    }
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    // Stored before `UpdateChannels` and `SaveSwitches`, which both read the member. Setting the
    // value it already has still saves and reports it.
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveSwitches();
    SendToggledEvent("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled)
{
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveSwitches();
    SendToggledEvent("Audio SFX", enabled);
}

void AudioManager::SaveSwitches() const
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
    }
}

std::shared_ptr<QVAudio::AudioSoundList> AudioManager::AudioSoundList() const
{
    const IDelegate* delegate = Delegate();
    return delegate != nullptr ? delegate->GetAudioSoundList() : nullptr;
}

void AudioManager::MuteForAds()
{
    // Set even when there is no snapshot to apply; it holds `UpdateChannels` to None until an
    // advert handler clears it.
    m_mutedForAds = true;
    if (const IDelegate* delegate = Delegate())
    {
        if (const std::shared_ptr<Platform::AudioMixerSnapshot> none = delegate->GetNoneSnapshot())
        {
            none->TransitionTo(0.0f);
        }
    }
}

void AudioManager::HandleAdStartedShow()
{
    MuteForAds();
}

void AudioManager::HandleAdShown(const std::string& location)
{
    // Cleared first, or `UpdateChannels` would choose None again. The mute is a flag and not a
    // count, so one end undoes any number of starts.
    m_mutedForAds = false;
    UpdateChannels();
}

void AudioManager::HandleAdFailedShow()
{
    m_mutedForAds = false;
    UpdateChannels();
}

// Null has two meanings: a number out of range, or a channel whose object is gone. `Play` and
// `PlayOneShot` test the range themselves because only the first case falls back to playing at a
// point.
AudioChannel* AudioManager::ChannelAt(std::int32_t channel) const
{
    if (channel < 0 || channel >= ChannelCount())
    {
        return nullptr;
    }
    return m_channels[static_cast<std::size_t>(channel)].Get();
}

void AudioManager::Play(const AudioClipReference& clipRef, std::int32_t channel, std::uint64_t delay, bool force,
                        bool looping, std::function<void()> callback, float pitch)
{
    if (channel < 0 || channel >= ChannelCount())
    {
        PlayClipAtPoint(clipRef, glm::vec3(0.0f));
        return;
    }
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->Play(clipRef, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, std::int32_t channel, float volume, float pitch)
{
    if (channel < 0 || channel >= ChannelCount())
    {
        PlayClipAtPoint(clip, glm::vec3(0.0f));
        return;
    }
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->PlayOneShot(clip, volume, pitch);
    }
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, const glm::vec3& position)
{
    if (clip.audioClip != nullptr)
    {
        Platform::AudioSource::PlayClipAtPoint(clip.audioClip, position);
    }
}

void AudioManager::Stop(std::int32_t channel)
{
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->Stop();
    }
}

void AudioManager::SetLooping(std::int32_t channel, bool looping)
{
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->SetLooping(looping);
    }
}

Platform::Ref<AudioChannel> AudioManager::GetChannel(std::int32_t channel) const
{
    return ChannelAt(channel);
}

Platform::Ref<Platform::AudioSource> AudioManager::GetAudioSourceForChannel(std::int32_t channel) const
{
    AudioChannel* target = ChannelAt(channel);
    return target != nullptr ? target->GetAudioSource() : Platform::Ref<Platform::AudioSource>();
}

// Moves the source's own volume and leaves the channel's base volume alone, so the next accepted
// `Play` on the channel sets it back to base times clip volume.
void AudioManager::SetChannelVolumeInTime(std::int32_t channel, float volume, float time)
{
    AudioChannel* target = ChannelAt(channel);
    Platform::AudioSource* source = target != nullptr ? target->GetAudioSource().Get() : nullptr;
    if (source == nullptr)
    {
        return;
    }
    Platform::RoutineHandle& running = m_volumeFns[static_cast<std::size_t>(channel)];
    // Stopped on both paths, so that a volume set at once is not overwritten by an older move in
    // the next frame.
    running.Stop();
    running = {};
    // The manager is no component and has no routines of its own, so a helper runs the move.
    // Without the helper the volume jumps to its target.
    QVCore::Utils::CoroutineHelper* host = time > 0.0f ? QVCore::Utils::CoroutineHelper::Instance() : nullptr;
    if (host == nullptr)
    {
        source->SetVolume(volume);
        return;
    }
    running = host->Run(MoveVolume(source, volume, time));
}

Platform::Routine AudioManager::MoveVolume(Platform::Ref<Platform::AudioSource> source, float target, float time)
{
    const float start = source->Volume();
    float timer = 0.0f;
    while (timer < time)
    {
        co_await Platform::WaitNextFrame{};
        // The source can be destroyed while the routine waits.
        if (!source)
        {
            co_return;
        }
        timer += Platform::Time::DeltaTime();
        // From 0.2 to 0.8 over 2 s, a timer of 0.5 gives 0.2 + 0.6 * 0.25 = 0.35. The cap keeps a
        // late last frame from going past the target.
        source->SetVolume(glm::mix(start, target, std::min(timer / time, 1.0f)));
    }
    source->SetVolume(target);
}

void AudioManager::PauseChannel(std::int32_t channel, float time)
{
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->Pause(time);
    }
}

void AudioManager::UnpauseChannel(std::int32_t channel, float time)
{
    if (AudioChannel* target = ChannelAt(channel))
    {
        target->Unpause(time);
    }
}

}
