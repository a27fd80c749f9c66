/*
 * Holds an animator's live parameter values and evaluates transition conditions against them.
 * Values are matched to definitions by index, so each lookup first appends the values still
 * missing and then searches the controller's list by name. `Holds` reports the triggers it met but
 * leaves them set; the caller clears them once it acts on the result.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace Platform::detail {

// One animator's parameter values, in the controller's parameter order. Parameters appended to the
// controller later are picked up with their defaults on the next access.
class AnimatorParameters {
public:
    // `type` tells which field counts: `f` for Float, `i` for Int, and `b` for the types that are
    // not numbers.
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };

    // Needed when the controller changes, because `Sync` keeps existing values and would match
    // them to the wrong definitions.
    void Reset(const AnimatorController* controller)
    {
        m_values.clear();
        Sync(controller);
    }

    // The value of the named parameter, or null when the controller has none of that name.
    Value* Find(const AnimatorController* controller, std::string_view name)
    {
        Sync(controller);
        if (controller == nullptr) {
            return nullptr;
        }
        const std::vector<AnimatorParameterDefinition>& definitions = controller->Parameters();
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            if (definitions[i].name == name) {
                // Points into `m_values`, so it stays valid only until a later `Sync` appends a
                // value or `Reset` clears the list.
                return &m_values[i];
            }
        }
        return nullptr;
    }

    // Whether every condition holds; triggers they test are listed in `usedTriggers`.
    bool Holds(const AnimatorController* controller, const std::vector<AnimatorCondition>& conditions,
               std::vector<Value*>& usedTriggers)
    {
        // An empty list holds. On failure `usedTriggers` may already contain triggers from earlier
        // conditions, so it should be used only when the result is true.
        for (const AnimatorCondition& condition : conditions) {
            Value* value = Find(controller, condition.parameter);
            if (value == nullptr || !Holds(*value, condition)) {
                return false;
            }
            if (value->type == AnimatorParameterType::Trigger) {
                usedTriggers.push_back(value);
            }
        }
        return true;
    }

private:
    // A mode that does not suit the parameter's type fails, even a negated one: NotEqual on a
    // Float is false.
    static bool Holds(const Value& value, const AnimatorCondition& condition)
    {
        const bool isNumber = value.type == AnimatorParameterType::Float || value.type == AnimatorParameterType::Int;
        const float number = value.type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            return !isNumber && value.b;
        case AnimatorConditionMode::IfNot:
            return !isNumber && !value.b;
        case AnimatorConditionMode::Greater:
            return isNumber && number > condition.threshold;
        case AnimatorConditionMode::Less:
            return isNumber && number < condition.threshold;
        case AnimatorConditionMode::Equals:
            // The threshold is cut to a whole number, so 2.9 compares as 2.
            return value.type == AnimatorParameterType::Int && value.i == static_cast<int32_t>(condition.threshold);
        case AnimatorConditionMode::NotEqual:
            return value.type == AnimatorParameterType::Int && value.i != static_cast<int32_t>(condition.threshold);
        }
        return false;
    }

    void Sync(const AnimatorController* controller)
    {
        if (controller == nullptr) {
            return;
        }
        const std::vector<AnimatorParameterDefinition>& definitions = controller->Parameters();
        // Starts after the values already held, so appended parameters get defaults while current
        // values survive.
        for (std::size_t i = m_values.size(); i < definitions.size(); ++i) {
            const AnimatorParameterDefinition& definition = definitions[i];
            m_values.push_back(Value{.type = definition.type,
                                     .f = definition.defaultFloat,
                                     .i = definition.defaultInt,
                                     .b = definition.defaultBool});
        }
    }

    std::vector<Value> m_values;
};

}
