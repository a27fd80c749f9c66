#include "backend/ServerObjects/ServerObjectFactory.h"

namespace QVServer::Server {

namespace {

struct Entry {
    std::string objectType;
    std::type_index type;
    ServerObjectFactory::Factory factory;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

}

bool ServerObjectFactory::Register(const std::string& objectType, std::type_index type, Factory factory)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    for (const Entry& entry : registry.entries) {
        if (entry.objectType == objectType) {
            return false;
        }
    }
    registry.entries.push_back(Entry{objectType, type, std::move(factory)});
    return true;
}

std::shared_ptr<ServerObjectDocument> ServerObjectFactory::CreateInstance(std::string_view objectType)
{
    Factory factory;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        for (const Entry& entry : registry.entries) {
            if (entry.objectType == objectType) {
                factory = entry.factory;
                break;
            }
        }
    }
    return factory ? factory() : nullptr;
}

std::optional<std::string> ServerObjectFactory::GetObjectType(std::type_index type)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    for (const Entry& entry : registry.entries) {
        if (entry.type == type) {
            return entry.objectType;
        }
    }
    return std::nullopt;
}

bool ServerObjectFactory::IsRegistered(std::string_view objectType)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    for (const Entry& entry : registry.entries) {
        if (entry.objectType == objectType) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ServerObjectFactory::GetObjectTypes()
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    std::vector<std::string> names;
    names.reserve(registry.entries.size());
    for (const Entry& entry : registry.entries) {
        names.push_back(entry.objectType);
    }
    return names;
}

}
