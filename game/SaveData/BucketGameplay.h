#pragma once

#include "core/SaveData/BucketBase.h"

#include <string_view>

namespace QVCore::SaveData
{
class KeyBucketMap;
}

// The save bucket "BUCKET_GAMEPLAY". The game's own saved values. It only declares keys (in the
// order of the constants below); values are read and written through the framework's typed save
// operations by key and optional sub-key.
class BucketGameplay final : public QVCore::SaveData::BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAY";

    static constexpr std::string_view HAS_FLIPPED = "HAS_FLIPPED";
    static constexpr std::string_view WORLD_THEMES = "WORLD_THEMES";
    static constexpr std::string_view GHOST_RECORD = "GHOST_RECORD";
    static constexpr std::string_view GHOST_COSMETICS = "GHOST_COSMETICS";
    static constexpr std::string_view TOTAL_STAGE_NUMBER = "TOTAL_STAGE_NUMBER";
    static constexpr std::string_view LAST_HINT_IDX = "LAST_HINT_IDX";
    static constexpr std::string_view FUEL_LEVEL_AT_EOL = "FUEL_LEVEL_AT_EOL";
    static constexpr std::string_view SCREEN_RESOLUTION_WIDTH = "SCREEN_RESOLUTION_WIDTH";
    static constexpr std::string_view SCREEN_RESOLUTION_HEIGHT = "SCREEN_RESOLUTION_HEIGHT";
    static constexpr std::string_view TREE_DISTANCE = "TREE_DISTANCE";

    void AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};
