/*
 * Keeps a tree of volume groups in one flat list and moves their snapshot volumes toward a chosen
 * snapshot over time. Each group carries two levels: the one transitions write, and an optional
 * override written through an exposed parameter, which wins while set. Starting a transition
 * records where every group stands; the audio service's per-frame call to Advance then steps it
 * until progress reaches 1. With no positive duration, or no service, it is applied in a single
 * step instead. Snapshots and transitions identify groups by raw address, which works because the
 * mixer holds its groups strongly and never drops one.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/audio/AudioService.h"

namespace Platform {
namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Strict: a group is not its own descendant, since the walk begins at its parent.
bool IsDescendantOf(const AudioMixerGroup& group, const AudioMixerGroup& ancestor)
{
    for (std::shared_ptr<AudioMixerGroup> parent = group.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent.get() == &ancestor) {
            return true;
        }
    }
    return false;
}

}

AudioMixer::AudioMixer(PrivateTag, std::string name) : m_name(std::move(name))
{
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name)
{
    auto mixer = std::make_shared<AudioMixer>(PrivateTag{}, std::move(name));
    // The master goes in first, which is what lets Master() read front() unconditionally. It is
    // added here and not in the constructor because it needs a weak pointer to a mixer already
    // held by a shared_ptr.
    mixer->m_groups.push_back(std::make_shared<AudioMixerGroup>(AudioMixerGroup::PrivateTag{}, MASTER_GROUP_NAME,
                                                                mixer, std::weak_ptr<AudioMixerGroup>()));
    return mixer;
}

float AudioMixer::DecibelsToLinear(float decibels)
{
    // Written as a negated comparison so that NaN also gives silence. Above the floor, -20 dB
    // gives 0.1 and 0 dB gives 1; 40 dB is capped at 20 dB and gives 10.
    if (!(decibels > MIN_VOLUME_DB)) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(decibels, MAX_VOLUME_DB) / 20.0f);
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const
{
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [&group](const std::shared_ptr<AudioMixerGroup>& g) { return g.get() == &group; });
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent)
{
    const std::shared_ptr<AudioMixerGroup> owner = parent != nullptr ? parent : Master();
    const auto parentAt = std::find(m_groups.begin(), m_groups.end(), owner);
    if (parentAt == m_groups.end()) {
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup::PrivateTag{}, std::move(name), weak_from_this(),
                                                   owner);
    // Keep the list in tree order: after the parent's last descendant.
    auto at = std::next(parentAt);
    // With Master, Music, Sfx in the list, a new child of Music skips nothing and lands before
    // Sfx; a second child first steps over the earlier one. The parent-first order that Groups()
    // promises rests on this.
    while (at != m_groups.end() && IsDescendantOf(**at, *owner)) {
        ++at;
    }
    m_groups.insert(at, group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    const std::string wanted = Lower(subPath);
    std::vector<std::shared_ptr<AudioMixerGroup>> matches;
    for (const std::shared_ptr<AudioMixerGroup>& group : m_groups) {
        // The whole path is searched, so "music" also matches "Master/Music/Menu" through its
        // parent's name.
        if (wanted.empty() || Lower(group->Path()).find(wanted) != std::string::npos) {
            matches.push_back(group);
        }
    }
    return matches;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name)
{
    if (FindSnapshot(name) != nullptr) {
        return nullptr;
    }
    auto snapshot = std::make_shared<AudioMixerSnapshot>(AudioMixerSnapshot::PrivateTag{}, std::move(name),
                                                         weak_from_this());
    for (const std::shared_ptr<AudioMixerGroup>& group : m_groups) {
        // Takes the snapshot level and not VolumeDb(), so an exposed parameter that is set right
        // now does not leak into the snapshot.
        snapshot->m_volumes.emplace_back(group.get(), group->m_snapshotDb);
    }
    m_snapshots.push_back(snapshot);
    // True only for the first snapshot, as m_snapshots keeps every later target alive.
    if (m_current.expired()) {
        m_current = snapshot;
    }
    return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const std::shared_ptr<AudioMixerSnapshot>& snapshot : m_snapshots) {
        if (snapshot->Name() == name) {
            return snapshot;
        }
    }
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const
{
    for (const Exposed& exposed : m_exposed) {
        if (exposed.name == name) {
            return &exposed;
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::shared_ptr<AudioMixerGroup>& group, std::string parameterName)
{
    if (group == nullptr || !Owns(*group) || FindExposed(parameterName) != nullptr) {
        return false;
    }
    m_exposed.push_back({std::move(parameterName), group});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels)
{
    const Exposed* exposed = FindExposed(parameterName);
    const std::shared_ptr<AudioMixerGroup> group = exposed != nullptr ? exposed->group.lock() : nullptr;
    // NaN has to be refused here because std::clamp would let it through.
    if (group == nullptr || std::isnan(decibels)) {
        return false;
    }
    group->m_overrideDb = std::clamp(decibels, MIN_VOLUME_DB, MAX_VOLUME_DB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& decibels) const
{
    const Exposed* exposed = FindExposed(parameterName);
    const std::shared_ptr<AudioMixerGroup> group = exposed != nullptr ? exposed->group.lock() : nullptr;
    if (group == nullptr) {
        return false;
    }
    decibels = group->VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameterName)
{
    const Exposed* exposed = FindExposed(parameterName);
    const std::shared_ptr<AudioMixerGroup> group = exposed != nullptr ? exposed->group.lock() : nullptr;
    if (group == nullptr) {
        return false;
    }
    // Transitions kept moving m_snapshotDb underneath the override, so the volume goes straight to
    // wherever they have brought it.
    group->m_overrideDb.reset();
    return true;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds)
{
    // Finds the owning pointer behind the reference, and so also rejects a snapshot that is not in
    // this mixer's list.
    std::shared_ptr<AudioMixerSnapshot> target;
    for (const std::shared_ptr<AudioMixerSnapshot>& candidate : m_snapshots) {
        if (candidate.get() == &snapshot) {
            target = candidate;
        }
    }
    if (target == nullptr) {
        return;
    }
    m_current = target;
    Transition transition{.target = target, .durationSeconds = std::isfinite(seconds) ? seconds : 0.0};
    for (const std::shared_ptr<AudioMixerGroup>& group : m_groups) {
        // The present levels are the starting point, so replacing a transition halfway through
        // continues from the halfway volumes.
        transition.from.emplace_back(group.get(), group->m_snapshotDb);
    }
    m_transition = std::move(transition);
    // The service is asked for only when there is time to spend, so an immediate change does not
    // create one.
    AudioService* service = m_transition->durationSeconds > 0.0 ? AudioService::Current() : nullptr;
    if (service == nullptr) {
        // Needs m_transition already in place, since the target and the starting levels are read
        // from it.
        ApplyTransition(1.0);
        m_transition.reset();
        return;
    }
    service->TrackMixer(shared_from_this());
}

void AudioMixer::Advance(double scaledDeltaSeconds, double unscaledDeltaSeconds)
{
    if (!m_transition.has_value()) {
        return;
    }
    m_transition->elapsedSeconds +=
        m_updateMode == AudioMixerUpdateMode::UnscaledTime ? unscaledDeltaSeconds : scaledDeltaSeconds;
    // The duration is above zero here because StartTransition completes the others itself. After
    // 0.5 s of a 2 s transition progress is 0.25; the cap keeps a long last frame from
    // overshooting the target.
    const double progress = std::min(m_transition->elapsedSeconds / m_transition->durationSeconds, 1.0);
    ApplyTransition(progress);
    if (progress >= 1.0) {
        m_transition.reset();
    }
}

void AudioMixer::ApplyTransition(double progress)
{
    const std::shared_ptr<AudioMixerSnapshot> target = m_transition->target.lock();
    if (target == nullptr) {
        m_transition.reset();
        return;
    }
    for (const std::shared_ptr<AudioMixerGroup>& group : m_groups) {
        auto from = std::find_if(m_transition->from.begin(), m_transition->from.end(),
                                 [&group](const auto& entry) { return entry.first == group.get(); });
        if (from == m_transition->from.end()) {
            // A group added during the transition starts moving from where it is now.
            m_transition->from.emplace_back(group.get(), group->m_snapshotDb);
            // The append may have reallocated the vector, so the iterator is fetched again.
            from = std::prev(m_transition->from.end());
        }
        const float start = from->second;
        const float end = target->Volume(*group);
        // Computed from the fixed start and not from the last frame's value, so the steps do not
        // depend on the frame rate: from 0 to -20 dB at progress 0.25 gives -5 dB.
        group->m_snapshotDb = start + (end - start) * static_cast<float>(progress);
    }
}

}
