#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"

namespace Platform {

enum class AudioMixerUpdateMode {
    Normal,        // snapshot transitions run in scaled time
    UnscaledTime,  // and here in unscaled time
};

// A tree of groups under a master group, snapshots of their volumes, and exposed parameters that
// let code set a group's volume by name over the snapshots. An asset shared by every source that
// outputs to one of its groups (made by `Create`, held by std::shared_ptr; it may be registered by
// resource path through `Resources::RegisterAsset<AudioMixer>`). Snapshot transitions are advanced
// by the current application's `AudioService` each frame. Decibels throughout. Main thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MIN_VOLUME_DB = -80.0f;  // silent at or below
    static constexpr float MAX_VOLUME_DB = 20.0f;
    static constexpr const char* MASTER_GROUP_NAME = "Master";

    // A mixer with its master group and no snapshot.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return m_groups.front(); }

    // Adds a group under `parent` (the master group when null). Null when the parent belongs to
    // another mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // Every group, parents before children, children in the order they were added.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return m_groups; }
    // The groups, in that order, whose path contains `subPath` (case-insensitive); every group
    // for an empty text.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Adds a snapshot holding the current group volumes; the first one added is the one in force.
    // Null when a snapshot of that name exists.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& Snapshots() const { return m_snapshots; }
    // The snapshot last transitioned to (or the first one); null without snapshots.
    std::shared_ptr<AudioMixerSnapshot> CurrentSnapshot() const { return m_current.lock(); }
    bool IsTransitioning() const { return m_transition.has_value(); }

    // Exposes a group's volume under a parameter name. False for a name in use or a group of another
    // mixer.
    bool ExposeVolume(const std::shared_ptr<AudioMixerGroup>& group, std::string parameterName);
    // Sets an exposed volume (kept within the range); snapshots no longer move it until cleared.
    bool SetFloat(std::string_view parameterName, float decibels);
    // The exposed group's volume in force; false for an unknown name.
    bool GetFloat(std::string_view parameterName, float& decibels) const;
    // Hands the exposed volume back to the snapshots.
    bool ClearFloat(std::string_view parameterName);

    AudioMixerUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AudioMixerUpdateMode mode) { m_updateMode = mode; }

    // Advances a running transition by this frame's deltas (the audio service calls it).
    void Advance(double scaledDeltaSeconds, double unscaledDeltaSeconds);

    // 10^(dB/20); 0 at or below MIN_VOLUME_DB.
    static float DecibelsToLinear(float decibels);

private:
    friend class AudioMixerSnapshot;
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    AudioMixer(PrivateTag, std::string name);

private:
    struct Exposed {
        std::string name;
        std::weak_ptr<AudioMixerGroup> group;
    };
    struct Transition {
        std::weak_ptr<AudioMixerSnapshot> target;
        std::vector<std::pair<const AudioMixerGroup*, float>> from;
        double elapsedSeconds = 0.0;
        double durationSeconds = 0.0;
    };

    bool Owns(const AudioMixerGroup& group) const;
    const Exposed* FindExposed(std::string_view name) const;
    void StartTransition(const AudioMixerSnapshot& snapshot, float seconds);
    void ApplyTransition(double progress);

    std::string m_name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> m_snapshots;
    std::weak_ptr<AudioMixerSnapshot> m_current;
    std::vector<Exposed> m_exposed;
    std::optional<Transition> m_transition;
    AudioMixerUpdateMode m_updateMode = AudioMixerUpdateMode::Normal;
};

}
