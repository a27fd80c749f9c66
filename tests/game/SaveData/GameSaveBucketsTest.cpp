/*
 * Checks the save buckets that ProjectSaveDataInterface adds after the core ones, against a table
 * of expected bucket names and keys. The first test asks the interface for its buckets directly.
 * The others reach them through the fixture, which takes the interface from Delegate(), and call
 * Initialise() before they touch Manager(). They cover which bucket owns a key, values carried
 * over a save and restart, and writes to keys that no bucket declares.
 */
#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "game/SaveData/BucketObjectCustomisation.h"
#include "game/SaveData/ProjectSaveDataInterface.h"

#include "core/SaveData/KeyBucketMap.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/SaveDataFixture.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using QVCore::SaveData::BucketBase;
using QVCore::SaveData::KeyBucketMap;
using QVCore::SaveData::SaveDataManager;

struct GameBucket
{
    std::string bucketKey;
    std::vector<std::string> keys;
};

// The order of the buckets and the order of the keys inside each are both compared, so a key that
// is added, moved or renamed in a bucket has to change here too. The strings are written out
// rather than taken from the bucket classes, so a changed constant shows up as a failure.
const std::vector<GameBucket> GAME_BUCKETS = {
    {"BUCKET_GAMEPLAYSUBMODULE",
     {"simple_bank_money", "best_score", "current_xp", "current_level", "progress_manager_level",
      "progress_manager_stage", "upgrade_manager_upgrade", "while_away_time_stamp", "upgrade_purchased",
      "upgrade_unafford_cost", "unlocked_items", "skipped_items", "current_cosmetic", "prize_box_keys",
      "prize_box_current_index", "progress_reward_current_progress", "seen_cosmetics",
      "double_button_ignore_count", "visits_to_prize_box_screen", "cosmetic_unlock_index",
      "visits_to_prize_box_screen_no_cosmetic", "upgrade_afford_cost", "upgrade_decay"}},
    {"BUCKET_GAMEPLAY",
     {"HAS_FLIPPED", "WORLD_THEMES", "GHOST_RECORD", "GHOST_COSMETICS", "TOTAL_STAGE_NUMBER", "LAST_HINT_IDX",
      "FUEL_LEVEL_AT_EOL", "SCREEN_RESOLUTION_WIDTH", "SCREEN_RESOLUTION_HEIGHT", "TREE_DISTANCE"}},
    {"BUCKET_OBJECT_CUSTOMISATION", {"object_customisation_unlocked_items", "object_customisation_equipped_items"}},
};

class GameSaveBucketsTest : public SaveDataTest::SaveDataFixture
{
protected:
    // The interface is a scene component of the current application, so each run makes its own.
    static ProjectSaveDataInterface* MakeInterface()
    {
        return Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>();
    }

    // Each call creates a new scene object with its own component, so a pointer from an earlier
    // call is not handed out again.
    SaveDataManager::IDelegate* Delegate() override { return MakeInterface(); }
};

TEST_F(GameSaveBucketsTest, InterfaceAppendsTheThreeBucketsInOrderAndEachDeclaresItsKeysInOrder)
{
    SaveDataManager::BucketList list;
    MakeInterface()->CreateProjectBuckets(list);
    ASSERT_EQ(list.size(), GAME_BUCKETS.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ(list[i]->GetBucketKey(), GAME_BUCKETS[i].bucketKey);
        // A fresh map for each bucket, so that KeysInOrder() returns the keys of that bucket
        // alone.
        KeyBucketMap map;
        list[i]->AddKeys(map);
        EXPECT_EQ(map.KeysInOrder(), GAME_BUCKETS[i].keys) << GAME_BUCKETS[i].bucketKey;
    }
    EXPECT_EQ(BucketGameplay::BUCKET_KEY, "BUCKET_GAMEPLAY");
    EXPECT_EQ(BucketGameplaySubmodule::BUCKET_KEY, "BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(BucketObjectCustomisation::BUCKET_KEY, "BUCKET_OBJECT_CUSTOMISATION");
}

TEST_F(GameSaveBucketsTest, AfterStartEveryGameKeyResolvesToItsBucket)
{
    Initialise();
    const auto& buckets = Manager().Buckets();
    // Sixteen other buckets come first and the game's three follow, 19 in all, so GAME_BUCKETS[0]
    // is expected at index 16 and GAME_BUCKETS[2] at 18. One more bucket in front of them shifts
    // these numbers.
    ASSERT_EQ(buckets.size(), 16u + GAME_BUCKETS.size());
    std::size_t keyCount = 0;
    for (std::size_t i = 0; i < GAME_BUCKETS.size(); ++i)
    {
        EXPECT_EQ(buckets[16 + i]->GetBucketKey(), GAME_BUCKETS[i].bucketKey);
        for (const std::string& key : GAME_BUCKETS[i].keys)
        {
            const BucketBase* owner = Manager().GetBucketForKey(key);
            ASSERT_NE(owner, nullptr) << key;
            EXPECT_EQ(owner->GetBucketKey(), GAME_BUCKETS[i].bucketKey) << key;
            ++keyCount;
        }
    }
    // 23 + 10 + 2 keys. The fixed total catches a key lost from the table itself, which the loop
    // could not notice.
    EXPECT_EQ(keyCount, 35u);
}

TEST_F(GameSaveBucketsTest, GameValuesSurviveARestart)
{
    Initialise();
    // Too large for 32 bits, so narrowing anywhere between the setter and the stored data would
    // change it.
    Manager().SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 123456789012345);
    Manager().SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "engine", 4);
    // 37.5 and -12.25 have exact binary forms, which lets the test compare them for equality after
    // the restart.
    Manager().SetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PROGRESS, "body_02", 37.5f);
    Manager().SetBool(BucketGameplay::WORLD_THEMES, "Desert", true);
    Manager().SetFloat(BucketGameplay::GHOST_RECORD, "POS_X", -12.25f);
    Manager().SetList<std::string>(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, "BODIES",
                                   {"body_02"});
    SaveAndRestart();

    EXPECT_EQ(Manager().GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 0), 123456789012345);
    EXPECT_EQ(Manager().GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "engine", 0), 4);
    // Values are held per key and sub-key: "engine" was written and "fuel" was not, so the default
    // passed in comes back.
    EXPECT_EQ(Manager().GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "fuel", 0), 0);
    EXPECT_EQ(Manager().GetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PROGRESS, "body_02", 0.0f), 37.5f);
    EXPECT_TRUE(Manager().GetBool(BucketGameplay::WORLD_THEMES, "Desert", false));
    EXPECT_FALSE(Manager().GetBool(BucketGameplay::WORLD_THEMES, "Arctic", false));
    EXPECT_EQ(Manager().GetFloat(BucketGameplay::GHOST_RECORD, "POS_X", 0.0f), -12.25f);
    EXPECT_EQ(Manager().GetList<std::string>(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, "BODIES"),
              std::vector<std::string>{"body_02"});
    EXPECT_TRUE(
        Manager().GetList<std::string>(BucketObjectCustomisation::OBJECT_CUSTOMISATION_EQUIPPED_ITEMS, "COLOURS").empty());
    // The store must have an entry named after a bucket that was written to, and none for
    // BUCKET_RATING, which this test leaves untouched.
    EXPECT_TRUE(Store().HasKey(BucketGameplay::BUCKET_KEY));
    EXPECT_FALSE(Store().HasKey("BUCKET_RATING"));
}

TEST_F(GameSaveBucketsTest, KeysNoGameBucketDeclaresAreDropped)
{
    Initialise();
    Manager().SetInt("HAS_FLIPPED_TWICE", "", 1);
    // Differs from the declared WORLD_THEMES in case alone, so key lookup has to be case-sensitive
    // for this write to be dropped.
    Manager().SetBool("world_themes", "Desert", true);
    EXPECT_EQ(Manager().GetInt("HAS_FLIPPED_TWICE", "", 0), 0);
    EXPECT_FALSE(Manager().GetBool("world_themes", "Desert", false));
    // A dropped write must not mark a bucket as changed either, or it would cause a needless save.
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
    }
}

}
