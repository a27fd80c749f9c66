/*
 * Forwards stage progress to the progress manager and object registration to the load manager.
 * Progress calls go through ProgressManagerAccess, which locks a weak pointer each time, while
 * GameCoreAccess asks a checked handle for the load manager. When the target is absent, commands
 * do nothing and reads give 0 or false.
 */
#include "core/Access/GameCoreAccess.h"

#include "core/Access/AccessFields.h"
#include "core/GameCore/LoadGame/QVLoadManager.h"
#include "core/GameCore/Progress/ProgressManager.h"

namespace QVCore
{

ProgressManagerAccess::ProgressManagerAccess(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager)
{
    detail::StoreIfEmpty(m_progressManager, progressManager);
}

std::int32_t ProgressManagerAccess::GetCurrentLevel() const
{
    std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock();
    // Level and stage both read as 0 without a manager, so a 0 alone doesn't prove that progress
    // was loaded.
    return manager ? manager->CurrentLevel() : 0;
}

std::int32_t ProgressManagerAccess::GetCurrentStage() const
{
    std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock();
    return manager ? manager->CurrentStage() : 0;
}

void ProgressManagerAccess::StartStage()
{
    if (std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock())
    {
        manager->StartStage();
    }
}

bool ProgressManagerAccess::CompleteStage(std::int32_t levelSize, std::int32_t score)
{
    std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock();
    // False is also the answer when no manager was there to record the completion, in which case
    // the level size and score are lost.
    return manager ? manager->CompleteStage(levelSize, score) : false;
}

void ProgressManagerAccess::FailStage(std::int32_t score)
{
    if (std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock())
    {
        manager->FailStage(score);
    }
}

void ProgressManagerAccess::OverrideLevel(std::int32_t level)
{
    if (std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock())
    {
        manager->OverrideLevel(level);
    }
}

void ProgressManagerAccess::OverrideStage(std::int32_t stage)
{
    if (std::shared_ptr<QVGameCore::Progress::ProgressManager> manager = m_progressManager.lock())
    {
        manager->OverrideStage(stage);
    }
}

// The progress manager is moved into the nested access object, so the parameter must not be read
// in the body. The load manager is a component and is kept by handle instead.
GameCoreAccess::GameCoreAccess(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager,
                               Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager)
    : m_progressManagerAccess(std::move(progressManager))
{
    detail::StoreIfEmpty(m_loadManager, loadManager);
}

// An object registered while there is no load manager is not remembered, and has to be registered
// again once one exists.
void GameCoreAccess::RegisterObject(Platform::Ref<Platform::Object> object)
{
    if (QVGameCore::LoadGame::QVLoadManager* loadManager = m_loadManager.Get())
    {
        loadManager->AddObject(object);
    }
}

void GameCoreAccess::UnregisterObject(Platform::Ref<Platform::Object> object)
{
    if (QVGameCore::LoadGame::QVLoadManager* loadManager = m_loadManager.Get())
    {
        // Does nothing once the load manager has gone, so objects torn down after it can still
        // call this.
        loadManager->UnregisterObject(object);
    }
}

}
