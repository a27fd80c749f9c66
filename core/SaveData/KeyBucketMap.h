#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QVCore::SaveData
{

class BucketBase;

// Hash of text keys that also takes string views, so lookups by view make no copy.
struct TextKeyHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// The save-data manager's one table from value key to the bucket that declared it. A value key may
// be declared by one bucket only: a second declaration is a configuration error, reported by Add
// throwing, so that start-up stops instead of values silently landing in the wrong bucket.
// The buckets are not owned; they belong to the manager, which keeps them alive as long as the map.
// Main thread only.
class KeyBucketMap
{
public:
    // Declares `key` as owned by `bucket`. Throws std::logic_error naming the key and both bucket
    // keys when the key is already declared; the map is then unchanged.
    void Add(std::string_view key, BucketBase& bucket);

    // The bucket that declared `key`, or null.
    BucketBase* Find(std::string_view key) const;

    std::size_t Size() const { return m_keys.size(); }
    // Every declared key, in declaration order.
    const std::vector<std::string>& KeysInOrder() const { return m_keys; }

    // Throws the error of a key declared by `owner` and again by `other`.
    [[noreturn]] static void ThrowDuplicateKey(std::string_view key, const BucketBase& owner, const BucketBase& other);

    // Forgets every key declared by `bucket`.
    void RemoveOwner(const BucketBase& bucket);
    void Clear();

private:
    std::unordered_map<std::string, BucketBase*, TextKeyHash, std::equal_to<>> m_owners;
    std::vector<std::string> m_keys;
};

}
