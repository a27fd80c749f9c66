/*
 * Finds the singleton state of a type in the current application and builds dotted type names. A
 * lookup goes through a static one-entry cache to the application's registry, then to the state by
 * name address, falling back to the type.
 */
#include "core/Utils/SingletonRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace QVCore::Utils {

SingletonRegistry::Recent SingletonRegistry::s_recent;

SingletonRegistry::State* SingletonRegistry::CurrentState(std::type_index type)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr) {
        return nullptr;
    }
    if (s_recent.app != app)
    {
        s_recent = Recent{app, &app->Service<SingletonRegistry>()};
    }
    return &s_recent.registry->StateOf(type);
}

SingletonRegistry::~SingletonRegistry()
{
    if (s_recent.registry == this)
    {
        s_recent = Recent{};
    }
}

SingletonRegistry::State& SingletonRegistry::StateOf(std::type_index type)
{
    const char* nameAddress = type.name();
    if (auto found = m_byNameAddress.find(nameAddress); found != m_byNameAddress.end())
    {
        return *found->second;
    }
    // Creates a default state for a new type, or finds the one already made under another name
    // address.
    State& state = m_states[type];
    m_byNameAddress.emplace(nameAddress, &state);
    return state;
}

std::string SingletonRegistry::FullTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Both colons are consumed together: "A::B" becomes "A.B".
        if (name.compare(i, 2, "::") == 0) {
            result.push_back('.');
            ++i;
        } else {
            result.push_back(name[i]);
        }
    }
    return result;
}

}
