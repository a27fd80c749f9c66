#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Server {

// The registry of object types: from a document's "object_type" text to a new record of its class,
// and from a class back to its text. Filled once while the back-end client initialises (the game's
// types first, then the framework's) and only read afterwards; nothing removes an entry. The
// registry lives for the process. Safe to call from any thread.
class ServerObjectFactory {
public:
    using Factory = std::function<std::shared_ptr<ServerObjectDocument>()>;

    ServerObjectFactory() = delete;

    // The first registration of a name wins; a later one is ignored. Registering constructs one
    // record, so that T's mappings and those of its nested classes exist before any response.
    template<class T>
    requires std::is_base_of_v<ServerObjectDocument, T> && std::is_default_constructible_v<T>
    static void RegisterType(const std::string& objectType)
    {
        if (Register(objectType, typeid(T), [] { return std::make_shared<T>(); })) {
            std::make_shared<T>()->Mappings();
        }
    }

    // A new record of the class registered under objectType; null for an unknown or empty name.
    static std::shared_ptr<ServerObjectDocument> CreateInstance(std::string_view objectType);
    // The first name, in registration order, whose class is exactly type; none when there is none.
    static std::optional<std::string> GetObjectType(std::type_index type);
    template<class T>
    static std::optional<std::string> GetObjectType()
    {
        return GetObjectType(typeid(T));
    }
    static bool IsRegistered(std::string_view objectType);
    // Every registered name in registration order.
    static std::vector<std::string> GetObjectTypes();

private:
    static bool Register(const std::string& objectType, std::type_index type, Factory factory);
};

// Registers the framework's object types, in their fixed order, after the game's. Record classes
// join the list as they are written, one line each in FrameworkServerObjects.cpp.
void RegisterFrameworkServerObjects();

}
