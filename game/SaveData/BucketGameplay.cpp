/*
 * Declares the game's own keys after the base class has added its own; a key left out of this list
 * is not declared.
 */
#include "game/SaveData/BucketGameplay.h"

#include "core/SaveData/KeyBucketMap.h"

void BucketGameplay::AddKeys(QVCore::SaveData::KeyBucketMap& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    DeclareKeys(keyBucketDict,
                {HAS_FLIPPED, WORLD_THEMES, GHOST_RECORD, GHOST_COSMETICS, TOTAL_STAGE_NUMBER, LAST_HINT_IDX,
                 FUEL_LEVEL_AT_EOL, SCREEN_RESOLUTION_WIDTH, SCREEN_RESOLUTION_HEIGHT, TREE_DISTANCE});
}
