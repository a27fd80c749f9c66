/*
 * Routes typed reads and writes of saved values to the bucket that declared the value key.
 * Initialise builds the buckets, registers their keys, loads their texts and then runs the
 * transfer and old-key hooks; value lookups find a bucket only once its keys are registered.
 * Getters go through FindValue, and most fall back to a plain preference-store entry when the
 * bucket holds nothing. Setters end in Store, which hands the value to the bucket, and SaveToDisk
 * or Save later has the buckets write to the preference store.
 */
#include "core/SaveData/SaveDataManager.h"

#include "core/SaveData/FrameworkBuckets.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace QVCore::SaveData
{
namespace
{

// Succeeds only when the number takes up the whole text: "12" gives 12, while "12x", " 12", "+12"
// and empty text give nullopt, as does a number outside T's range. std::from_chars ignores the
// locale, so the decimal point is the same on every device.
template<class T>
std::optional<T> ParseWhole(std::string_view text)
{
    T value{};
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
    {
        return std::nullopt;
    }
    return value;
}

// The store has no query for the kind of an entry, and its string getter answers with the
// default for an entry of another kind; two reads with different defaults tell the cases apart.
std::optional<std::string> LegacyString(const Platform::PreferenceStore& store, std::string_view key,
                                        std::optional<std::string> defaultValue)
{
    // A missing entry or one of another kind answers "" and then "-", which gives the default. A
    // stored empty text answers "" both times and is returned as it is; a stored "-" is returned
    // after the first read.
    std::string text = store.GetString(key, "");
    if (text.empty() && store.GetString(key, "-") == "-")
    {
        return defaultValue;
    }
    return text;
}

}

void SaveDataManager::Initialise(IDelegate* delegate)
{
    // Clear also resets m_keysRegistered, so the AddBucket calls made by CreateBuckets only
    // collect buckets. It nulls m_delegate too, so the delegate must be set after it.
    Clear();
    m_delegate = delegate;
    try
    {
        CreateBuckets();
        for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
        {
            bucket->AddKeys(m_keyBucketDict);
        }
    }
    catch (...)
    {
        // A duplicate key can turn up when some buckets are already registered, so the partly
        // filled table goes together with the buckets it points to.
        Clear();
        throw;
    }
    m_delegate = nullptr;
    m_keysRegistered = true;

    Platform::PreferenceStore* store = CurrentStore();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->LoadFromDisk(store);
    }
    // Every bucket is loaded before the first transfer hook runs, so a hook can find values in the
    // other buckets. Old keys are removed last, after the transfers have had their chance to move
    // data.
    TransferAnyDataBetweenBuckets();
    RemoveAnyOldKeys();
}

// The order here is also the order of loading, hooks and saving. Framework buckets go in first and
// nothing may be replaced, so a project bucket that repeats a framework bucket key is dropped.
void SaveDataManager::CreateBuckets()
{
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketDebug>(), false);
    AddBucket(std::make_unique<BucketGameCore>(), false);
    AddBucket(std::make_unique<BucketCore>(), false);
    AddBucket(std::make_unique<BucketAds>(), false);
    AddBucket(std::make_unique<BucketGDPR>(), false);
    AddBucket(std::make_unique<BucketProducts>(), false);
    AddBucket(std::make_unique<BucketSpecialOffer>(), false);
    AddBucket(std::make_unique<BucketCrossPromotion>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketRating>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    AddBucket(std::make_unique<BucketClientAB>(), false);
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>(), false);
    AddBucket(std::make_unique<BucketAnalytics>(), false);
    if (m_delegate != nullptr)
    {
        BucketList projectBuckets;
        m_delegate->CreateProjectBuckets(projectBuckets);
        for (std::unique_ptr<BucketBase>& bucket : projectBuckets)
        {
            AddBucket(std::move(bucket), false);
        }
    }
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket)
{
    if (!bucket)
    {
        return;
    }
    BucketBase* const added = bucket.get();
    const auto present = m_storageKeyBucketDict.find(added->GetBucketKey());
    BucketBase* const replaced = present != m_storageKeyBucketDict.end() ? present->second : nullptr;
    if (replaced != nullptr && !allowReplaceBucket)
    {
        return;
    }
    if (m_keysRegistered)
    {
        // Must run before the first change below, because it may throw.
        CheckLateKeys(*added, replaced);
    }
    if (replaced != nullptr)
    {
        // The keys must be forgotten before erase_if destroys the replaced bucket; otherwise
        // m_keyBucketDict would keep pointers to a dead object.
        m_keyBucketDict.RemoveOwner(*replaced);
        std::erase_if(m_buckets, [replaced](const std::unique_ptr<BucketBase>& b) { return b.get() == replaced; });
        present->second = added;
    }
    else
    {
        m_storageKeyBucketDict.emplace(std::string(added->GetBucketKey()), added);
    }
    m_buckets.push_back(std::move(bucket));
    if (m_keysRegistered)
    {
        // A late bucket catches up here on what Initialise does for the others. Its own keys
        // cannot clash with those of the replaced bucket, which are already gone.
        added->AddKeys(m_keyBucketDict);
        added->LoadFromDisk(CurrentStore());
    }
}

void SaveDataManager::CheckLateKeys(BucketBase& bucket, const BucketBase* replaced) const
{
    // Declaring into a scratch map first finds a clash before anything changes, so a rejected
    // bucket leaves the manager as it was.
    KeyBucketMap declared;
    // A key that the bucket declares twice itself already throws here, from the scratch map's Add.
    bucket.AddKeys(declared);
    for (const std::string& key : declared.KeysInOrder())
    {
        const BucketBase* owner = m_keyBucketDict.Find(key);
        // A key held by the bucket about to be replaced is no clash, since AddBucket removes that
        // bucket's keys before it registers the new ones.
        if (owner != nullptr && owner != replaced)
        {
            KeyBucketMap::ThrowDuplicateKey(key, *owner, bucket);
        }
    }
}

void SaveDataManager::Clear()
{
    m_delegate = nullptr;
    // Both tables hold raw pointers to buckets owned by m_buckets, so they are emptied before the
    // buckets are destroyed.
    m_keyBucketDict.Clear();
    m_storageKeyBucketDict.clear();
    m_buckets.clear();
    m_keysRegistered = false;
}

std::string SaveDataManager::StoredKey(std::string_view key, std::string_view subKey)
{
    std::string stored;
    stored.reserve(key.size() + subKey.size());
    stored.append(key).append(subKey);
    return stored;
}

const Dynamic* SaveDataManager::FindValue(std::string_view key, std::string_view subKey,
                                          const BucketBase*& bucket) const
{
    // Set even when no value is found, so that getters can tell an undeclared key (null, default
    // at once) from a declared key without a value (legacy entry tried next).
    bucket = m_keyBucketDict.Find(key);
    if (bucket == nullptr)
    {
        return nullptr;
    }
    return subKey.empty() ? bucket->FindValue(key) : bucket->FindValue(StoredKey(key, subKey));
}

void SaveDataManager::Store(std::string_view key, std::string_view subKey, Dynamic value)
{
    BucketBase* const bucket = m_keyBucketDict.Find(key);
    if (bucket == nullptr)
    {
        return;
    }
    if (subKey.empty())
    {
        bucket->SetValue(key, std::move(value));
    }
    else
    {
        bucket->SetValue(StoredKey(key, subKey), std::move(value));
    }
}

std::int32_t SaveDataManager::GetInt(std::string_view key, std::string_view subKey, std::int32_t defaultValue) const
{
    const BucketBase* bucket = nullptr;
    if (const Dynamic* value = FindValue(key, subKey, bucket))
    {
        return value->AsInt32(defaultValue);
    }
    if (bucket == nullptr)
    {
        return defaultValue;
    }
    // The plain entry is looked up without the sub-key: "a" with sub-key "1" and "a" with sub-key
    // "2" both fall back to the entry "a".
    const Platform::PreferenceStore* store = CurrentStore();
    return store != nullptr && store->HasKey(key) ? store->GetInt(key, defaultValue) : defaultValue;
}

bool SaveDataManager::GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const
{
    // Only 1 counts as true: a stored 2 reads as false even when the default is true.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const
{
    const BucketBase* bucket = nullptr;
    if (const Dynamic* value = FindValue(key, subKey, bucket))
    {
        if (value->IsString())
        {
            const std::optional<float> parsed = ParseWhole<float>(value->AsString());
            // "1.5" gives 1.5 and "1.5x" the default. std::from_chars also accepts "inf" and
            // "nan", which the finite check turns into the default.
            return parsed && std::isfinite(*parsed) ? *parsed : defaultValue;
        }
        return value->AsFloat(defaultValue);
    }
    if (bucket == nullptr)
    {
        return defaultValue;
    }
    const Platform::PreferenceStore* store = CurrentStore();
    return store != nullptr && store->HasKey(key) ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::optional<std::string> SaveDataManager::GetString(std::string_view key, std::string_view subKey,
                                                      std::optional<std::string> defaultValue) const
{
    const BucketBase* bucket = nullptr;
    if (const Dynamic* value = FindValue(key, subKey, bucket))
    {
        // A stored null is a value of its own: it gives nullopt instead of the default and keeps
        // the legacy entry from being read.
        if (value->IsNull())
        {
            return std::nullopt;
        }
        if (value->IsString())
        {
            return std::string(value->AsString());
        }
        return defaultValue;
    }
    if (bucket == nullptr)
    {
        return defaultValue;
    }
    const Platform::PreferenceStore* store = CurrentStore();
    return store != nullptr && store->HasKey(key) ? LegacyString(*store, key, std::move(defaultValue))
                                                  : defaultValue;
}

std::int64_t SaveDataManager::GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const
{
    const BucketBase* bucket = nullptr;
    const Dynamic* value = FindValue(key, subKey, bucket);
    if (value == nullptr || !value->IsString())
    {
        return defaultValue;
    }
    // The default covers only a missing or non-text value. Text such as "12a", or a number beyond
    // 64 bits, gives 0 even when the default is 5.
    return ParseWhole<std::int64_t>(value->AsString()).value_or(0);
}

void SaveDataManager::SetInt(std::string_view key, std::string_view subKey, std::int32_t value)
{
    Store(key, subKey, Dynamic(value));
}

void SaveDataManager::SetBool(std::string_view key, std::string_view subKey, bool value)
{
    Store(key, subKey, Dynamic(value ? 1 : 0));
}

void SaveDataManager::SetFloat(std::string_view key, std::string_view subKey, float value)
{
    // The JSON writer would turn it into 0 at the next write anyway; storing 0 now keeps the value
    // read back in this run equal to the one read after a restart.
    Store(key, subKey, Dynamic(std::isfinite(value) ? value : 0.0f));
}

void SaveDataManager::SetString(std::string_view key, std::string_view subKey, std::optional<std::string> value)
{
    // Having no value is stored as a null, not as a removal, so GetString later gives nullopt.
    // After DeleteKey it would give the legacy entry or the default.
    Store(key, subKey, value ? Dynamic(std::move(*value)) : Dynamic());
}

void SaveDataManager::SetLong(std::string_view key, std::string_view subKey, std::int64_t value)
{
    // The longest result, -9223372036854775808, has 20 characters, so the conversion cannot run
    // out of room and ec needs no check. std::to_chars writes no terminator, so the length comes
    // from end.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), value);
    Store(key, subKey, Dynamic(std::string_view(digits, static_cast<std::size_t>(end - digits))));
}

void SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey)
{
    BucketBase* const bucket = m_keyBucketDict.Find(key);
    if (bucket != nullptr)
    {
        bucket->RemoveValue(StoredKey(key, subKey));
    }
}

void SaveDataManager::DeleteAll()
{
    // Without a store the buckets are still emptied in memory. Only entries named by bucket keys
    // are deleted, so plain legacy entries stay and can still answer later reads.
    Platform::PreferenceStore* store = CurrentStore();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->ClearValues();
        if (store != nullptr)
        {
            store->DeleteKey(bucket->GetBucketKey());
        }
    }
}

void SaveDataManager::Save()
{
    // The buckets must put their texts into the store before it is flushed, or the flush would
    // miss the latest changes.
    SaveToDisk();
    if (Platform::PreferenceStore* store = CurrentStore())
    {
        store->Save();
    }
}

void SaveDataManager::SaveToDisk()
{
    Platform::PreferenceStore* store = CurrentStore();
    // Returns before any bucket is asked to save, so unsaved changes stay in the buckets for a
    // later call.
    if (store == nullptr)
    {
        return;
    }
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->SaveToDisk(*store);
    }
}

BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const
{
    return m_keyBucketDict.Find(key);
}

void SaveDataManager::RemoveAnyOldKeys()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->RemoveAnyOldKeys();
    }
}

void SaveDataManager::TransferAnyDataBetweenBuckets()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->TransferAnyKeysToAnotherBucket();
    }
}

std::string SaveDataManager::CutLegacyKey(std::string_view fullKey) const
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        std::optional<std::string> cut = bucket->CutLegacyKey(fullKey);
        // An empty result counts as no answer, and the search goes on with the next bucket in
        // creation order.
        if (cut && !cut->empty())
        {
            return std::move(*cut);
        }
    }
    return std::string(fullKey);
}

Platform::PreferenceStore* SaveDataManager::CurrentStore()
{
    Platform::Application* app = Platform::Application::Current();
    // Callers must allow for null: getters then give the default, and saving does nothing.
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

}
