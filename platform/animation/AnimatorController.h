#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorTypes.h"

namespace Platform {

// The authored state machine an animator plays: layers of named states, their clips and
// transitions, and the parameters the transitions test. Shared by every animator that uses it
// (held by std::shared_ptr); layers, states and parameters are only ever appended, so an animator's
// view of it stays valid while it is being built (a layer added later joins an animator at its next
// request or update). Layer 0 ("Base Layer") exists from construction. Main thread only.
class AnimatorController {
public:
    static constexpr const char* BASE_LAYER_NAME = "Base Layer";

    explicit AnimatorController(std::string name = {});

    const std::string& Name() const { return m_name; }

    // Appends a layer and returns its index. `defaultWeight` is kept within [0, 1]; layer 0 always
    // weighs 1.
    int32_t AddLayer(std::string name, float defaultWeight = 1.0f);
    int32_t LayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    // The layer's index, or -1.
    int32_t FindLayer(std::string_view name) const;
    // Empty for a layer that does not exist.
    const std::string& LayerName(int32_t layer) const;
    float LayerDefaultWeight(int32_t layer) const;

    // Appends a state to a layer; the first state of a layer is its default state. False (and
    // nothing changes) for a layer that does not exist or a name already on that layer.
    bool AddState(int32_t layer, AnimatorStateDefinition state);
    // The state a layer enters when its animator starts or is reset. False for an unknown name.
    bool SetDefaultState(int32_t layer, std::string_view stateName);
    // Index of the layer's default state, or -1 when the layer has no states.
    int32_t DefaultState(int32_t layer) const;

    int32_t StateCount(int32_t layer) const;
    // Index of the state whose short-name or full-path hash this is, or -1.
    int32_t FindState(int32_t layer, int32_t stateHash) const;
    int32_t FindState(int32_t layer, std::string_view stateName) const { return FindState(layer, AnimatorHash(stateName)); }
    // Null for an index outside the layer.
    const AnimatorStateDefinition* State(int32_t layer, int32_t index) const;
    int32_t StateShortHash(int32_t layer, int32_t index) const;
    int32_t StateFullPathHash(int32_t layer, int32_t index) const;

    // False when a parameter of that name exists already.
    bool AddParameter(AnimatorParameterDefinition parameter);
    const std::vector<AnimatorParameterDefinition>& Parameters() const { return m_parameters; }

private:
    struct StateEntry {
        AnimatorStateDefinition definition;
        int32_t shortHash = 0;
        int32_t fullPathHash = 0;
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
        int32_t defaultState = -1;
        std::vector<StateEntry> states;
    };

    const Layer* FindLayerData(int32_t layer) const;

    std::string m_name;
    std::vector<Layer> m_layers;
    std::vector<AnimatorParameterDefinition> m_parameters;
};

}
