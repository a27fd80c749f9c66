/*
 * Steps one animator layer through its states and answers queries about where it stands. An update
 * applies the waiting request, moves the current playback and any cross-fade destination, promotes
 * that destination once the fade has run its time, and looks for a controller transition only when
 * no fade is left. Playback time is normalised and not wrapped, so 2.25 is a quarter into the
 * third pass of a looping state; the event, completion and exit-time tests rely on this. Event
 * calls and completions are appended to the caller's results, and no handler runs in the middle of
 * an update.
 */
#include "platform/animation/detail/AnimatorLayerState.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Platform::detail {
namespace {

// A huge step over a very short looping clip would otherwise walk millions of cycles for events.
constexpr double MAX_EVENT_CYCLES_PER_STEP = 64.0;

bool InRange(double value, double from, double to, bool includeFrom)
{
    if (from <= to) {
        return (includeFrom ? value >= from : value > from) && value <= to;
    }
    return value >= to && (includeFrom ? value <= from : value < from);
}

}

// Seconds for one pass at speed 1. The result can be 0, so code that divides by it must compare it
// with ZERO_LENGTH_SECONDS first.
double AnimatorLayerState::Length(const AnimatorStateDefinition& state)
{
    if (!state.clipLengthSeconds.has_value()) {
        return NO_CLIP_LENGTH_SECONDS;
    }
    return std::max(static_cast<double>(*state.clipLengthSeconds), 0.0);
}

void AnimatorLayerState::Reset(const AnimatorController& controller, int32_t layer)
{
    m_layer = layer;
    m_weight = controller.LayerDefaultWeight(layer);
    m_current = Playback{.state = controller.DefaultState(layer)};
    m_next.reset();
    m_transitionElapsed = 0.0;
    m_transitionDuration = 0.0;
    m_pending.reset();
}

void AnimatorLayerState::Advance(const AnimatorController& controller, AnimatorParameters& parameters, double seconds,
                                 AnimatorStepResults& results)
{
    // Runs before the state check so that a request can bring in a valid state when the layer has
    // none.
    ApplyPending(controller);
    if (controller.State(m_layer, m_current.state) == nullptr) {
        return;
    }
    AdvancePlayback(controller, m_current, seconds, results);
    if (m_next.has_value()) {
        AdvancePlayback(controller, *m_next, seconds, results);
        // Counts the size of the step, so a fade also finishes when animator time runs backwards.
        m_transitionElapsed += std::abs(seconds);
        if (m_transitionElapsed >= m_transitionDuration) {
            // The destination keeps the time it reached during the fade and is no longer fresh, so
            // its start events are not raised again.
            m_current = *m_next;
            m_next.reset();
        }
    }
    if (!m_next.has_value()) {
        TakeControllerTransition(controller, parameters);
    }
}

void AnimatorLayerState::ApplyPending(const AnimatorController& controller)
{
    if (!m_pending.has_value()) {
        return;
    }
    const AnimatorRequest request = *m_pending;
    // Cleared before the lookup, so a request for an unknown state is dropped instead of being
    // retried on each update.
    m_pending.reset();
    const AnimatorStateDefinition* destination = controller.State(m_layer, request.state);
    if (destination == nullptr) {
        return;
    }
    if (!request.crossFade) {
        // Without a start time, playing the state that already runs changes nothing; during a
        // cross-fade the same request cancels the fade and restarts the state at 0.
        if (!request.normalizedTime.has_value() && m_current.state == request.state && !m_next.has_value()) {
            return;
        }
        m_next.reset();
        m_current = Playback{.state = request.state, .normalizedTime = std::max(request.normalizedTime.value_or(0.0), 0.0)};
        return;
    }
    const AnimatorStateDefinition* source = controller.State(m_layer, m_current.state);
    // A normalised duration is a share of the source's length: 0.25 of a 2 second state fades for
    // 0.5 seconds.
    const double duration = request.fixedDuration ? request.duration
                            : source != nullptr   ? request.duration * Length(*source)
                                                  : 0.0;
    const double destinationLength = Length(*destination);
    double offset = request.offset;
    if (request.fixedOffset) {
        offset = destinationLength > ZERO_LENGTH_SECONDS ? request.offset / destinationLength : 0.0;
    }
    StartTransition(controller, request.state, duration, std::max(offset, 0.0));
}

void AnimatorLayerState::StartTransition(const AnimatorController& controller, int32_t destination,
                                         double durationSeconds, double normalizedOffset)
{
    const Playback entered{.state = destination, .normalizedTime = normalizedOffset};
    if (durationSeconds <= 0.0 || controller.State(m_layer, m_current.state) == nullptr) {
        m_current = entered;
        m_next.reset();
        return;
    }
    // Replaces a fade already running: its destination is dropped, and the new fade starts from
    // `m_current`, not from the blend on show.
    m_next = entered;
    m_transitionElapsed = 0.0;
    m_transitionDuration = durationSeconds;
}

// The playback's state must exist in this layer, since the lookup is dereferenced unchecked;
// `Advance` checks the current state, and destinations are looked up before a transition starts.
void AnimatorLayerState::AdvancePlayback(const AnimatorController& controller, Playback& playback, double seconds,
                                         AnimatorStepResults& results) const
{
    const AnimatorStateDefinition& state = *controller.State(m_layer, playback.state);
    const double length = Length(state);
    const double before = playback.normalizedTime;
    // A clip without length has nothing to play: it is over at its first update, whatever the speed.
    const double after = length <= ZERO_LENGTH_SECONDS ? std::max(before, 1.0)
                                                       : std::max(before + seconds * state.speed / length, 0.0);
    const bool includeStart = playback.fresh;

    std::vector<std::pair<double, const AnimationEventDefinition*>> due;
    for (const AnimationEventDefinition& event : state.events) {
        const double at = std::clamp(static_cast<double>(event.normalizedTime), 0.0, 1.0);
        if (!state.loop) {
            if (InRange(at, before, after, includeStart)) {
                due.emplace_back(at, &event);
            }
            continue;
        }
        // Tries the event in the cycles the step touches. Going from 0.9 to 1.15, cycles 0 and 1
        // are tried: an event at 0.95 is due in cycle 0, and one at 0.1 is due as 1.1 in cycle 1.
        const double firstCycle = std::floor(std::min(before, after));
        const double lastCycle = std::min(std::floor(std::max(before, after)), firstCycle + MAX_EVENT_CYCLES_PER_STEP);
        for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0) {
            if (InRange(at + cycle, before, after, includeStart)) {
                due.emplace_back(at + cycle, &event);
            }
        }
    }
    // Events were gathered definition by definition, so they are put in the order the playhead
    // meets them, descending for a backward step. Events at the same time keep their definition
    // order.
    std::stable_sort(due.begin(), due.end(), [after, before](const auto& a, const auto& b) {
        return after >= before ? a.first < b.first : a.first > b.first;
    });
    for (const auto& [at, event] : due) {
        results.events.push_back({event->functionName, event->text});
    }

    // A looping state completes when a forward step enters a new cycle, reported once however many
    // cycles it crosses. Other states complete on reaching 1, and a fresh one that starts exactly
    // at 1 still counts.
    const bool completed = state.loop ? after >= 1.0 && std::floor(after) > std::floor(before)
                                      : after >= 1.0 && (includeStart ? before <= 1.0 : before < 1.0);
    // Stored before `Info` is called, so the completion reports the time after the step.
    playback.normalizedTime = after;
    playback.fresh = false;
    if (completed) {
        results.completions.emplace_back(m_layer, Info(controller, &playback));
    }
}

// Takes the first transition in definition order that qualifies. One with neither exit time nor
// conditions is never taken.
void AnimatorLayerState::TakeControllerTransition(const AnimatorController& controller, AnimatorParameters& parameters)
{
    const AnimatorStateDefinition* state = controller.State(m_layer, m_current.state);
    if (state == nullptr) {
        return;
    }
    for (const AnimatorTransitionDefinition& transition : state->transitions) {
        if (!transition.hasExitTime && transition.conditions.empty()) {
            continue;
        }
        // The time is not wrapped, so with an exit time of 0.75 a looping state stays eligible
        // from 0.75 onwards, through later cycles too.
        if (transition.hasExitTime && m_current.normalizedTime < transition.exitTime) {
            continue;
        }
        std::vector<AnimatorParameters::Value*> triggers;
        if (!parameters.Holds(&controller, transition.conditions, triggers)) {
            continue;
        }
        const int32_t destination = controller.FindState(m_layer, transition.destination);
        if (destination < 0) {
            continue;
        }
        // Triggers are used up only by the transition that is taken; those tested by a rejected
        // one stay set for the next candidates.
        for (AnimatorParameters::Value* trigger : triggers) {
            trigger->b = false;
        }
        const double duration =
            transition.fixedDuration ? transition.duration : transition.duration * Length(*state);
        StartTransition(controller, destination, duration, std::max(static_cast<double>(transition.offset), 0.0));
        return;
    }
}

float AnimatorLayerState::TransitionProgress() const
{
    if (!m_next.has_value()) {
        return 0.0f;
    }
    return m_transitionDuration > 0.0 ? static_cast<float>(std::min(m_transitionElapsed / m_transitionDuration, 1.0))
                                      : 1.0f;
}

AnimatorStateInfo AnimatorLayerState::NextInfo(const AnimatorController& controller) const
{
    return m_next.has_value() ? Info(controller, &*m_next) : AnimatorStateInfo{};
}

AnimatorStateInfo AnimatorLayerState::Info(const AnimatorController& controller, const Playback* playback) const
{
    const AnimatorStateDefinition* state = playback != nullptr ? controller.State(m_layer, playback->state) : nullptr;
    if (state == nullptr) {
        return {};
    }
    return AnimatorStateInfo{
        .name = state->name,
        .shortNameHash = controller.StateShortHash(m_layer, playback->state),
        .fullPathHash = controller.StateFullPathHash(m_layer, playback->state),
        .tagHash = state->tag.empty() ? 0 : AnimatorHash(state->tag),
        .normalizedTime = static_cast<float>(playback->normalizedTime),
        .length = static_cast<float>(Length(*state)),
        .speed = state->speed,
        .loop = state->loop,
    };
}

std::vector<AnimatorClipInfo> AnimatorLayerState::CurrentClips(const AnimatorController& controller) const
{
    // The two clip weights add up to 1: a quarter of the way through a fade they are 0.75 here and
    // 0.25 in `NextClips`. The layer's own weight is not included.
    return Clips(controller, &m_current, 1.0f - TransitionProgress());
}

std::vector<AnimatorClipInfo> AnimatorLayerState::NextClips(const AnimatorController& controller) const
{
    return m_next.has_value() ? Clips(controller, &*m_next, TransitionProgress()) : std::vector<AnimatorClipInfo>{};
}

std::vector<AnimatorClipInfo> AnimatorLayerState::Clips(const AnimatorController& controller, const Playback* playback,
                                                        float weight) const
{
    const AnimatorStateDefinition* state = controller.State(m_layer, playback->state);
    if (state == nullptr || !state->clipLengthSeconds.has_value()) {
        return {};
    }
    return {AnimatorClipInfo{
        .clipName = state->clipName.empty() ? state->name : state->clipName,
        .length = static_cast<float>(Length(*state)),
        .weight = weight,
    }};
}

std::optional<glm::vec3> AnimatorLayerState::Sample(const AnimatorController& controller, const Playback& playback) const
{
    const AnimatorStateDefinition* state = controller.State(m_layer, playback.state);
    if (state == nullptr || state->positionKeys.empty()) {
        return std::nullopt;
    }
    double t = playback.normalizedTime;
    // A looping time of 2.25 samples at 0.25, and exactly 1.0 samples at 0; other states hold
    // their last pose.
    t = state->loop ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
    const std::vector<AnimatorPositionKey>& keys = state->positionKeys;
    if (t <= keys.front().normalizedTime) {
        return keys.front().localPosition;
    }
    // Finds the first key at or after `t`, which relies on keys in ascending time order. Between
    // keys at 0.2 and 0.6, a time of 0.3 gives f = 0.25.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].normalizedTime) {
            const double span = keys[i].normalizedTime - keys[i - 1].normalizedTime;
            const float f = span > 0.0 ? static_cast<float>((t - keys[i - 1].normalizedTime) / span) : 1.0f;
            return glm::mix(keys[i - 1].localPosition, keys[i].localPosition, f);
        }
    }
    return keys.back().localPosition;
}

std::optional<glm::vec3> AnimatorLayerState::SamplePosition(const AnimatorController& controller) const
{
    const std::optional<glm::vec3> current = Sample(controller, m_current);
    const std::optional<glm::vec3> next = m_next.has_value() ? Sample(controller, *m_next) : std::nullopt;
    if (current.has_value() && next.has_value()) {
        return glm::mix(*current, *next, TransitionProgress());
    }
    // When only one side has position keys, its position is used in full, without fading.
    return current.has_value() ? current : next;
}

}
