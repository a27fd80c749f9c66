/*
 * Plays a shared, read-only controller: the controller holds the states and layers, while this
 * component keeps its own parameter values and one playback state per layer. Play and cross-fade
 * calls become requests handed to a layer, and `Advance` moves the layers on, writes the blended
 * position and only then runs event and completion handlers. `AnimationService` drives it through
 * `Step` while it is enabled; `Update` advances it by hand. Calls that name an unknown layer,
 * state or parameter do nothing or return a default.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "platform/animation/AnimationService.h"
#include "platform/animation/detail/AnimationDispatch.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    Rebind();
}

// Starts over: parameters are reset from the controller and each layer is reset. Without a
// controller no layers remain, and the layer range checks elsewhere rely on that before they
// dereference `m_controller`.
void Animator::Rebind()
{
    m_layers.clear();
    m_parameters.Reset(m_controller.get());
    if (m_controller == nullptr) {
        return;
    }
    m_layers.resize(static_cast<std::size_t>(m_controller->LayerCount()));
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        m_layers[i].Reset(*m_controller, static_cast<int32_t>(i));
    }
}

// Adds playback state for layers the controller has gained since the last bind. Layers already
// present keep playing where they are, which a `Rebind` would not allow. Needs a controller.
void Animator::SyncLayers()
{
    const auto count = static_cast<std::size_t>(m_controller->LayerCount());
    for (std::size_t i = m_layers.size(); i < count; ++i) {
        m_layers.emplace_back().Reset(*m_controller, static_cast<int32_t>(i));
    }
}

int32_t Animator::GetLayerIndex(std::string_view layerName) const
{
    const int32_t index = m_controller != nullptr ? m_controller->FindLayer(layerName) : -1;
    // A layer found in the controller but not within this animator's own count is reported as -1,
    // so the result can be used as an index here.
    return index < LayerCount() ? index : -1;
}

float Animator::GetLayerWeight(int32_t layer) const
{
    return layer >= 0 && layer < LayerCount() ? m_layers[static_cast<std::size_t>(layer)].Weight() : 0.0f;
}

void Animator::SetLayerWeight(int32_t layer, float weight)
{
    // Layer 0 is the base and its weight cannot be changed; a request for it is ignored. Other
    // weights are clamped, so 1.5 is stored as 1.
    if (layer > 0 && layer < LayerCount()) {
        m_layers[static_cast<std::size_t>(layer)].SetWeight(std::clamp(weight, 0.0f, 1.0f));
    }
}

bool Animator::HasState(int32_t layer, int32_t stateHash) const
{
    return m_controller != nullptr && layer < LayerCount() && m_controller->FindState(layer, stateHash) >= 0;
}

// A layer of 0 or more must hold the state itself. A negative one means any layer, and the lowest
// that has the state wins: a state in layers 1 and 2 resolves to 1. Returns -1 when there is no
// match.
int32_t Animator::ResolveLayer(int32_t layer, int32_t stateHash) const
{
    if (m_controller == nullptr) {
        return -1;
    }
    if (layer >= 0) {
        return layer < LayerCount() && m_controller->FindState(layer, stateHash) >= 0 ? layer : -1;
    }
    for (int32_t i = 0; i < LayerCount(); ++i) {
        if (m_controller->FindState(i, stateHash) >= 0) {
            return i;
        }
    }
    return -1;
}

void Animator::Request(int32_t stateHash, int32_t layer, const detail::AnimatorRequest& request)
{
    if (m_controller == nullptr) {
        return;
    }
    // Before the lookup, so a state in a newly added layer can be found.
    SyncLayers();
    const int32_t resolved = ResolveLayer(layer, stateHash);
    if (resolved < 0) {
        return;
    }
    // Callers describe only how to enter the state. The state's index is filled in here, on a
    // copy, because it depends on the layer that was resolved.
    detail::AnimatorRequest filled = request;
    filled.state = m_controller->FindState(resolved, stateHash);
    m_layers[static_cast<std::size_t>(resolved)].Request(filled);
}

void Animator::Play(std::string_view stateName, int32_t layer, std::optional<float> normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int32_t layer, std::optional<float> normalizedTime)
{
    detail::AnimatorRequest request;
    // No time is different from a time of 0: without one the request keeps its default, and the
    // layer decides what that means.
    if (normalizedTime.has_value()) {
        request.normalizedTime = *normalizedTime;
    }
    Request(stateHash, layer, request);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer, float normalizedTimeOffset)
{
    Request(StringToHash(stateName), layer,
            detail::AnimatorRequest{.crossFade = true, .duration = normalizedDuration, .offset = normalizedTimeOffset});
}

// Duration and offset are in seconds here, which the two fixed flags tell the layer. `CrossFade`
// leaves them unset, so its 0.25 is a normalized share, while 0.25 here is a quarter of a second.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int32_t layer,
                                    float timeOffsetSeconds)
{
    Request(StringToHash(stateName), layer,
            detail::AnimatorRequest{.crossFade = true,
                                    .fixedDuration = true,
                                    .duration = durationSeconds,
                                    .fixedOffset = true,
                                    .offset = timeOffsetSeconds});
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int32_t layer) const
{
    // An animator without a controller has no layers, so this check also covers the dereference
    // below.
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return m_layers[static_cast<std::size_t>(layer)].CurrentInfo(*m_controller);
}

AnimatorStateInfo Animator::GetNextStateInfo(int32_t layer) const
{
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return m_layers[static_cast<std::size_t>(layer)].NextInfo(*m_controller);
}

bool Animator::IsInTransition(int32_t layer) const
{
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<std::size_t>(layer)].InTransition();
}

std::vector<AnimatorClipInfo> Animator::GetCurrentClipInfo(int32_t layer) const
{
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return m_layers[static_cast<std::size_t>(layer)].CurrentClips(*m_controller);
}

std::vector<AnimatorClipInfo> Animator::GetNextClipInfo(int32_t layer) const
{
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return m_layers[static_cast<std::size_t>(layer)].NextClips(*m_controller);
}

// A parameter of another type counts as missing, so `SetFloat` on an Int parameter changes nothing
// and `GetFloat` on it returns 0.
detail::AnimatorParameters::Value* Animator::FindParameter(std::string_view name, AnimatorParameterType type)
{
    detail::AnimatorParameters::Value* value = m_parameters.Find(m_controller.get(), name);
    return value != nullptr && value->type == type ? value : nullptr;
}

const detail::AnimatorParameters::Value* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const
{
    const detail::AnimatorParameters::Value* value = m_parameters.Find(m_controller.get(), name);
    return value != nullptr && value->type == type ? value : nullptr;
}

bool Animator::HasParameter(std::string_view name) const
{
    return m_parameters.Find(m_controller.get(), name) != nullptr;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (auto* parameter = FindParameter(name, AnimatorParameterType::Float)) {
        parameter->f = value;
    }
}

float Animator::GetFloat(std::string_view name) const
{
    const auto* parameter = FindParameter(name, AnimatorParameterType::Float);
    return parameter != nullptr ? parameter->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value)
{
    if (auto* parameter = FindParameter(name, AnimatorParameterType::Int)) {
        parameter->i = value;
    }
}

int32_t Animator::GetInteger(std::string_view name) const
{
    const auto* parameter = FindParameter(name, AnimatorParameterType::Int);
    return parameter != nullptr ? parameter->i : 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (auto* parameter = FindParameter(name, AnimatorParameterType::Bool)) {
        parameter->b = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const auto* parameter = FindParameter(name, AnimatorParameterType::Bool);
    // Triggers can be read as booleans, true while set. Writing is stricter: `SetBool` does not
    // reach a trigger.
    if (parameter == nullptr) {
        parameter = FindParameter(name, AnimatorParameterType::Trigger);
    }
    return parameter != nullptr && parameter->b;
}

void Animator::SetTrigger(std::string_view name)
{
    if (auto* parameter = FindParameter(name, AnimatorParameterType::Trigger)) {
        parameter->b = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto* parameter = FindParameter(name, AnimatorParameterType::Trigger)) {
        parameter->b = false;
    }
}

// Uses the given delta whatever the update mode is; the animator's speed still applies.
void Animator::Update(float deltaSeconds)
{
    Advance(deltaSeconds);
}

void Animator::Step(double scaledDeltaSeconds, double unscaledDeltaSeconds)
{
    Advance(m_updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaSeconds : scaledDeltaSeconds);
}

void Animator::Advance(double deltaSeconds)
{
    if (m_controller == nullptr) {
        return;
    }
    // Keep the controller alive through handlers that might rebind this animator.
    const std::shared_ptr<const AnimatorController> controller = m_controller;
    SyncLayers();
    // Speed is applied on top of the chosen time: a delta of 0.02 s at speed 2 advances the layers
    // by 0.04 s.
    const double seconds = deltaSeconds * static_cast<double>(m_speed);
    detail::AnimatorStepResults results;
    std::optional<glm::vec3> position;
    for (detail::AnimatorLayerState& layer : m_layers) {
        layer.Advance(*controller, m_parameters, seconds, results);
        if (const std::optional<glm::vec3> sampled = layer.SamplePosition(*controller)) {
            // The first layer that yields a position is taken whole, whatever its weight; later
            // ones are mixed over it. With x = 10 from the first and x = 20 from the next at
            // weight 0.25, the result is 12.5.
            position = position.has_value() ? glm::mix(*position, *sampled, layer.Weight()) : *sampled;
        }
    }
    // When no layer yields a position the transform is left alone, so an animator without position
    // curves does not move its object.
    if (position.has_value()) {
        GetTransform().SetLocalPosition(*position);
    }

    // Handlers run after all layers have advanced and the position is written, so they see the
    // finished step and may change layers without disturbing the loop above. One may also destroy
    // this animator, so the reference is tested before each call and the loops walk the local
    // `results`.
    const Ref<Animator> self(this);
    for (const detail::AnimatorStepResults::EventCall& call : results.events) {
        if (!self) {
            return;
        }
        detail::SendToComponents(Owner(), call.functionName, call.text);
    }
    for (const auto& completion : results.completions) {
        if (!self) {
            return;
        }
        detail::GuardedCall("Animator state-completed handler",
                            [&] { m_stateCompleted.Send(completion.first, completion.second); });
    }
}

// Uses `Current`, so the first animator enabled makes the service if nothing else has.
void Animator::OnEnabled()
{
    if (AnimationService* service = AnimationService::Current()) {
        service->Register(*this);
    }
}

void Animator::OnDisabled()
{
    // `Existing` keeps a component being disabled, perhaps during shutdown, from making a new
    // service just to leave it.
    if (AnimationService* service = AnimationService::Existing()) {
        service->Unregister(*this);
    }
    // Playback and parameters are reset only when the object itself has gone inactive. Disabling
    // just this component keeps them, as does the keep-state setting.
    if (!Owner().IsActiveInHierarchy() && !m_keepStateOnDisable) {
        Rebind();
    }
}

}
