#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// Any number of named 64-bit counters (coins, gems, energy), each kept in the preference store
// under "Resource_" followed by its id and held in memory once registered. Every change writes the
// store, then the map, then raises `ResourceValueChanged` with the new value. Operations on an id
// that was never registered read 0 and register nothing. Main thread only.
class ResourcesManager : public QVCore::Utils::MonoSingleton<ResourcesManager>
{
public:
    static constexpr std::string_view PREFS_RESOURCE = "Resource_";

    static constinit inline Platform::Event<std::string, std::int64_t> ResourceValueChanged;

    // Loads the stored value (0 on a new install) and raises the event with it. Registering an id
    // again changes nothing.
    void RegisterResource(const std::string& resourceId);
    bool IsRegistered(std::string_view resourceId) const { return m_resourcesValues.contains(resourceId); }
    std::int64_t GetResource(std::string_view resourceId) const;
    // Adds `value` (negative amounts too); held at the ends of the 64-bit range.
    void Add(const std::string& resourceId, std::int64_t value);
    void OverrideValue(const std::string& resourceId, std::int64_t newValue);
    // False (and no change) when the value is below the cost.
    bool Purchase(const std::string& resourceId, std::int64_t cost);
    bool CanAfford(std::string_view resourceId, std::int64_t cost) const { return GetResource(resourceId) >= cost; }

    static void SendResourceValueChanged(const std::string& resource, std::int64_t newValue)
    {
        ResourceValueChanged.Send(resource, newValue);
    }
    static std::string PreferenceKey(std::string_view resourceId);

protected:
    void Init() override {}

private:
    void Store(const std::string& resourceId, std::int64_t value);

    std::map<std::string, std::int64_t, std::less<>> m_resourcesValues;
};

}
