/*
 * Keeps a list of decibel values by group address and hands transitions to the owning mixer, which
 * reads the values back through Volume.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioMixer.h"

namespace Platform {

AudioMixerSnapshot::AudioMixerSnapshot(PrivateTag, std::string name, std::weak_ptr<AudioMixer> mixer)
    : m_name(std::move(name)), m_mixer(std::move(mixer))
{
}

void AudioMixerSnapshot::SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float decibels)
{
    const std::shared_ptr<AudioMixer> mixer = Mixer();
    if (group == nullptr || mixer == nullptr || !mixer->Owns(*group)) {
        return;
    }
    const float clamped = std::clamp(decibels, AudioMixer::MIN_VOLUME_DB, AudioMixer::MAX_VOLUME_DB);
    for (auto& [owner, volume] : m_volumes) {
        if (owner == group.get()) {
            // Overwriting in place keeps one entry per group. A running transition toward this
            // snapshot reads the value again each frame, so the change moves its end point.
            volume = clamped;
            return;
        }
    }
    m_volumes.emplace_back(group.get(), clamped);
}

float AudioMixerSnapshot::Volume(const AudioMixerGroup& group) const
{
    for (const auto& [owner, volume] : m_volumes) {
        if (owner == &group) {
            return volume;
        }
    }
    // Reached for a group added after the snapshot was made; a transition therefore brings it to
    // unchanged volume.
    return 0.0f;
}

void AudioMixerSnapshot::TransitionTo(float timeToReachSeconds)
{
    if (const std::shared_ptr<AudioMixer> mixer = Mixer()) {
        mixer->StartTransition(*this, timeToReachSeconds);
    }
}

}
