#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVCore::Utils {

// Per-type state of the scene singletons. It lives with the application rather than in statics, so
// that every application (a test case, a fresh host run) starts with no instances and no
// initialisation done. Main thread only.
class SingletonRegistry {
public:
    struct ApplicationQuitting {
        bool quitting = false;
    };

    struct State {
        Platform::Ref<Platform::Component> instance;
        bool isInitialized = false;
        bool isTemporaryInstance = false;
        ApplicationQuitting isQuitting;
    };

    explicit SingletonRegistry(Platform::Application&) {}

    State& StateOf(std::type_index type) { return m_states[type]; }

    // The state of `type` in the current application; null when no application exists.
    static State* CurrentState(std::type_index type);

    // The object name of a type's created instance: its namespace and class name joined by ".".
    static std::string FullTypeName(const std::type_info& type);

private:
    std::unordered_map<std::type_index, State> m_states;
};

}
