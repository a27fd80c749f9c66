/*
 * Exercises the manager's typed reads and writes against a real preference store in a temporary
 * directory. A value key selects the bucket, a sub-key only extends the name stored inside it, and
 * a write marks that bucket as changed. SaveToDisk passes the text of changed buckets to the
 * store, and Save is what makes values outlast a restart. Tests therefore write, call
 * SaveAndRestart and read again, usually with a default that differs from the expected value so
 * that a lost entry cannot pass unnoticed. Plain store entries, deletion and running with no
 * application are covered as well.
 */
#include "core/SaveData/FrameworkBuckets.h"
#include "core/SaveData/SaveDataManager.h"

#include "SaveDataFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace
{

using namespace QVCore::SaveData;
using SaveDataTest::SaveDataFixture;

class SaveDataManagerTest : public SaveDataFixture
{
protected:
    // Starts the manager on an empty store. Tests that need entries in the store beforehand use
    // the legacy fixture instead, which leaves this call to them.
    SaveDataManagerTest() { Initialise(); }
};

TEST_F(SaveDataManagerTest, TypedValuesSurviveARestartWithTheirKinds)
{
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    Manager().SetInt(BucketUseStats::SESSION_COUNT, "", std::numeric_limits<std::int32_t>::min());
    Manager().SetFloat(BucketAds::FREE_NO_ADS_TIME, "", 0.1f);
    Manager().SetBool(BucketAudio::MUSIC_ENABLED, "", true);
    Manager().SetBool(BucketAudio::SFX_ENABLED, "", false);
    // Quotes, a newline and multi-byte UTF-8 check escaping in the bucket's text.
    Manager().SetString(BucketClientAB::AB_TEST_GROUP, "", "Gr\xc3\xbc\xc3\x9f \"quoted\"\n");
    // Null is a value of its own here: it is stored, and the read after the restart gives nullopt
    // and not the default.
    Manager().SetString(BucketDevice::VENDOR_ID, "", std::nullopt);
    Manager().SetLong(BucketUseStats::INSTALL_TIME, "", 1700000000123);

    SaveAndRestart();

    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", 0), 3);
    EXPECT_EQ(Manager().GetInt(BucketUseStats::SESSION_COUNT, "", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Manager().GetFloat(BucketAds::FREE_NO_ADS_TIME, "", 0.0f), 0.1f);
    // Both flags are read with the opposite default, so a missing entry would fail either check.
    EXPECT_TRUE(Manager().GetBool(BucketAudio::MUSIC_ENABLED, "", false));
    EXPECT_FALSE(Manager().GetBool(BucketAudio::SFX_ENABLED, "", true));
    EXPECT_EQ(Manager().GetString(BucketClientAB::AB_TEST_GROUP, "", ""), "Gr\xc3\xbc\xc3\x9f \"quoted\"\n");
    EXPECT_EQ(Manager().GetString(BucketDevice::VENDOR_ID, "", "default"), std::nullopt);
    EXPECT_EQ(Manager().GetLong(BucketUseStats::INSTALL_TIME, "", 0), 1700000000123);

    const BucketBase* stats = Manager().GetBucketForKey(BucketUseStats::BOOT_COUNT);
    ASSERT_NE(stats, nullptr);
    // The stored kinds are narrower than the typed interface: ints and bools are both kept as
    // 32-bit integers, and 64-bit values as text. Code that reads Data() directly has to expect
    // this.
    EXPECT_TRUE(stats->Data()[BucketUseStats::BOOT_COUNT].IsInt32());
    EXPECT_TRUE(stats->Data()[BucketUseStats::INSTALL_TIME].IsString());
    EXPECT_TRUE(Manager().GetBucketForKey(BucketAudio::SFX_ENABLED)->Data()[BucketAudio::SFX_ENABLED].IsInt32());
}

TEST_F(SaveDataManagerTest, WithoutSaveNothingSurvivesARestart)
{
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    // This reaches the store held by the running application but not the file, so the value is
    // gone once Restart() opens the directory again.
    Manager().SaveToDisk();
    Restart();
    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", -1), -1);
}

TEST_F(SaveDataManagerTest, SubKeyIsAppendedToTheValueKeyInTheValueKeysBucket)
{
    Manager().SetInt(BucketGDPR::AGREED, "terms_v2", 1);

    const BucketBase* gdpr = Manager().GetBucketForKey(BucketGDPR::AGREED);
    ASSERT_NE(gdpr, nullptr);
    EXPECT_EQ(gdpr->GetBucketKey(), "GDPR");
    // The stored name is the value key, an underscore and the sub-key: "agreed" with "terms_v2"
    // gives "agreed_terms_v2".
    EXPECT_NE(gdpr->FindValue("agreed_terms_v2"), nullptr);
    EXPECT_EQ(Manager().GetInt(BucketGDPR::AGREED, "terms_v2", 0), 1);
    // The bare key and another sub-key are separate entries, so both still give the default 7.
    EXPECT_EQ(Manager().GetInt(BucketGDPR::AGREED, "", 7), 7);
    EXPECT_EQ(Manager().GetInt(BucketGDPR::AGREED, "terms_v3", 7), 7);
    // The bucket is chosen by the value key alone: the stored key itself is not a value key.
    EXPECT_EQ(Manager().GetBucketForKey("agreed_terms_v2"), nullptr);
}

TEST_F(SaveDataManagerTest, LongValuesReadBackExactly)
{
    const std::int64_t values[] = {9007199254740993, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(), -1, 0};
    for (std::int64_t value : values)
    {
        // Using the number itself as sub-key gives each value its own entry, so the loop does not
        // overwrite earlier ones.
        Manager().SetLong(BucketUseStats::INSTALL_TIME, std::to_string(value), value);
    }
    SaveAndRestart();
    for (std::int64_t value : values)
    {
        // The default 5 is not among the values, so an entry that was lost or could not be parsed
        // would fail here.
        EXPECT_EQ(Manager().GetLong(BucketUseStats::INSTALL_TIME, std::to_string(value), 5), value);
    }
    // The same entry read as a string shows that the decimal digits are what is stored, which
    // keeps 2^53 + 1 exact where a double would not.
    EXPECT_EQ(Manager().GetString(BucketUseStats::INSTALL_TIME, "9007199254740993", ""), "9007199254740993");
}

TEST_F(SaveDataManagerTest, LongReadsOfOtherStoredValues)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> text;  // nullopt: an int is stored instead
        std::int64_t expected;
    };
    // Text that is not entirely a number in range gives 0, not the default 42;
    // "9223372036854775808" is one above the 64-bit maximum. The default is for entries of another
    // kind, such as the int 17, and for missing ones.
    const Case cases[] = {
        {"letters", "abc", 0},
        {"trailing", "12x", 0},
        {"empty", "", 0},
        {"beyond 64 bits", "9223372036854775808", 0},
        {"not text", std::nullopt, 42},
    };
    for (const Case& c : cases)
    {
        if (c.text)
        {
            // Each pass replaces the same entry, including its kind, so the order of the cases
            // does not matter.
            Manager().SetString(BucketUseStats::INSTALL_TIME, "", *c.text);
        }
        else
        {
            Manager().SetInt(BucketUseStats::INSTALL_TIME, "", 17);
        }
        EXPECT_EQ(Manager().GetLong(BucketUseStats::INSTALL_TIME, "", 42), c.expected) << c.name;
    }
    EXPECT_EQ(Manager().GetLong(BucketUseStats::INSTALL_TIME, "absent", 42), 42);
}

TEST_F(SaveDataManagerTest, FloatReadsConvertNumbersAndNumericText)
{
    const std::string_view key = BucketAds::FREE_NO_ADS_TIME;
    Manager().SetInt(key, "int", 3);
    Manager().SetLong(key, "long", 5);
    Manager().SetString(key, "text", "2.5");
    Manager().SetString(key, "letters", "abc");
    Manager().SetBool(key, "bool", true);

    // Numbers convert directly, the long 5 is parsed from its text and the bool counts as 1. Text
    // that is no number gives the default, unlike GetLong, which gives 0 for it.
    EXPECT_EQ(Manager().GetFloat(key, "int", -1.0f), 3.0f);
    EXPECT_EQ(Manager().GetFloat(key, "long", -1.0f), 5.0f);
    EXPECT_EQ(Manager().GetFloat(key, "text", -1.0f), 2.5f);
    EXPECT_EQ(Manager().GetFloat(key, "letters", -1.0f), -1.0f);
    EXPECT_EQ(Manager().GetFloat(key, "bool", -1.0f), 1.0f);
}

TEST_F(SaveDataManagerTest, FloatExtremesSurviveARestart)
{
    // Equality is checked without a tolerance, so the stored text has to carry enough digits to
    // give back the same float, for 1/3 as much as for the largest and smallest normal values.
    const float values[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(), 1.0f / 3.0f, -0.0f, 1e-5f, 123456789.0f};
    for (std::size_t i = 0; i < std::size(values); ++i)
    {
        Manager().SetFloat(BucketAds::FREE_NO_ADS_TIME, std::to_string(i), values[i]);
    }
    // An ordinary value beside the floats would be lost too if one of them made the saved text
    // unreadable.
    Manager().SetInt(BucketAds::ADS_WATCHED, "", 9);
    SaveAndRestart();
    for (std::size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(Manager().GetFloat(BucketAds::FREE_NO_ADS_TIME, std::to_string(i), 7.0f), values[i]) << i;
    }
    EXPECT_EQ(Manager().GetInt(BucketAds::ADS_WATCHED, "", 0), 9);
}

TEST_F(SaveDataManagerTest, NonFiniteFloatIsStoredAsZeroAndTheBucketStaysReadable)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(values); ++i)
    {
        Manager().SetFloat(BucketAds::FREE_NO_ADS_TIME, std::to_string(i), values[i]);
        // Zero is already returned before any save, so the replacement does not depend on the trip
        // through the file. The default 7 would show up if the entry had been dropped instead.
        EXPECT_EQ(Manager().GetFloat(BucketAds::FREE_NO_ADS_TIME, std::to_string(i), 7.0f), 0.0f) << i;
    }
    Manager().SetInt(BucketAds::ADS_WATCHED, "", 9);
    SaveAndRestart();
    for (std::size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(Manager().GetFloat(BucketAds::FREE_NO_ADS_TIME, std::to_string(i), 7.0f), 0.0f) << i;
    }
    // NaN or infinity written as such would not be valid JSON and could cost the neighbouring
    // values as well; this one has to survive.
    EXPECT_EQ(Manager().GetInt(BucketAds::ADS_WATCHED, "", 0), 9);
}

TEST_F(SaveDataManagerTest, ReadsOfAnotherKindGiveTheDefaultAndKeepTheBucket)
{
    Manager().SetString(BucketRating::RATING_SHOWN, "", "yes");
    EXPECT_EQ(Manager().GetInt(BucketRating::RATING_SHOWN, "", 4), 4);
    // With text stored, the default true comes back; the text is not interpreted as a flag.
    EXPECT_TRUE(Manager().GetBool(BucketRating::RATING_SHOWN, "", true));
    Manager().SetInt(BucketClientAB::AB_TEST_GROUP, "", 2);
    EXPECT_EQ(Manager().GetString(BucketClientAB::AB_TEST_GROUP, "", "d"), "d");

    // Saving after the mismatched reads shows that they neither converted nor replaced what was
    // stored.
    SaveAndRestart();
    EXPECT_EQ(Manager().GetString(BucketRating::RATING_SHOWN, "", ""), "yes");
    EXPECT_EQ(Manager().GetInt(BucketClientAB::AB_TEST_GROUP, "", 0), 2);
}

TEST_F(SaveDataManagerTest, BoolIsTrueOnlyForTheInteger1)
{
    Manager().SetInt(BucketHaptic::HAPTIC_ENABLED, "two", 2);
    Manager().SetInt(BucketHaptic::HAPTIC_ENABLED, "one", 1);
    // The integer 2 reads as false although the default is true: once an integer is present it
    // decides the answer, and the default counts only when the entry is absent.
    EXPECT_FALSE(Manager().GetBool(BucketHaptic::HAPTIC_ENABLED, "two", true));
    EXPECT_TRUE(Manager().GetBool(BucketHaptic::HAPTIC_ENABLED, "one", false));
    EXPECT_TRUE(Manager().GetBool(BucketHaptic::HAPTIC_ENABLED, "absent", true));
    EXPECT_FALSE(Manager().GetBool(BucketHaptic::HAPTIC_ENABLED, "absent", false));
}

// Does not initialise the manager on construction, so a test can first put plain entries into the
// store, as they would be found at startup.
class SaveDataLegacyTest : public SaveDataFixture
{
};

TEST_F(SaveDataLegacyTest, PlainEntriesAnswerDeclaredKeysUntilTheBucketHoldsAValue)
{
    Store().SetInt("RATING_SHOWN", 1);
    Store().SetFloat("free_no_ads_time", 2.5f);
    Store().SetString("AB_TEST_GROUP", "B");
    Store().SetString("vendor_id", "");
    Store().SetInt("stats_install_time", 77);
    Store().SetInt("not_declared", 5);
    Initialise();

    EXPECT_EQ(Manager().GetInt("RATING_SHOWN", "", 0), 1);
    EXPECT_TRUE(Manager().GetBool("RATING_SHOWN", "", false));
    // The fallback looks at the value key alone, whatever the sub-key.
    EXPECT_EQ(Manager().GetInt("RATING_SHOWN", "sub", 0), 1);
    EXPECT_EQ(Manager().GetFloat("free_no_ads_time", "", 0.0f), 2.5f);
    EXPECT_EQ(Manager().GetString("AB_TEST_GROUP", "", "A"), "B");
    // An empty plain string counts as an answer and is not treated as missing.
    EXPECT_EQ(Manager().GetString("vendor_id", "", "none"), "");
    // A plain entry of another kind answers with the default.
    EXPECT_EQ(Manager().GetString("RATING_SHOWN", "", "none"), "none");
    EXPECT_EQ(Manager().GetString("RATING_SHOWN", "", std::nullopt), std::nullopt);
    EXPECT_EQ(Manager().GetFloat("AB_TEST_GROUP", "", 3.0f), 3.0f);
    // No fallback for 64-bit values, nor for keys no bucket declares.
    EXPECT_EQ(Manager().GetLong("stats_install_time", "", 5), 5);
    EXPECT_EQ(Manager().GetInt("not_declared", "", 0), 0);

    // The bucket's own 0 must win over the plain 1. A fallback that tested for a zero value rather
    // than for a missing entry would fail here.
    Manager().SetInt("RATING_SHOWN", "", 0);
    EXPECT_EQ(Manager().GetInt("RATING_SHOWN", "", 0), 0);
    EXPECT_FALSE(Manager().GetBool("RATING_SHOWN", "", true));

    // Deleting the bucket's value leaves the plain entry, which answers again.
    Manager().DeleteKey("RATING_SHOWN");
    EXPECT_TRUE(Store().HasKey("RATING_SHOWN"));
    EXPECT_EQ(Manager().GetInt("RATING_SHOWN", "", 0), 1);
}

TEST_F(SaveDataManagerTest, UndeclaredKeysAreNeitherStoredNorRead)
{
    Manager().SetInt("no_such_key", "", 5);
    Manager().SetLong("no_such_key", "", 5);
    Manager().SetString("no_such_key", "", "x");
    Manager().SetList<std::string>("no_such_key", "", {"a"});
    Manager().DeleteKey("no_such_key");

    EXPECT_EQ(Manager().GetInt("no_such_key", "", -1), -1);
    EXPECT_EQ(Manager().GetLong("no_such_key", "", -1), -1);
    EXPECT_EQ(Manager().GetString("no_such_key", "", "d"), "d");
    EXPECT_TRUE(Manager().GetList<std::string>("no_such_key").empty());
    EXPECT_EQ(Manager().GetBucketForKey("no_such_key"), nullptr);
    // Dropped writes and deletes must not mark a bucket as changed either, or the Save below would
    // write text for buckets that nobody touched.
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
    }
    Manager().Save();
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_FALSE(Store().HasKey(bucket->GetBucketKey())) << bucket->GetBucketKey();
    }
}

TEST_F(SaveDataManagerTest, WritesMarkTheBucketChangedAndOnlyChangedBucketsAreWritten)
{
    // Writing 0 still creates an entry, so the bucket gets stored text, while the untouched one
    // gets no key in the store at all.
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 0);
    Manager().Save();
    const std::string ratingText = Store().GetString(BucketRating::BUCKET_KEY);
    ASSERT_FALSE(ratingText.empty());
    EXPECT_FALSE(Store().HasKey(BucketUseStats::BUCKET_KEY));

    BucketBase* rating = Manager().GetBucketForKey(BucketRating::RATING_SHOWN);
    EXPECT_FALSE(rating->NeedsSaveToDisk());
    // Setting the value it already has marks the bucket again; writes are not compared with the
    // old content.
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 0);
    EXPECT_TRUE(rating->NeedsSaveToDisk());
    EXPECT_FALSE(Manager().GetBucketForKey(BucketUseStats::BOOT_COUNT)->NeedsSaveToDisk());

    // A write of the stored text by someone else shows that a clean bucket is not written again.
    Manager().SaveToDisk();
    Store().SetString(BucketRating::BUCKET_KEY, "marker");
    Manager().SaveToDisk();
    EXPECT_EQ(Store().GetString(BucketRating::BUCKET_KEY), "marker");
}

TEST_F(SaveDataManagerTest, DeleteKeyRemovesOneValueAndNeverClearsTheChangedMark)
{
    BucketBase* stats = Manager().GetBucketForKey(BucketUseStats::BOOT_COUNT);
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    Manager().SetInt(BucketUseStats::SESSION_COUNT, "", 4);
    // Deleting an absent key while other changes are pending must leave the mark set, otherwise
    // the two values above would miss the next save.
    Manager().DeleteKey(BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
    EXPECT_TRUE(stats->NeedsSaveToDisk());

    Manager().Save();
    // On a clean bucket the same delete changes nothing, so it must not cause a write.
    Manager().DeleteKey(BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
    EXPECT_FALSE(stats->NeedsSaveToDisk());
    // With a sub-key only the entry "sub" extends is addressed; the plain BOOT_COUNT stays, as the
    // next delete shows by setting the mark.
    Manager().DeleteKey(BucketUseStats::BOOT_COUNT, "sub");
    EXPECT_FALSE(stats->NeedsSaveToDisk());
    Manager().DeleteKey(BucketUseStats::BOOT_COUNT);
    EXPECT_TRUE(stats->NeedsSaveToDisk());
    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", -1), -1);

    SaveAndRestart();
    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", -1), -1);
    EXPECT_EQ(Manager().GetInt(BucketUseStats::SESSION_COUNT, "", -1), 4);
}

TEST_F(SaveDataManagerTest, DeleteAllEmptiesEveryBucketAndItsStoredTextAtOnce)
{
    Manager().SetInt(BucketUseStats::BOOT_COUNT, "", 3);
    Manager().SetInt(BucketRating::RATING_SHOWN, "", 1);
    Manager().Save();
    Store().SetString("unrelated", "kept");

    // The stored texts disappear from the store immediately, without a Save, but only under the
    // buckets' own keys. Every bucket is also marked as changed, including those that were empty
    // before.
    Manager().DeleteAll();
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_FALSE(Store().HasKey(bucket->GetBucketKey())) << bucket->GetBucketKey();
        EXPECT_TRUE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
        EXPECT_EQ(bucket->Data().Size(), 0u);
    }
    EXPECT_EQ(Store().GetString("unrelated"), "kept");

    // Because of those marks each bucket is written once more, so its key is back in the store
    // even though it holds no values.
    Manager().SaveToDisk();
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_TRUE(Store().HasKey(bucket->GetBucketKey())) << bucket->GetBucketKey();
    }
    SaveAndRestart();
    EXPECT_EQ(Manager().GetInt(BucketUseStats::BOOT_COUNT, "", -1), -1);
    for (const auto& bucket : Manager().Buckets())
    {
        EXPECT_EQ(bucket->Data().Size(), 0u) << bucket->GetBucketKey();
    }
}

// A plain TEST is used because the fixture would start an application in its constructor.
TEST(SaveDataWithoutApplicationTest, ReadsGiveDefaultsAndWritesStayInMemory)
{
    // The test means nothing if an application is still running, so it stops here in that case.
    // The fixture's destructor resets its application, which lets this hold after other tests.
    ASSERT_EQ(Platform::Application::Current(), nullptr);
    SaveDataManager manager;
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.GetInt(BucketRating::RATING_SHOWN, "", 6), 6);
    manager.SetInt(BucketRating::RATING_SHOWN, "", 1);
    EXPECT_EQ(manager.GetInt(BucketRating::RATING_SHOWN, "", 6), 1);
    // With no store to write to, Save and DeleteAll still have to return normally, and DeleteAll
    // still clears the value held in memory, so the default 6 comes back.
    manager.Save();
    manager.DeleteAll();
    EXPECT_EQ(manager.GetInt(BucketRating::RATING_SHOWN, "", 6), 6);
}

}
