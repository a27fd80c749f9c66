#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorTypes.h"
#include "platform/animation/detail/AnimatorLayerState.h"
#include "platform/animation/detail/AnimatorParameters.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Platform {

// Plays the named states of a shared `AnimatorController` on its object, layer by layer. Advanced
// once per frame in the animation phase by the `AnimationService` while active and enabled, by the
// scaled or the unscaled frame delta (`UpdateMode`) times `Speed`; a speed of 0 or a time scale of
// 0 in normal mode freezes it.
//
// Play and cross-fade requests take effect at the layer's next update (the next animation step,
// or `Update`), as a state machine that is evaluated once per frame does: until then the current
// state information still shows the previous state. The latest request per layer wins. During a
// cross-fade the current state is the source and the next state the destination; the destination
// becomes current when the fade ends.
//
// Animation events reach the object's components as messages, and `StateCompleted` is raised,
// after every layer has advanced. States with position keys write the object's local position in
// each update. Deactivating the object (not merely disabling this component) puts every layer back
// in its default state and the parameters to their defaults, unless `KeepStateOnDisable`.
// Main thread only.
class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    Animator();
    ~Animator() override;

    // Binds the controller and enters each layer's default state at time 0 (null unbinds).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    bool KeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    int32_t LayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    // -1 when there is no such layer.
    int32_t GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int32_t layer) const;
    // Kept within [0, 1]; layer 0 always weighs 1.
    void SetLayerWeight(int32_t layer, float weight);

    bool HasState(int32_t layer, int32_t stateHash) const;
    bool HasState(int32_t layer, std::string_view stateName) const { return HasState(layer, StringToHash(stateName)); }

    // Plays the state from `normalizedTime` (negative taken as 0). Without a time, a state that is
    // already current (and not being faded from) keeps playing as it is; any other starts at 0.
    // Layer -1 means the first layer that has the state. An unknown state or layer is ignored.
    void Play(std::string_view stateName, int32_t layer = -1, std::optional<float> normalizedTime = std::nullopt);
    void Play(int32_t stateHash, int32_t layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Fades from the current state to this one over `normalizedDuration` lengths of the current
    // state, the destination starting at `normalizedTimeOffset`. A duration of 0 or less jumps.
    void CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // As CrossFade, with the duration and the destination's start time in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int32_t layer = -1,
                              float timeOffsetSeconds = 0.0f);

    // Empty information for a layer that does not exist or when no controller is bound.
    AnimatorStateInfo GetCurrentStateInfo(int32_t layer) const;
    // The destination of the running cross-fade; empty when none runs.
    AnimatorStateInfo GetNextStateInfo(int32_t layer) const;
    bool IsInTransition(int32_t layer) const;
    // The clip of the current (next) state with its blend weight; empty for a state without a clip.
    std::vector<AnimatorClipInfo> GetCurrentClipInfo(int32_t layer) const;
    std::vector<AnimatorClipInfo> GetNextClipInfo(int32_t layer) const;

    // Parameters by name. Setting one the controller lacks, or of another type, does nothing;
    // reading one gives the type's default.
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Advances every layer now by `deltaSeconds` times `Speed`, whatever the enabled flag, and
    // delivers what the update raised.
    void Update(float deltaSeconds);
    // Back to each layer's default state and the parameters' defaults, dropping waiting requests.
    void Rebind();

    // Raised once when a non-looping state reaches normalised time 1, and once per update in which
    // a looping state completes one or more cycles: (layer, the state's information then).
    Event<int32_t, const AnimatorStateInfo&>& StateCompleted() { return m_stateCompleted; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationService;

    // The animation service's frame update with this frame's scaled and unscaled deltas.
    void Step(double scaledDeltaSeconds, double unscaledDeltaSeconds);
    void Advance(double deltaSeconds);
    // Takes in layers appended to the controller since it was bound, in their default states.
    void SyncLayers();
    int32_t ResolveLayer(int32_t layer, int32_t stateHash) const;
    void Request(int32_t stateHash, int32_t layer, const detail::AnimatorRequest& request);
    detail::AnimatorParameters::Value* FindParameter(std::string_view name, AnimatorParameterType type);
    const detail::AnimatorParameters::Value* FindParameter(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<detail::AnimatorLayerState> m_layers;
    mutable detail::AnimatorParameters m_parameters;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_keepStateOnDisable = false;
    Event<int32_t, const AnimatorStateInfo&> m_stateCompleted;
};

}
