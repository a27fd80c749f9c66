/*
 * Checks how the save data manager gathers its buckets and which bucket owns each value key.
 * Framework buckets come first, then those a delegate supplies during start-up, then those added
 * later. Small TestBuckets enter through either route, and the resulting bucket list, key map and
 * values are read back. Two buckets claiming one value key is an error that must leave no trace,
 * whereas a repeated bucket key is settled quietly by keeping or replacing the earlier bucket.
 */
#include "core/SaveData/AdditionalBuckets.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/KeyBucketMap.h"
#include "core/SaveData/SaveDataManager.h"

#include "SaveDataFixture.h"
#include "TestBuckets.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace QVCore::SaveData;
using SaveDataTest::SaveDataFixture;
using SaveDataTest::TestBucket;
using SaveDataTest::TestDelegate;

// The order is part of the expectation, since the first bucket with a given key wins. A new
// framework bucket needs its entry at the matching place.
const std::vector<std::string> FRAMEWORK_BUCKET_KEYS = {
    "BUCKET_DEVICE", "BUCKET_USE_STATS", "BUCKET_DEBUG", "BUCKET_GAME_CORE", "BUCKET_CORE", "BUCKET_ADS",
    "GDPR", "BUCKET_PRODUCTS", "BUCKET_SPECIAL_OFFER", "BUCKET_CROSS_PROMOTION", "Audio", "BUCKET_RATING",
    "BUCKET_HAPTIC_MANAGER", "BUCKET_CLIENT_AB", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", "BUCKET_ANALYTICS"};

// Keys appear in the order of registration: bucket by bucket as listed above, and within a bucket
// as it declares them.
const std::vector<std::string> FRAMEWORK_VALUE_KEYS = {
    "vendor_id", "stats_session_count", "stats_boot_count", "stats_install_time",
    "stats_session_count_this_version", "stats_boot_count_this_version", "stats_session_finished_time_stamp",
    "accumulative_session_time", "total_number_of_plays", "interstitials_watched", "current_install_version",
    "original_install_version", "debugger_settings", "progress_manager_level_index",
    "progress_manager_stage_index", "IDFA_HARD_ANSWERED", "IDFA_HARD_ACCEPTED", "ads_watched",
    "free_no_ads_time", "custom_firebase_ad", "agreed_", "time_agreed_", "upgrade_restore_required",
    "VIDEO_REWARD_KEY_", "last_offer_time", "repeat_cooldown_boots_at_last_shown",
    "repeat_cooldown_sessions_at_last_shown", "repeat_cooldown_last_shown_time", "repeat_shown_count",
    "interstitial_boot_counter", "interstitial_boot_first", "interstitial_shown_timestamp",
    "interstitial_shown_this_session", "banner_first", "banner_counter", "CrossPromotionLocHash",
    "CrossPromotionLocIndex", "CrossPromotionLocDay", "MUSIC_ENABLED", "SFX_ENABLED", "RATING_SHOWN",
    "haptic_enabled", "AB_TEST_GROUP", "item_count", "item_json", "sent_player_install_event"};

std::vector<std::string> BucketKeys(const SaveDataManager& manager)
{
    std::vector<std::string> keys;
    for (const auto& bucket : manager.Buckets())
    {
        keys.emplace_back(bucket->GetBucketKey());
    }
    return keys;
}

class SaveDataBucketsTest : public SaveDataFixture
{
protected:
    // Null until UseBuckets has run, so a test that does not call it starts with the framework
    // buckets alone.
    SaveDataManager::IDelegate* Delegate() override { return m_delegate.get(); }

    // Has to be called before Initialise, which is when the delegate is asked for its buckets. The
    // delegate is kept for the whole test, so a restart can ask it again.
    void UseBuckets(TestDelegate::Factory factory) { m_delegate = std::make_unique<TestDelegate>(std::move(factory)); }

    std::unique_ptr<TestDelegate> m_delegate;
};

TEST_F(SaveDataBucketsTest, FrameworkBucketsAndKeysAreCreatedInOrder)
{
    Initialise();
    EXPECT_EQ(BucketKeys(Manager()), FRAMEWORK_BUCKET_KEYS);
    EXPECT_EQ(Manager().KeyBuckets().KeysInOrder(), FRAMEWORK_VALUE_KEYS);
    EXPECT_EQ(Manager().GetBucketForKey("RATING_SHOWN")->GetBucketKey(), "BUCKET_RATING");
    EXPECT_FALSE(Manager().WantsServerTransfer());
}

TEST_F(SaveDataBucketsTest, DelegateBucketsComeAfterTheFrameworkOnesInListOrder)
{
    UseBuckets([](SaveDataManager::BucketList& list) {
        // GAME_B is listed before GAME_A on purpose: a manager that sorted its buckets by name
        // would fail the comparison below.
        list.push_back(std::make_unique<TestBucket>("GAME_B", std::vector<std::string>{"b1"}));
        list.push_back(std::make_unique<TestBucket>("GAME_A", std::vector<std::string>{"a1", "a2"}));
    });
    Initialise();
    EXPECT_EQ(m_delegate->m_calls, 1);
    // The delegate gets an empty list rather than the framework buckets, so it can neither reorder
    // nor remove them.
    EXPECT_TRUE(m_delegate->m_listWasEmpty);
    std::vector<std::string> expected = FRAMEWORK_BUCKET_KEYS;
    expected.insert(expected.end(), {"GAME_B", "GAME_A"});
    EXPECT_EQ(BucketKeys(Manager()), expected);
    EXPECT_EQ(Manager().GetBucketForKey("a2")->GetBucketKey(), "GAME_A");

    Manager().SetInt("a2", "", 5);
    SaveAndRestart();
    EXPECT_EQ(Manager().GetInt("a2", "", 0), 5);
}

TEST_F(SaveDataBucketsTest, AValueKeyDeclaredTwiceStopsStartUpNamingTheKey)
{
    UseBuckets([](SaveDataManager::BucketList& list) {
        list.push_back(std::make_unique<TestBucket>("GAME", std::vector<std::string>{"fine", "RATING_SHOWN"}));
    });
    // The exception is caught by hand because its message is checked too: it must name the key and
    // both buckets that claim it.
    try
    {
        Initialise();
        FAIL() << "no error for a key declared twice";
    }
    catch (const std::logic_error& error)
    {
        const std::string text = error.what();
        EXPECT_NE(text.find("\"RATING_SHOWN\""), std::string::npos) << text;
        EXPECT_NE(text.find("GAME"), std::string::npos) << text;
        EXPECT_NE(text.find("BUCKET_RATING"), std::string::npos) << text;
    }
    // A failed start keeps nothing, not even "fine", which was declared before the clash, and a
    // framework key falls back to the caller's default of 4.
    EXPECT_TRUE(Manager().Buckets().empty());
    EXPECT_EQ(Manager().GetBucketForKey("fine"), nullptr);
    EXPECT_EQ(Manager().GetInt("RATING_SHOWN", "", 4), 4);
}

TEST_F(SaveDataBucketsTest, TheFirstBucketWithABucketKeyWins)
{
    UseBuckets([](SaveDataManager::BucketList& list) {
        // Unlike a repeated value key, a repeated bucket key raises no error: the later bucket is
        // dropped with its keys, and a null entry is skipped.
        list.push_back(std::make_unique<TestBucket>("BUCKET_RATING", std::vector<std::string>{"shadow"}));
        list.push_back(nullptr);
    });
    Initialise();
    EXPECT_EQ(BucketKeys(Manager()), FRAMEWORK_BUCKET_KEYS);
    EXPECT_EQ(Manager().GetBucketForKey("shadow"), nullptr);
    EXPECT_NE(Manager().GetBucketForKey("RATING_SHOWN"), nullptr);
}

TEST_F(SaveDataBucketsTest, ABucketAddedLaterRegistersItsKeysAndReadsItsText)
{
    Initialise();
    Manager().SetInt("RATING_SHOWN", "", 1);
    Manager().AddBucket(std::make_unique<TestBucket>("LATE", std::vector<std::string>{"late_key"}), false);
    Manager().SetInt("late_key", "", 8);
    // Puts both values into the store, where the replacement buckets below find them.
    Manager().Save();

    // With false as the second argument an existing bucket of that name stays and the new one is
    // discarded.
    Manager().AddBucket(std::make_unique<TestBucket>("BUCKET_RATING", std::vector<std::string>{"other"}), false);
    EXPECT_NE(Manager().GetBucketForKey("RATING_SHOWN"), nullptr);

    // The replacement reads the stored text but declares only its own keys.
    Manager().AddBucket(std::make_unique<TestBucket>("BUCKET_RATING", std::vector<std::string>{"other"}), true);
    EXPECT_EQ(Manager().GetBucketForKey("RATING_SHOWN"), nullptr);
    ASSERT_NE(Manager().GetBucketForKey("other"), nullptr);
    // The old value is still in the loaded table although no bucket declares its key any more, so
    // replacing a bucket does not lose stored data.
    EXPECT_TRUE(Manager().GetBucketForKey("other")->Data().Contains("RATING_SHOWN"));
    // The replacement moves to the end of the list instead of taking the old bucket's place. The
    // count is 17, the 16 framework buckets plus LATE, so the old one is gone.
    EXPECT_EQ(BucketKeys(Manager()).back(), "BUCKET_RATING");
    EXPECT_EQ(Manager().Buckets().size(), FRAMEWORK_BUCKET_KEYS.size() + 1);

    Manager().AddBucket(std::make_unique<TestBucket>("LATE", std::vector<std::string>{"late_key"}), true);
    EXPECT_EQ(Manager().GetInt("late_key", "", 0), 8);

    const std::size_t count = Manager().Buckets().size();
    // "dup_own" is free and comes before the clashing "vendor_id", so this shows that keys
    // registered before the error are taken back as well.
    EXPECT_THROW(Manager().AddBucket(
                     std::make_unique<TestBucket>("DUP", std::vector<std::string>{"dup_own", "vendor_id"}), false),
                 std::logic_error);
    EXPECT_EQ(Manager().Buckets().size(), count);
    EXPECT_EQ(Manager().GetBucketForKey("vendor_id")->GetBucketKey(), "BUCKET_DEVICE");
    EXPECT_EQ(Manager().GetBucketForKey("dup_own"), nullptr);
}

TEST_F(SaveDataBucketsTest, CutLegacyKeyTakesTheFirstBucketThatRecognisesTheKey)
{
    UseBuckets([](SaveDataManager::BucketList& list) {
        // The third argument is the leading text a bucket recognises and cuts off. The three
        // overlap, so that list order decides: "old_score" matches them all and the first leaves
        // "score".
        list.push_back(std::make_unique<TestBucket>("EMPTY_CUT", std::vector<std::string>{}, "old_"));
        list.push_back(std::make_unique<TestBucket>("CUT", std::vector<std::string>{}, "old"));
        list.push_back(std::make_unique<TestBucket>("LATER", std::vector<std::string>{}, "o"));
    });
    Initialise();
    EXPECT_EQ(Manager().CutLegacyKey("old_score"), "score");
    // An empty cut does not count: the next bucket's cut is taken.
    EXPECT_EQ(Manager().CutLegacyKey("old_"), "_");
    // Only the last bucket's "o" fits here. A key that no bucket recognises, like "plain" below,
    // comes back unchanged.
    EXPECT_EQ(Manager().CutLegacyKey("other"), "ther");
    EXPECT_EQ(Manager().CutLegacyKey("plain"), "plain");
}

TEST(KeyBucketMapTest, AdditionalBucketsDeclareTheirKeysInOrder)
{
    struct Case
    {
        // The maps hold plain pointers to the buckets, so the cases must keep the buckets alive
        // while a map is in use.
        std::unique_ptr<BucketBase> bucket;
        std::string bucketKey;
        std::vector<std::string> keys;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<BucketBank>(), "BUCKET_BANK",
                     {"bank_currency_ammount", "bank_currency_gift_registration"}});
    cases.push_back({std::make_unique<BucketMission>(), "BUCKET_MISSION", {"current_quest_index"}});
    cases.push_back({std::make_unique<BucketPalette>(), "BUCKET_PALETTE", {"COLOR_BLIND_ON"}});
    cases.push_back({std::make_unique<BucketQuests>(), "BUCKET_QUESTS",
                     {"questComplete", "questActive", "subQuestComplete", "subQuestStep", "elementIsRunning",
                      "objectiveAccumulation"}});
    // Receives the keys of all four buckets, which shows that they can be used together without a
    // clash, while the fresh map in each round checks one bucket's own order.
    KeyBucketMap all;
    for (const Case& c : cases)
    {
        KeyBucketMap map;
        c.bucket->AddKeys(map);
        EXPECT_EQ(c.bucket->GetBucketKey(), c.bucketKey);
        EXPECT_EQ(map.KeysInOrder(), c.keys) << c.bucketKey;
        for (const std::string& key : c.keys)
        {
            EXPECT_EQ(map.Find(key), c.bucket.get()) << key;
        }
        EXPECT_NO_THROW(c.bucket->AddKeys(all)) << c.bucketKey;
    }
    // Registering a key twice is an error even for the bucket that already owns it. The size stays
    // at 2 + 1 + 1 + 6 = 10, so the failed call added nothing.
    EXPECT_THROW(cases[0].bucket->AddKeys(all), std::logic_error);
    EXPECT_EQ(all.Size(), 10u);
}

}
