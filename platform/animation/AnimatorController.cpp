/*
 * Builds and looks up an append-only tree of layers and their states, plus a flat list of
 * parameters. A layer or state is identified by its index, handed on from the find methods to the
 * readers. Nothing is ever removed or reordered, so an index stays valid once given out. Lookups
 * with a bad index answer with a neutral value instead of failing.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

namespace Platform {

AnimatorController::AnimatorController(std::string name) : m_name(std::move(name))
{
    m_layers.push_back(Layer{.name = BASE_LAYER_NAME});
}

int32_t AnimatorController::AddLayer(std::string name, float defaultWeight)
{
    // A weight of 1.5 is stored as 1 and one of -0.2 as 0. Names are not checked for duplicates;
    // FindLayer gives the first match.
    m_layers.push_back(Layer{.name = std::move(name), .defaultWeight = std::clamp(defaultWeight, 0.0f, 1.0f)});
    return static_cast<int32_t>(m_layers.size()) - 1;
}

int32_t AnimatorController::FindLayer(std::string_view name) const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const AnimatorController::Layer* AnimatorController::FindLayerData(int32_t layer) const
{
    return layer >= 0 && layer < LayerCount() ? &m_layers[static_cast<std::size_t>(layer)] : nullptr;
}

const std::string& AnimatorController::LayerName(int32_t layer) const
{
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const std::string s_none;
    const Layer* data = FindLayerData(layer);
    return data != nullptr ? data->name : s_none;
}

float AnimatorController::LayerDefaultWeight(int32_t layer) const
{
    if (layer == 0) {
        return 1.0f;
    }
    const Layer* data = FindLayerData(layer);
    return data != nullptr ? data->defaultWeight : 0.0f;
}

// The duplicate test goes through FindState and so compares hashes, against full paths as well:
// once "Idle" is on "Base Layer", a state named "Base Layer.Idle" is refused too.
bool AnimatorController::AddState(int32_t layer, AnimatorStateDefinition state)
{
    if (FindLayerData(layer) == nullptr || FindState(layer, state.name) >= 0) {
        return false;
    }
    Layer& data = m_layers[static_cast<std::size_t>(layer)];
    StateEntry entry;
    entry.shortHash = AnimatorHash(state.name);
    // Both hashes must be taken before the definition is moved from, as the move may leave the
    // name empty.
    entry.fullPathHash = AnimatorHash(data.name + "." + state.name);
    entry.definition = std::move(state);
    data.states.push_back(std::move(entry));
    if (data.defaultState < 0) {
        data.defaultState = 0;
    }
    return true;
}

bool AnimatorController::SetDefaultState(int32_t layer, std::string_view stateName)
{
    const int32_t index = FindState(layer, stateName);
    if (index < 0) {
        return false;
    }
    m_layers[static_cast<std::size_t>(layer)].defaultState = index;
    return true;
}

int32_t AnimatorController::DefaultState(int32_t layer) const
{
    const Layer* data = FindLayerData(layer);
    return data != nullptr ? data->defaultState : -1;
}

int32_t AnimatorController::StateCount(int32_t layer) const
{
    const Layer* data = FindLayerData(layer);
    return data != nullptr ? static_cast<int32_t>(data->states.size()) : 0;
}

// Short names and full paths share one search, so callers may pass either hash. The lowest
// matching index wins.
int32_t AnimatorController::FindState(int32_t layer, int32_t stateHash) const
{
    const Layer* data = FindLayerData(layer);
    if (data == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < data->states.size(); ++i) {
        if (data->states[i].shortHash == stateHash || data->states[i].fullPathHash == stateHash) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The pointer refers into the layer's vector, so a later AddState on that layer can invalidate it;
// keep the index instead.
const AnimatorStateDefinition* AnimatorController::State(int32_t layer, int32_t index) const
{
    const Layer* data = FindLayerData(layer);
    if (data == nullptr || index < 0 || index >= static_cast<int32_t>(data->states.size())) {
        return nullptr;
    }
    return &data->states[static_cast<std::size_t>(index)].definition;
}

int32_t AnimatorController::StateShortHash(int32_t layer, int32_t index) const
{
    // State checks both indices, so the unchecked indexing below runs only for an existing state;
    // otherwise the result is 0.
    return State(layer, index) != nullptr
               ? m_layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)].shortHash
               : 0;
}

int32_t AnimatorController::StateFullPathHash(int32_t layer, int32_t index) const
{
    return State(layer, index) != nullptr
               ? m_layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)].fullPathHash
               : 0;
}

bool AnimatorController::AddParameter(AnimatorParameterDefinition parameter)
{
    // Only the name counts: a second "Speed" is refused even with another type.
    const bool exists = std::any_of(m_parameters.begin(), m_parameters.end(),
                                    [&](const AnimatorParameterDefinition& p) { return p.name == parameter.name; });
    if (exists) {
        return false;
    }
    m_parameters.push_back(std::move(parameter));
    return true;
}

}
