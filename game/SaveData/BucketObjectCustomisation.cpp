/*
 * Declares the two item-list keys of the customisation bucket, after the base class has added its
 * own.
 */
#include "game/SaveData/BucketObjectCustomisation.h"

#include "core/SaveData/KeyBucketMap.h"

void BucketObjectCustomisation::AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict,
                {OBJECT_CUSTOMISATION_UNLOCKED_ITEMS, OBJECT_CUSTOMISATION_EQUIPPED_ITEMS});
}
