#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Platform {

class AudioMixer;

// One bus of an `AudioMixer`: sources that output to it are heard at its volume times the volumes
// of its parent groups. Volumes are in decibels (0 = unchanged, -80 or less = silent). Made and
// owned by its mixer; held by std::shared_ptr. Main thread only.
class AudioMixerGroup {
public:
    const std::string& Name() const { return m_name; }
    // Names from the mixer's master group down to this one, "/"-separated ("Master/Music/Menu").
    std::string Path() const;
    // Null for the master group.
    std::shared_ptr<AudioMixerGroup> Parent() const { return m_parent.lock(); }
    // Null once the mixer is gone.
    std::shared_ptr<AudioMixer> Mixer() const { return m_mixer.lock(); }

    // The volume in force: an exposed parameter's value while one is set, else the snapshots'.
    float VolumeDb() const { return m_overrideDb.value_or(m_snapshotDb); }
    // Linear factor of this group and every parent (1 = unchanged, 0 = silent).
    float LinearGain() const;

private:
    friend class AudioMixer;
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    AudioMixerGroup(PrivateTag, std::string name, std::weak_ptr<AudioMixer> mixer,
                    std::weak_ptr<AudioMixerGroup> parent);

private:
    std::string m_name;
    std::weak_ptr<AudioMixer> m_mixer;
    std::weak_ptr<AudioMixerGroup> m_parent;
    float m_snapshotDb = 0.0f;
    std::optional<float> m_overrideDb;
};

}
