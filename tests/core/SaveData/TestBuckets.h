#pragma once

#include "core/SaveData/BucketBase.h"
#include "core/SaveData/KeyBucketMap.h"
#include "core/SaveData/SaveDataManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SaveDataTest
{

// A bucket with a bucket key and value keys chosen by the test; it cuts legacy keys that start
// with `legacyPrefix` (when one is given) down to the rest of the key.
class TestBucket final : public QVCore::SaveData::BucketBase
{
public:
    TestBucket(std::string bucketKey, std::vector<std::string> keys, std::string legacyPrefix = {})
        : m_bucketKey(std::move(bucketKey)), m_keys(std::move(keys)), m_legacyPrefix(std::move(legacyPrefix))
    {
    }

    void AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict) override
    {
        BucketBase::AddKeys(keyBucketDict);
        for (const std::string& key : m_keys)
        {
            keyBucketDict.Add(key, *this);
        }
    }
    std::string_view GetBucketKey() const override { return m_bucketKey; }
    std::optional<std::string> CutLegacyKey(std::string_view fullKey) const override
    {
        if (m_legacyPrefix.empty() || !fullKey.starts_with(m_legacyPrefix))
        {
            return std::nullopt;
        }
        return std::string(fullKey.substr(m_legacyPrefix.size()));
    }

private:
    std::string m_bucketKey;
    std::vector<std::string> m_keys;
    std::string m_legacyPrefix;
};

// A delegate that hands the manager the buckets a factory makes, and counts its calls.
class TestDelegate final : public QVCore::SaveData::SaveDataManager::IDelegate
{
public:
    using Factory = std::function<void(QVCore::SaveData::SaveDataManager::BucketList&)>;

    explicit TestDelegate(Factory factory) : m_factory(std::move(factory)) {}

    void CreateProjectBuckets(QVCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override
    {
        ++m_calls;
        m_listWasEmpty = bucketsToAdd.empty();
        m_factory(bucketsToAdd);
    }

    int m_calls = 0;
    bool m_listWasEmpty = false;

private:
    Factory m_factory;
};

}
