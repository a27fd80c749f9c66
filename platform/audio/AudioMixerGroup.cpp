/*
 * Works out a group's path and total gain by walking the weak parent links up to the master.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <utility>

#include "platform/audio/AudioMixer.h"

namespace Platform {

AudioMixerGroup::AudioMixerGroup(PrivateTag, std::string name, std::weak_ptr<AudioMixer> mixer,
                                 std::weak_ptr<AudioMixerGroup> parent)
    : m_name(std::move(name)), m_mixer(std::move(mixer)), m_parent(std::move(parent))
{
}

std::string AudioMixerGroup::Path() const
{
    std::string path = m_name;
    for (std::shared_ptr<AudioMixerGroup> group = Parent(); group != nullptr; group = group->Parent()) {
        path = group->m_name + "/" + path;
    }
    return path;
}

float AudioMixerGroup::LinearGain() const
{
    // Every level contributes its volume in force, overrides included. A group at -20 dB under a
    // parent at -20 dB gives 0.1 * 0.1 = 0.01, and one silent level silences everything below it.
    float gain = AudioMixer::DecibelsToLinear(VolumeDb());
    for (std::shared_ptr<AudioMixerGroup> group = Parent(); group != nullptr; group = group->Parent()) {
        gain *= AudioMixer::DecibelsToLinear(group->VolumeDb());
    }
    return gain;
}

}
