/*
 * Registers the framework buckets' value keys in the shared key map. Each override takes the same
 * path: the base first, then DeclareKeys, which adds the keys one by one with this bucket as their
 * owner. The map is one flat namespace across buckets, so a key declared by a second bucket ends
 * in std::logic_error.
 */
#include "core/SaveData/FrameworkBuckets.h"

#include "core/SaveData/KeyBucketMap.h"

namespace QVCore::SaveData
{

void BucketDevice::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {VENDOR_ID});
}

void BucketUseStats::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // A constant in the header does nothing for routing by itself; a new key has to be added to
    // this list too, or the map has no owner for it.
    DeclareKeys(keyBucketDict,
                {SESSION_COUNT, BOOT_COUNT, INSTALL_TIME, SESSION_COUNT_THIS_VERSION,
                 BOOT_COUNT_THIS_VERSION, SESSION_FINISHED_TIME_STAMP, ACCUMULATIVE_SESSION_TIME,
                 TOTAL_NUMBER_OF_PLAYS, INTERSTITIALS_WATCHED, CURRENT_INSTALL_VERSION,
                 ORIGINAL_INSTALL_VERSION});
}

void BucketDebug::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {DEBUGGER_SETTINGS});
}

void BucketGameCore::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {PROGRESS_MANAGER_LEVEL_INDEX, PROGRESS_MANAGER_STAGE_INDEX});
}

void BucketCore::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {IDFA_HARD_ANSWERED, IDFA_HARD_ACCEPTED});
}

void BucketAds::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {ADS_WATCHED, FREE_NO_ADS_TIME, CUSTOM_FIREBASE_AD});
}

void BucketGDPR::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // Both texts end in an underscore and are declared without a sub-key; the sub-key becomes part
    // of the stored key only when a value is kept.
    DeclareKeys(keyBucketDict, {AGREED, TIME_AGREED});
}

void BucketProducts::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // The first text is complete as it stands, while the second ends in an underscore, ready for a
    // sub-key.
    DeclareKeys(keyBucketDict, {UPGRADE_RESTORE_REQUIRED, VIDEO_REWARD_KEY});
}

void BucketSpecialOffer::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict,
                {LAST_OFFER_TIME, REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN,
                 REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN, REPEAT_COOLDOWN_LAST_SHOWN_TIME,
                 REPEAT_SHOWN_COUNT});
}

void BucketCrossPromotion::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // This order is the order of entry into the map. The order in the saved text is another
    // matter: it follows the first SetValue of each key.
    DeclareKeys(keyBucketDict,
                {CROSSPROMO_BOOT_COUNTER, CROSSPROMO_BOOT_FIRST, INTERSTITITAL_SHOWN_TIMESTAMP,
                 INTERSTITITAL_SHOWN_THIS_SESSION, CROSSPROMO_ADD_FIRST, CROSSPROMO_ADD_COUNTER,
                 PROMOTION_HASH, PROMOTION_INDEX, PROMOTION_DAY});
}

void BucketAudio::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {MUSIC_ENABLED, SFX_ENABLED});
}

void BucketRating::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // RatingsManager reads and sets its flag by this key alone, without naming the bucket, so the
    // routing depends on this entry.
    DeclareKeys(keyBucketDict, {RATING_SHOWN});
}

void BucketHaptic::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {HAPTIC_ENABLED});
}

void BucketClientAB::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {AB_TEST_GROUP});
}

void BucketAnalyticsProviderLocalStorage::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // These are general words, but once declared here they are taken for every bucket that shares
    // the map.
    DeclareKeys(keyBucketDict, {ITEM_COUNT, ITEM_JSON});
}

void BucketAnalytics::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {SENT_PLAYER_INSTALL_EVENT});
}

}
