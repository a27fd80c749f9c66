#pragma once

#include "backend/Dynamic.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Platform
{
class PreferenceStore;
}

namespace QVCore::SaveData
{

class KeyBucketMap;

// A save bucket: a named group of saved values, stored as one text entry of the preference store
// under the bucket key. A bucket declares the value keys it owns (AddKeys); the save-data manager
// routes every typed read and write of those keys to it. Values are kept by stored key (the value
// key followed by the optional sub-key) in an insertion-ordered table.
//
// Buckets are owned by the SaveDataManager and live as long as it. Main thread only.
class BucketBase
{
public:
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_COMPRESSED = "compressed";
    static constexpr std::string_view KEY_DATA = "data";
    // Appended to the bucket key to name the preference-store entry that keeps unreadable stored
    // text; an entry of its own, so the bucket's envelope keeps its exact form.
    static constexpr std::string_view DAMAGED_KEY_SUFFIX = "_damaged";

    BucketBase();
    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Declares the bucket's value keys in `keyBucketDict`, each owned by this bucket. Declares
    // nothing in the base; overrides call the base first. Throws std::logic_error (from the map)
    // when a key is already declared by another bucket.
    virtual void AddKeys(KeyBucketMap& keyBucketDict);
    virtual void RemoveAnyOldKeys() {}
    virtual void TransferAnyKeysToAnotherBucket() {}
    // The preference-store key of the bucket; the view stays valid as long as the bucket.
    virtual std::string_view GetBucketKey() const = 0;
    // The preference-store key that keeps this bucket's last unreadable text.
    std::string GetDamagedKey() const;
    // Hook run after the stored text has been read (or found unreadable).
    virtual void ProcessDataFromDisk() {}
    // The part of a legacy full key this bucket recognises, or nullopt (the base recognises none).
    virtual std::optional<std::string> CutLegacyKey(std::string_view fullKey) const;

    // Replaces the values with those of the stored text under the bucket key; an absent or
    // unreadable text gives an empty table (the text itself is left as it is). A null store reads
    // as empty. The bucket is clean afterwards.
    //
    // Unreadable text is also copied, unflushed, to the entry GetDamagedKey() and reported on the
    // platform log (the key only, never the text), so that a player's values can be recovered by
    // hand after the next write has replaced the bucket's text. The copy is replaced only by other
    // unreadable text; reading the same text again changes nothing.
    void LoadFromDisk(Platform::PreferenceStore* store);
    // When changed, stores the bucket's text (BucketEnvelope::Encode) under the bucket key, without
    // flushing the store, and marks the bucket clean.
    void SaveToDisk(Platform::PreferenceStore& store);

    // The value under a stored key, or null. The pointer stays valid until the bucket next changes.
    const Dynamic* FindValue(std::string_view storedKey) const { return m_data.Find(storedKey); }
    // Stores a value (replacing an earlier one in place) and marks the bucket changed, even when the
    // value is the same.
    void SetValue(std::string_view storedKey, Dynamic value);
    // Removes a stored value; marks the bucket changed only when something was removed, and never
    // clears the mark. False when nothing was stored under the key.
    bool RemoveValue(std::string_view storedKey);
    // Drops every value and marks the bucket changed.
    void ClearValues();

    // The value table: a Dynamic of the table kind, always.
    const Dynamic& Data() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

protected:
    // Declares each key of `keys`, in order, as owned by this bucket.
    void DeclareKeys(KeyBucketMap& keyBucketDict, std::initializer_list<std::string_view> keys);

    Dynamic m_data;
    // Kept for games whose buckets use them; the buckets of this game leave them empty.
    std::set<std::string, std::less<>> m_keysToRemove;
    std::set<std::string, std::less<>> m_keysToIgnoreOnServerLoad;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;

private:
    void KeepDamagedText(Platform::PreferenceStore& store, const std::string& text) const;
};

}
