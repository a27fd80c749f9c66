#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class AudioMixer;
class AudioMixerGroup;

// A named set of group volumes of one `AudioMixer` that the mixer can move to over time. Made by
// the mixer with the group volumes it had then; groups the snapshot never saw are at 0 dB in it.
// Owned by its mixer; held by std::shared_ptr. Main thread only.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return m_name; }
    // Null once the mixer is gone.
    std::shared_ptr<AudioMixer> Mixer() const { return m_mixer.lock(); }

    // Decibels, kept within the mixer's range. A group of another mixer is ignored.
    void SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float decibels);
    float Volume(const AudioMixerGroup& group) const;

    // Moves every group of the mixer to this snapshot's volume, linearly in decibels, over
    // `timeToReachSeconds` of the mixer's time (scaled unless the mixer runs in unscaled time);
    // at once for 0 or less. Replaces any transition under way, starting from where it had got.
    void TransitionTo(float timeToReachSeconds);

private:
    friend class AudioMixer;
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    AudioMixerSnapshot(PrivateTag, std::string name, std::weak_ptr<AudioMixer> mixer);

private:
    std::string m_name;
    std::weak_ptr<AudioMixer> m_mixer;
    std::vector<std::pair<const AudioMixerGroup*, float>> m_volumes;
};

}
