#include "backend/ServerObjects/ServerObjectMappings.h"

namespace QVServer::Server {

const MapObject* ClassMappings::Find(std::string_view serverKey) const
{
    const auto found = m_index.find(std::string(serverKey));
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

ServerObjectMappings::Registry& ServerObjectMappings::Get()
{
    static Registry registry;
    return registry;
}

bool ServerObjectMappings::CreateNewType(std::type_index type)
{
    Registry& registry = Get();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.map.try_emplace(type, std::make_unique<ClassMappings>()).second;
}

void ServerObjectMappings::AddMapping(std::type_index type, std::string serverKey,
                                      std::shared_ptr<const FieldAccess> field, bool uploadable)
{
    Registry& registry = Get();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.map.find(type);
    if (found == registry.map.end()) {
        return;
    }
    ClassMappings& mappings = *found->second;
    if (mappings.m_index.contains(serverKey)) {
        return;
    }
    mappings.m_index.emplace(serverKey, mappings.m_entries.size());
    mappings.m_entries.push_back(MapObject{std::move(serverKey), std::move(field), uploadable});
}

const ClassMappings* ServerObjectMappings::GetKeys(std::type_index type)
{
    Registry& registry = Get();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.map.find(type);
    return found == registry.map.end() ? nullptr : found->second.get();
}

const FieldAccess* ServerObjectMappings::GetValue(std::type_index type, std::string_view serverKey)
{
    const ClassMappings* mappings = GetKeys(type);
    const MapObject* entry = mappings != nullptr ? mappings->Find(serverKey) : nullptr;
    return entry != nullptr ? entry->field.get() : nullptr;
}

bool ServerObjectMappings::GetUploadable(std::type_index type, std::string_view serverKey)
{
    const ClassMappings* mappings = GetKeys(type);
    const MapObject* entry = mappings != nullptr ? mappings->Find(serverKey) : nullptr;
    return entry != nullptr && entry->uploadable;
}

}
