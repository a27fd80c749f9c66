#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Utils/BaseBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"

namespace QVCore::UI
{

// Plays the named states of the engine animator on its own object and reports, once, when the
// state it started has finished. Only states listed in the animation list can be played by name.
//
// Lifecycle of one play: requested (`PlayAnimation` stored the callback) -> active (the animator
// was seen running the state) -> finished (the callback ran once). The animator applies a request
// at its next animation step, so a state becomes active at the earliest in the frame after the
// request and is reported finished at the earliest one frame later. A state counts as finished
// when the animator has left it, its normalised time reached 1, or its clip has no length. A new
// request replaces a stored callback, which then never runs; a listed state that the animator never
// enters keeps its callback stored and uncalled.
//
// Time: the animator's own update mode decides whether its states advance in scaled or unscaled
// time; pop-ups shown over a paused game need animators in unscaled mode.
//
// Position: a state marked relative plays its authored positions as offsets from where the object
// stood at the request; a state marked override-first blends from that spot into the authored
// motion over its length. Both are applied after the frame's animation step.
//
// Enable rules: enabling the component sets the animator's enabled flag to
// `TurnOnAnimatorOnEnable` and, with `ContinueAnimationOnEnable`, plays the active state again from
// the normalised time it had reached; disabling the component disables the animator.
//
// Main thread only. Callbacks run inside this component's frame hook and may play, destroy or
// deactivate freely.
class UIAnimator : public Utils::BaseBehaviour
{
public:
    // A state this wrapper knows. `animationNameHash` caches the engine hash of the name; -1 means
    // "not computed yet".
    struct UIAnimState
    {
        std::string animationName;
        bool isPositionRelative = false;
        bool overrideFirstPosition = false;
        std::int32_t animationNameHash = -1;

        // The cached hash, computed on first use.
        std::int32_t Hash();
    };

    // Seconds by which the first-frame option advances the animator before the first frame.
    static constexpr float FIRST_FRAME_HACK_SECONDS = 0.02f;

    // Requests `animationName` and stores `onFinished` for its end. Returns true when the request was
    // made; false, with `onFinished` dropped uncalled, when the animator is absent or disabled, the
    // state is already current on `layer` and `checkIsPlayingFirst` is set, the object is not
    // active in the hierarchy, or the name is not listed. `startTime` is normalised (0 start,
    // 1 end); a `crossFade` above 0 fades over that many lengths of the current state on the
    // animator's first layer that has the state, ignoring `startTime` and `layer`.
    bool PlayAnimation(std::string_view animationName, std::function<void()> onFinished = {}, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f, std::int32_t layer = 0);

    // The active state's name; empty when none is active.
    std::string GetCurrentAnim() const;
    bool HasAnimationStateWithName(std::string_view stateName) const;
    // The first listed state with that exact name (or hash); none when not listed.
    std::optional<UIAnimState> GetAnimStateFromAnimationName(std::string_view name) const;
    std::optional<UIAnimState> GetAnimStateFromAnimationNameHash(std::int32_t hash);
    // Appends a state with default flags unless one of that name is listed already.
    void AddState(std::string_view name);
    // Renames the listed state at `index` and clears its cached hash. False, changing nothing, for
    // an index outside the list.
    bool ChangeAnimaState(std::size_t index, std::string_view animationName);

    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    void SetAnimationList(std::vector<UIAnimState> states) { m_animStates = std::move(states); }
    Platform::Ref<Platform::Animator> GetAnimator() const { return m_animator; }
    void SetAnimator(Platform::Ref<Platform::Animator> animator) { m_animator = animator; }
    void SetAnimatorSpeed(float speed);
    // Disables the animator; the active state is kept for a later re-enable.
    void StopAnimator();

    void SetUseFirstFrameHack(bool value) { m_useFirstFrameHack = value; }
    void SetContinueAnimationOnEnable(bool value) { m_continueAnimationOnEnable = value; }
    void SetTurnOnAnimatorOnEnable(bool value) { m_turnOnAnimatorOnEnable = value; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    // Requests a listed state; with none, calls `onFinished` at once.
    void PlayAnimationInternal(const std::optional<UIAnimState>& state, std::function<void()> onFinished,
                               float startTime, float crossfade, std::int32_t layer);
    void MakeActive(const UIAnimState& state);
    bool ActiveStateHasEnded(const Platform::AnimatorStateInfo& info) const;
    void ApplyPosition();
    UIAnimState* FindByName(std::string_view name);

    std::vector<UIAnimState> m_animStates;
    Platform::Ref<Platform::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

    glm::vec3 m_startPosition{0.0f};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    std::optional<UIAnimState> m_activeUIAnimState;
    std::optional<UIAnimState> m_incomingUIAnimState;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    std::int32_t m_layer = 0;
    // The local position this component wrote last; a frame whose position still equals it had no
    // animated position written, and offsetting it again would make the object drift.
    std::optional<glm::vec3> m_lastAppliedPosition;
};

}
