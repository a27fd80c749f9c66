#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

// Which frame delta drives an animator: the scaled one (frozen while the time scale is 0) or the
// unscaled one (keeps running under a paused game, as pop-ups and loading fades need).
enum class AnimatorUpdateMode {
    Normal,
    UnscaledTime,
};

enum class AnimatorParameterType {
    Float,
    Int,
    Bool,
    // A bool that a transition resets when it fires because of it.
    Trigger,
};

enum class AnimatorConditionMode {
    If,        // bool or trigger set
    IfNot,     // bool or trigger clear
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

// The 32-bit hash by which states, layers and parameters are also known (FNV-1a of the UTF-8 bytes,
// taken as a signed value). Stable across runs and platforms.
constexpr int32_t AnimatorHash(std::string_view text)
{
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// A local position the state puts its object at, at a normalised time of the state (0 start,
// 1 end of the clip). Between keys the position is interpolated linearly; outside them it holds.
struct AnimatorPositionKey {
    float normalizedTime = 0.0f;
    glm::vec3 localPosition{0.0f};
};

// A call the clip makes when its normalised time passes `normalizedTime` (0 to 1; each cycle of a
// looping state): the handler `functionName` of every component on the animator's object that
// registered one (Component::RegisterMessageHandler) receives `text`.
struct AnimationEventDefinition {
    float normalizedTime = 0.0f;
    std::string functionName;
    std::string text;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition the state machine takes by itself from the state that owns it. It fires when the
// source's normalised time has reached `exitTime` (when `hasExitTime`) and every condition holds;
// with neither an exit time nor conditions it never fires. Durations are normalised to the source
// state's length unless `fixedDuration`, then seconds; `offset` is the destination's normalised
// start time.
struct AnimatorTransitionDefinition {
    std::string destination;
    bool hasExitTime = true;
    float exitTime = 1.0f;
    bool fixedDuration = false;
    float duration = 0.0f;
    float offset = 0.0f;
    std::vector<AnimatorCondition> conditions;
};

// One state of a layer: a clip of `clipLengthSeconds` (empty: a state without a clip, which runs
// as if it were 1 s long and reports no clip), played `speed` times as fast as the animator.
// Normalised time grows without bound while the state plays (2.5 = two and a half cycles); `loop`
// decides whether events, positions and completions repeat each cycle.
struct AnimatorStateDefinition {
    std::string name;
    std::optional<float> clipLengthSeconds = 1.0f;  // seconds, >= 0; negative is taken as 0
    std::string clipName;                            // empty = the state's name
    bool loop = false;
    float speed = 1.0f;
    std::string tag;
    std::vector<AnimatorPositionKey> positionKeys;  // empty = the state does not move its object
    std::vector<AnimationEventDefinition> events;
    std::vector<AnimatorTransitionDefinition> transitions;
};

struct AnimatorParameterDefinition {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// What a layer is playing, as read at one moment. A default-constructed value (hash 0, length 0)
// stands for "no state": no controller, or a layer that does not exist.
struct AnimatorStateInfo {
    std::string name;
    int32_t shortNameHash = 0;   // AnimatorHash(name)
    int32_t fullPathHash = 0;    // AnimatorHash(layer name + "." + name)
    int32_t tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one cycle (1 for a state without a clip)
    float speed = 1.0f;   // the state's own speed factor
    bool loop = false;

    // True for the state's short name or its "Layer.State" path.
    bool IsName(std::string_view stateName) const
    {
        const int32_t hash = AnimatorHash(stateName);
        return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return shortNameHash != 0 && AnimatorHash(tag) == tagHash; }
};

// A clip a layer is playing: its name, one cycle's length in seconds and its blend weight (0 to 1).
struct AnimatorClipInfo {
    std::string clipName;
    float length = 0.0f;
    float weight = 1.0f;
};

}
