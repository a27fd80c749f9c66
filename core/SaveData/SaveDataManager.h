#pragma once

#include "core/SaveData/BucketBase.h"
#include "core/SaveData/KeyBucketMap.h"
#include "core/SaveData/ListSaveHolder.h"
#include "core/SaveData/TemplateDictionary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform
{
class PreferenceStore;
}

namespace QVCore::SaveData
{

// Owns the save buckets, maps every value key to the bucket that declared it, reads every bucket
// once at start-up and writes the changed ones when asked. Callers address a value by value key and
// optional sub-key: the stored key is the value key followed directly by the sub-key (the value key
// alone when the sub-key is empty), and the bucket is chosen by the value key alone. A value key
// that no bucket declares is not stored: reads give the default, writes and deletes do nothing.
//
// The preference store is reached through the current Platform::Application
// (`Service<Platform::PreferenceStore>()`) at each use, as the engine's static accessor would; no
// reference to it is kept. Without a current application buckets read as empty and nothing is
// stored.
//
// Lives as long as the start-up component (the whole run). Main thread only.
class SaveDataManager
{
public:
    using BucketList = std::vector<std::unique_ptr<BucketBase>>;

    // The game's hook for adding its own buckets.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // Appends the game's buckets, in the order they are to be created, to the given empty list.
        // Called once, from Initialise.
        virtual void CreateProjectBuckets(BucketList& bucketsToAdd) = 0;
    };

    SaveDataManager() = default;
    virtual ~SaveDataManager() = default;
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the framework's sixteen buckets and then the delegate's (null: none), registers their
    // value keys in creation order and reads every bucket's stored text. The delegate is used only
    // during this call and not kept. Called once at start-up; a later call starts over from the
    // stored texts, dropping unsaved changes.
    // Throws std::logic_error naming the key when two buckets declare the same value key; the
    // manager then holds no bucket, and start-up is expected to stop.
    void Initialise(IDelegate* delegate);

    // Typed reads. A value key that no bucket declares gives the default. For a declared key whose
    // stored key holds nothing, GetInt, GetBool, GetFloat and GetString fall back to a plain
    // preference-store entry under the value key alone (how older builds kept values), read with
    // the given default. A stored value of another kind than the one asked for gives the default,
    // except that GetFloat converts every number kind and numeric text.
    std::int32_t GetInt(std::string_view key, std::string_view subKey, std::int32_t defaultValue) const;
    // True exactly when GetInt, with 1 or 0 as its default, gives 1.
    bool GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const;
    float GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const;
    // nullopt stands for a stored null.
    std::optional<std::string> GetString(std::string_view key, std::string_view subKey,
                                         std::optional<std::string> defaultValue) const;
    // Stored text parsed as a decimal 64-bit integer; text that does not parse gives 0. A stored
    // value that is not text gives the default; there is no plain-entry fallback.
    std::int64_t GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const;

    // Typed writes: store the value under the stored key and mark the bucket changed (even when the
    // value is the same). SetBool stores the integer 1 or 0; SetFloat stores 0 for a non-finite
    // value, which JSON cannot hold; SetLong stores decimal text, so every 64-bit value survives.
    void SetInt(std::string_view key, std::string_view subKey, std::int32_t value);
    void SetBool(std::string_view key, std::string_view subKey, bool value);
    void SetFloat(std::string_view key, std::string_view subKey, float value);
    void SetString(std::string_view key, std::string_view subKey, std::optional<std::string> value);
    void SetLong(std::string_view key, std::string_view subKey, std::int64_t value);

    // A list stored as the text of a ListSaveHolder; a new empty list when nothing, empty text or
    // unreadable text is stored.
    template<SaveListValue T>
    std::vector<T> GetList(std::string_view key, std::string_view subKey = {}) const;
    template<SaveListValue T>
    void SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list);

    // A map stored as the text of a TemplateDictionary; a new empty map when nothing, empty text or
    // unreadable text is stored.
    template<SaveListValue K, SaveListValue V>
    std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey = {}) const;
    template<SaveListValue K, SaveListValue V>
    void SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& map);

    // Removes one stored value; the bucket is marked changed only when something was removed (an
    // earlier mark stays). A plain legacy entry is left alone.
    void DeleteKey(std::string_view key, std::string_view subKey = {});
    // Empties every bucket, deletes every bucket's stored text from the store at once, and marks
    // every bucket changed, so the next write stores envelopes of empty tables.
    void DeleteAll();

    // SaveToDisk, then the preference store is flushed to storage.
    void Save();
    // Every changed bucket stores its text, in creation order; the store is not flushed.
    void SaveToDisk();

    // The bucket that declared the value key, or null. Valid as long as the manager, unless a
    // replacing AddBucket removes it.
    BucketBase* GetBucketForKey(std::string_view key) const;

    // Adds a bucket at the end of the list. A bucket whose bucket key is already present replaces
    // the present one (which is destroyed) only when allowReplaceBucket, and is dropped otherwise.
    // Value keys are registered by Initialise once all buckets are in; a bucket added after that
    // registers its keys and reads its stored text at once; when one of its keys is declared by
    // another bucket it throws std::logic_error as Initialise does, and nothing changes.
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);

    // The buckets' hooks of the same meaning, in creation order.
    void RemoveAnyOldKeys();
    virtual void TransferAnyDataBetweenBuckets();

    // The first non-empty result of the buckets' CutLegacyKey, else fullKey unchanged.
    std::string CutLegacyKey(std::string_view fullKey) const;

    virtual bool WantsServerTransfer() const { return false; }

    // Every bucket, in creation order.
    const BucketList& Buckets() const { return m_buckets; }
    const KeyBucketMap& KeyBuckets() const { return m_keyBucketDict; }

    // The stored key of a value key and a sub-key.
    static std::string StoredKey(std::string_view key, std::string_view subKey);

protected:
    // Adds the framework's sixteen buckets, then the delegate's, without replacement.
    virtual void CreateBuckets();

private:
    // The value under key and sub-key in the bucket that declared key, or null; `bucket` tells
    // whether some bucket declared it.
    const Dynamic* FindValue(std::string_view key, std::string_view subKey, const BucketBase*& bucket) const;
    void Store(std::string_view key, std::string_view subKey, Dynamic value);
    // Throws std::logic_error when `bucket` declares a key that a bucket other than `replaced` has.
    void CheckLateKeys(BucketBase& bucket, const BucketBase* replaced) const;
    void Clear();

    // The current application's preference store, or null without an application.
    static Platform::PreferenceStore* CurrentStore();

    IDelegate* m_delegate = nullptr;
    KeyBucketMap m_keyBucketDict;
    std::unordered_map<std::string, BucketBase*, TextKeyHash, std::equal_to<>> m_storageKeyBucketDict;
    BucketList m_buckets;
    bool m_keysRegistered = false;
};

template<SaveListValue T>
std::vector<T> SaveDataManager::GetList(std::string_view key, std::string_view subKey) const
{
    const std::string text = GetString(key, subKey, std::string()).value_or(std::string());
    if (text.empty())
    {
        return {};
    }
    std::optional<ListSaveHolder<T>> holder = ListSaveHolder<T>::FromJson(text);
    return holder ? std::move(holder->savedList) : std::vector<T>();
}

template<SaveListValue T>
void SaveDataManager::SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list)
{
    if (std::optional<std::string> text = ListSaveHolder<T>{list}.ToJson())
    {
        SetString(key, subKey, std::move(text));
    }
}

template<SaveListValue K, SaveListValue V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, std::string_view subKey) const
{
    const std::string text = GetString(key, subKey, std::string()).value_or(std::string());
    if (text.empty())
    {
        return {};
    }
    const std::optional<TemplateDictionary<K, V>> record = TemplateDictionary<K, V>::FromJson(text);
    return record ? record->ToMap() : std::map<K, V>();
}

template<SaveListValue K, SaveListValue V>
void SaveDataManager::SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& map)
{
    if (std::optional<std::string> text = TemplateDictionary<K, V>::FromMap(map).ToJson())
    {
        SetString(key, subKey, std::move(text));
    }
}

}
