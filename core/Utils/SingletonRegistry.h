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
    ~SingletonRegistry();
    SingletonRegistry(const SingletonRegistry&) = delete;
    SingletonRegistry& operator=(const SingletonRegistry&) = delete;

    State& StateOf(std::type_index type);

    // The state of `type` in the current application; null when no application exists.
    static State* CurrentState(std::type_index type);

    // The object name of a type's created instance: its namespace and class name joined by ".".
    static std::string FullTypeName(const std::type_info& type);

private:
    // The registry of the application that asked last, so that the next lookup skips the service
    // search; a registry forgets itself here when it goes, before its application's address can be
    // reused by another.
    struct Recent
    {
        Platform::Application* app = nullptr;
        SingletonRegistry* registry = nullptr;
    };
    static Recent s_recent;

    // The states by type; the entries never move, so pointers to them stay good.
    std::unordered_map<std::type_index, State> m_states;
    // The same states by the address of the type's name, found without hashing the name: every
    // lookup of a scene singleton passes through here. An address not seen yet (another copy of a
    // type's info) is looked up by type once, so it still finds the type's own state.
    std::unordered_map<const char*, State*> m_byNameAddress;
};

}
