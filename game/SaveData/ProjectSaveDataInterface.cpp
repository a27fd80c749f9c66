/*
 * Supplies the game's save buckets to the framework: each is created here and its ownership moves
 * into the given list, whose existing entries are left in place.
 */
#include "game/SaveData/ProjectSaveDataInterface.h"

#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "game/SaveData/BucketObjectCustomisation.h"

#include <memory>

void ProjectSaveDataInterface::CreateProjectBuckets(QVCore::SaveData::SaveDataManager::BucketList& bucketsToAdd)
{
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    bucketsToAdd.push_back(std::make_unique<BucketObjectCustomisation>());
}
