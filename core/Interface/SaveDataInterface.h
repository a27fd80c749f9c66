#pragma once

#include "core/SaveData/SaveDataManager.h"
#include "platform/engine/Component.h"

namespace QVCore::Interface
{

// The scene component through which the game adds its save buckets. The start-up component holds
// it and hands it to SaveDataManager::Initialise, which calls CreateProjectBuckets once, during
// that call, on the main thread.
class SaveDataInterface : public Platform::Component, public SaveData::SaveDataManager::IDelegate
{
public:
    void CreateProjectBuckets(SaveData::SaveDataManager::BucketList& bucketsToAdd) override = 0;
};

}
