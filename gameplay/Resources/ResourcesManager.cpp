/*
 * Loads counters from the preference store on registration and afterwards answers reads from the
 * map. `Add`, `OverrideValue` and `Purchase` all write through `Store`, which ignores ids that are
 * not registered.
 */
#include "gameplay/Resources/ResourcesManager.h"

#include <limits>

#include "gameplay/Utils/PreferenceStoreExtension.h"

namespace QVGameplay
{

namespace
{

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
    {
        // Two values overflow only when they have the same sign, so the sign of `b` tells which
        // end was passed: the maximum plus 5 stays at the maximum.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}

std::string ResourcesManager::PreferenceKey(std::string_view resourceId)
{
    return std::string(PREFS_RESOURCE) + std::string(resourceId);
}

void ResourcesManager::RegisterResource(const std::string& resourceId)
{
    if (IsRegistered(resourceId))
    {
        return;
    }
    const std::int64_t value = PreferenceStoreExtension::GetLong(PreferenceKey(resourceId), 0);
    // Entered before the event is raised, so a handler that calls `GetResource` already finds the
    // value.
    m_resourcesValues.emplace(resourceId, value);
    SendResourceValueChanged(resourceId, value);
}

std::int64_t ResourcesManager::GetResource(std::string_view resourceId) const
{
    const auto found = m_resourcesValues.find(resourceId);
    return found != m_resourcesValues.end() ? found->second : 0;
}

void ResourcesManager::Store(const std::string& resourceId, std::int64_t value)
{
    const auto found = m_resourcesValues.find(resourceId);
    if (found == m_resourcesValues.end())
    {
        return;
    }
    PreferenceStoreExtension::SetLong(PreferenceKey(resourceId), value);
    // Updated before the event for the same reason: handlers see the new value in the map.
    found->second = value;
    SendResourceValueChanged(resourceId, value);
}

void ResourcesManager::Add(const std::string& resourceId, std::int64_t value)
{
    Store(resourceId, SaturatingAdd(GetResource(resourceId), value));
}

void ResourcesManager::OverrideValue(const std::string& resourceId, std::int64_t newValue)
{
    Store(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, std::int64_t cost)
{
    if (!IsRegistered(resourceId) || GetResource(resourceId) < cost)
    {
        return false;
    }
    // Spends by adding the negated cost: 100 with a cost of 30 becomes 70. The smallest 64-bit
    // value has no positive counterpart and negating it would overflow, so the maximum stands in
    // for it.
    Store(resourceId, SaturatingAdd(GetResource(resourceId), cost == std::numeric_limits<std::int64_t>::min()
                                                                 ? std::numeric_limits<std::int64_t>::max()
                                                                 : -cost));
    return true;
}

}
