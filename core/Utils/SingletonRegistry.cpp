#include "core/Utils/SingletonRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace QVCore::Utils {

SingletonRegistry::State* SingletonRegistry::CurrentState(std::type_index type)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr) {
        return nullptr;
    }
    return &app->Service<SingletonRegistry>().StateOf(type);
}

std::string SingletonRegistry::FullTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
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
