/*
 * Holds the key texts of one save bucket and the two overrides through which the framework learns
 * the bucket's name and its keys. The class has no data members, so its objects differ in nothing
 * and saved values are never found in them.
 */
#pragma once

#include "core/SaveData/BucketBase.h"

#include <string_view>

namespace QVCore::SaveData
{
// A declaration is enough here, because AddKeys takes the map by reference; code that uses the map
// needs its full header.
class KeyBucketMap;
}

// The save bucket "BUCKET_GAMEPLAYSUBMODULE". Every saved value of the gameplay framework's
// modules, and two of the game's own. It only declares keys (in the order of the constants below);
// values are read and written through the framework's typed save operations by key and optional
// sub-key.
class BucketGameplaySubmodule final : public QVCore::SaveData::BucketBase
{
public:
    // GetBucketKey returns this text, so it is the name the framework sees for the bucket.
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    // Values are looked up by the text, not by the constant's name: renaming a constant is
    // harmless to existing saves, while changing its text leaves values stored under the old text
    // unread.
    static constexpr std::string_view SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr std::string_view BEST_SCORE = "best_score";
    static constexpr std::string_view CURRENT_XP = "current_xp";
    static constexpr std::string_view CURRENT_LEVEL = "current_level";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr std::string_view PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr std::string_view UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr std::string_view UPGRADE_PURCHASED = "upgrade_purchased";
    static constexpr std::string_view UPGRADE_UNAFFORD_COST = "upgrade_unafford_cost";
    static constexpr std::string_view UNLOCKED_ITEMS = "unlocked_items";
    static constexpr std::string_view SKIPPED_ITEMS = "skipped_items";
    static constexpr std::string_view CURRENT_COSMETIC = "current_cosmetic";
    static constexpr std::string_view PRIZE_BOX_KEYS = "prize_box_keys";
    static constexpr std::string_view PRIZE_BOX_CURRENT_INDEX = "prize_box_current_index";
    static constexpr std::string_view PROGRESS_REWARD_CURRENT_PROGRESS = "progress_reward_current_progress";
    static constexpr std::string_view SEEN_COSMETICS = "seen_cosmetics";
    static constexpr std::string_view DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    // This text is also the beginning of the `_no_cosmetic` key below, so the two can be told
    // apart only by comparing whole keys.
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN = "visits_to_prize_box_screen";
    static constexpr std::string_view COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr std::string_view VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC = "visits_to_prize_box_screen_no_cosmetic";
    static constexpr std::string_view UPGRADE_AFFORD_COST = "upgrade_afford_cost";
    static constexpr std::string_view UPGRADE_DECAY = "upgrade_decay";

    void AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict) override;
    // The view points at a string literal and so stays valid after the bucket is destroyed.
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};
