#include "core/SaveData/BucketBase.h"

#include "core/Debugging/PlatformLog.h"
#include "core/SaveData/BucketEnvelope.h"
#include "core/SaveData/KeyBucketMap.h"
#include "platform/storage/PreferenceStore.h"

#include <string>
#include <utility>

namespace QVCore::SaveData
{

BucketBase::BucketBase() : m_data(Dynamic::MakeTable())
{
}

void BucketBase::AddKeys(KeyBucketMap& keyBucketDict)
{
}

std::optional<std::string> BucketBase::CutLegacyKey(std::string_view fullKey) const
{
    return std::nullopt;
}

std::string BucketBase::GetDamagedKey() const
{
    std::string key(GetBucketKey());
    key += DAMAGED_KEY_SUFFIX;
    return key;
}

void BucketBase::LoadFromDisk(Platform::PreferenceStore* store)
{
    const std::string text = store != nullptr ? store->GetString(GetBucketKey()) : std::string();
    std::optional<Dynamic> table = BucketEnvelope::Decode(text);
    if (!table && store != nullptr)
    {
        KeepDamagedText(*store, text);
    }
    m_data = table ? std::move(*table) : Dynamic::MakeTable();
    ProcessDataFromDisk();
    m_needsSaveToDisk = false;
}

void BucketBase::KeepDamagedText(Platform::PreferenceStore& store, const std::string& text) const
{
    // The bucket starts empty and its next write replaces the text; without this copy whatever
    // the player had in it would be gone for good. Found again unchanged (the bucket was not
    // written since), it is already kept and the store stays clean.
    const std::string damagedKey = GetDamagedKey();
    if (store.HasKey(damagedKey) && store.GetString(damagedKey) == text)
    {
        return;
    }
    store.SetString(damagedKey, text);
    Debugging::PlatformLog("Save bucket " + std::string(GetBucketKey()) + " was unreadable and starts empty; its " +
                           std::to_string(text.size()) + " bytes of stored text are kept under " + damagedKey);
}

void BucketBase::SaveToDisk(Platform::PreferenceStore& store)
{
    if (!m_needsSaveToDisk)
    {
        return;
    }
    // Only a table nested past the codec's depth limit cannot be written at all; the setters store
    // flat values, so keeping the previous text is the only sound choice left.
    if (std::optional<std::string> text = BucketEnvelope::Encode(m_data))
    {
        store.SetString(GetBucketKey(), std::move(*text));
    }
    m_needsSaveToDisk = false;
}

void BucketBase::SetValue(std::string_view storedKey, Dynamic value)
{
    m_data.Set(storedKey, std::move(value));
    m_needsSaveToDisk = true;
}

bool BucketBase::RemoveValue(std::string_view storedKey)
{
    if (!m_data.Remove(storedKey))
    {
        return false;
    }
    m_needsSaveToDisk = true;
    return true;
}

void BucketBase::ClearValues()
{
    m_data = Dynamic::MakeTable();
    m_needsSaveToDisk = true;
}

void BucketBase::DeclareKeys(KeyBucketMap& keyBucketDict, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys)
    {
        keyBucketDict.Add(key, *this);
    }
}

}
