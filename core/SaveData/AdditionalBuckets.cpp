/*
 * Enters the value keys of the optional buckets in the shared key map, each key owned by the
 * bucket that declares it. Until AddKeys has run, the map cannot lead from these keys to their
 * bucket.
 */
#include "core/SaveData/AdditionalBuckets.h"

#include "core/SaveData/KeyBucketMap.h"

namespace QVCore::SaveData
{

void BucketBank::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {BANK_CURRENCY_AMMOUNT, BANK_CURRENCY_GIFT_REGISTRATION});
}

void BucketMission::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {CURRENT_QUEST_INDEX});
}

void BucketPalette::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict, {COLOR_BLIND_ON});
}

void BucketQuests::AddKeys(KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    // The braces hold views of string literals, which last for the whole run, so the map may keep
    // them.
    DeclareKeys(keyBucketDict,
                {QUEST_COMPLETE, QUEST_ACTIVE, SUBQUEST_COMPLETE, SUBQUEST_STEP, ELEMENT_IS_RUNNING,
                 OBJECTIVE_ACCUMULATION});
}

}
