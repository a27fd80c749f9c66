#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/detail/AnimatorParameters.h"

namespace Platform::detail {

// A play or cross-fade asked for since the layer's last update; the latest one wins.
struct AnimatorRequest {
    int32_t state = -1;
    bool crossFade = false;
    // Play: the normalised start time; empty keeps a state that is already playing as it is.
    std::optional<double> normalizedTime;
    bool fixedDuration = false;  // cross-fade duration in seconds rather than normalised
    double duration = 0.0;
    bool fixedOffset = false;  // destination start time in seconds rather than normalised
    double offset = 0.0;
};

// What one update produced; the animator hands it out once every layer has advanced, so that
// handlers see the whole animator in its new state.
struct AnimatorStepResults {
    struct EventCall {
        std::string functionName;
        std::string text;
    };
    std::vector<EventCall> events;
    std::vector<std::pair<int32_t, AnimatorStateInfo>> completions;
};

// The playback state of one layer of one animator: the current state, the state being
// cross-faded to, and the request waiting for the next update.
class AnimatorLayerState {
public:
    static constexpr double ZERO_LENGTH_SECONDS = 1.1920929e-07;  // float epsilon
    // A state without a clip runs as if it lasted this long.
    static constexpr double NO_CLIP_LENGTH_SECONDS = 1.0;

    // Enters the layer's default state at time 0, with no transition and no request.
    void Reset(const AnimatorController& controller, int32_t layer);
    void Request(const AnimatorRequest& request) { m_pending = request; }

    // Applies the waiting request, then advances by `seconds` of animator time (the frame delta
    // times the animator's speed), finishing cross-fades and taking the controller's transitions.
    void Advance(const AnimatorController& controller, AnimatorParameters& parameters, double seconds,
                 AnimatorStepResults& results);

    int32_t CurrentState() const { return m_current.state; }
    bool InTransition() const { return m_next.has_value(); }
    AnimatorStateInfo CurrentInfo(const AnimatorController& controller) const { return Info(controller, &m_current); }
    AnimatorStateInfo NextInfo(const AnimatorController& controller) const;
    std::vector<AnimatorClipInfo> CurrentClips(const AnimatorController& controller) const;
    std::vector<AnimatorClipInfo> NextClips(const AnimatorController& controller) const;
    // The local position the layer's states put the object at, or empty when they do not move it.
    std::optional<glm::vec3> SamplePosition(const AnimatorController& controller) const;

    float Weight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }

    static double Length(const AnimatorStateDefinition& state);

private:
    struct Playback {
        int32_t state = -1;
        double normalizedTime = 0.0;
        bool fresh = true;  // not advanced since entered: events at its start time are still due
    };

    void ApplyPending(const AnimatorController& controller);
    void StartTransition(const AnimatorController& controller, int32_t destination, double durationSeconds,
                         double normalizedOffset);
    void AdvancePlayback(const AnimatorController& controller, Playback& playback, double seconds,
                         AnimatorStepResults& results) const;
    void TakeControllerTransition(const AnimatorController& controller, AnimatorParameters& parameters);
    AnimatorStateInfo Info(const AnimatorController& controller, const Playback* playback) const;
    std::vector<AnimatorClipInfo> Clips(const AnimatorController& controller, const Playback* playback,
                                        float weight) const;
    std::optional<glm::vec3> Sample(const AnimatorController& controller, const Playback& playback) const;
    float TransitionProgress() const;

    int32_t m_layer = 0;
    float m_weight = 1.0f;
    Playback m_current;
    std::optional<Playback> m_next;
    double m_transitionElapsed = 0.0;
    double m_transitionDuration = 0.0;
    std::optional<AnimatorRequest> m_pending;
};

}
