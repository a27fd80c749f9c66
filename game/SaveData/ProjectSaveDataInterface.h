#pragma once

#include "core/Interface/SaveDataInterface.h"

// The game's save-data interface component: adds the game's three buckets after the framework's.
class ProjectSaveDataInterface final : public QVCore::Interface::SaveDataInterface
{
public:
    // Appends a new BucketGameplaySubmodule, BucketGameplay and BucketObjectCustomisation, in that
    // order.
    void CreateProjectBuckets(QVCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override;
};
