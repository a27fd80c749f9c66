/*
 * Keeps two containers in step: a hash map that answers lookups and a vector that holds
 * declaration order. Add puts an accepted key into both, RemoveOwner takes it out of both, and a
 * refused duplicate changes neither.
 */
#include "core/SaveData/KeyBucketMap.h"

#include "core/SaveData/BucketBase.h"

#include <stdexcept>
#include <vector>

namespace QVCore::SaveData
{

void KeyBucketMap::Add(std::string_view key, BucketBase& bucket)
{
    const auto found = m_owners.find(key);
    if (found != m_owners.end())
    {
        ThrowDuplicateKey(key, *found->second, bucket);
    }
    m_owners.emplace(std::string(key), &bucket);
    m_keys.emplace_back(key);
}

void KeyBucketMap::ThrowDuplicateKey(std::string_view key, const BucketBase& owner, const BucketBase& other)
{
    throw std::logic_error("save data: the value key \"" + std::string(key) + "\" of bucket \"" +
                           std::string(other.GetBucketKey()) + "\" is already declared by bucket \"" +
                           std::string(owner.GetBucketKey()) + "\"");
}

BucketBase* KeyBucketMap::Find(std::string_view key) const
{
    const auto found = m_owners.find(key);
    return found == m_owners.end() ? nullptr : found->second;
}

void KeyBucketMap::RemoveOwner(const BucketBase& bucket)
{
    // The lambda's key refers into m_keys, so erasing the map entry does not invalidate it.
    // Dropping each key from both containers in one pass leaves the remaining keys in their order.
    std::erase_if(m_keys, [&](const std::string& key) {
        const auto found = m_owners.find(key);
        if (found == m_owners.end() || found->second != &bucket)
        {
            return false;
        }
        m_owners.erase(found);
        return true;
    });
}

void KeyBucketMap::Clear()
{
    m_owners.clear();
    m_keys.clear();
}

}
