#pragma once

#include "core/SaveData/BucketBase.h"

#include <string_view>

namespace QVCore::SaveData
{
class KeyBucketMap;
}

// The save bucket "BUCKET_OBJECT_CUSTOMISATION". The truck's cosmetic items: lists of item ids with
// the customisation category's name as sub-key. It only declares keys (in the order of the
// constants below); values are read and written through the framework's typed save operations by
// key and optional sub-key.
class BucketObjectCustomisation final : public QVCore::SaveData::BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_OBJECT_CUSTOMISATION";

    static constexpr std::string_view OBJECT_CUSTOMISATION_UNLOCKED_ITEMS = "object_customisation_unlocked_items";
    static constexpr std::string_view OBJECT_CUSTOMISATION_EQUIPPED_ITEMS = "object_customisation_equipped_items";

    void AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};
