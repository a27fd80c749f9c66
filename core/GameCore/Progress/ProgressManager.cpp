/*
 * Keeps the current level and stage in memory, loads them from save data at construction and
 * writes them back through the override methods. Starting, failing and completing a stage all end
 * in one send method, which reports twice: a progression event that carries the score and a schema
 * event that does not. Completing a stage moves the indices first, then reports the values copied
 * before the move.
 */
#include "core/GameCore/Progress/ProgressManager.h"

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/GameCore/Events/GameCoreEvents.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Zazoruze.h"

namespace QVGameCore::Progress
{
namespace
{

using Keys = QVCore::SaveData::BucketGameCore;
using QVCore::Zazoruze;

std::int32_t ReadIndex(std::string_view key)
{
    const QVCore::CoreAccess* core = Zazoruze::Core();
    return core != nullptr ? core->GetInt(key, 0) : 0;
}

// Without registered save data the write is dropped, and the new value lives only in the manager's
// member.
void StoreIndex(std::string_view key, std::int32_t value)
{
    if (QVCore::CoreAccess* core = Zazoruze::Core())
    {
        core->SetInt(key, value);
    }
}

// The schema's own states; anything it does not know is reported as a failure.
using SchemaProgressState = QVAnalytics::Analytics::GameLevelProgressSchema::ProgressState;

SchemaProgressState ToSchemaState(ProgressManager::ProgressState state)
{
    switch (state)
    {
    case ProgressManager::ProgressState::START:
        return SchemaProgressState::START;
    case ProgressManager::ProgressState::COMPLETE:
        return SchemaProgressState::COMPLETE;
    // FAIL has no case of its own and lands here too.
    default:
        return SchemaProgressState::FAIL;
    }
}

void AddGameLevelProgressSchema(std::int32_t level, std::int32_t stage, SchemaProgressState state)
{
    if (QVCore::AnalyticsAccess* analytics = Zazoruze::Analytics())
    {
        analytics->AddEvent(std::make_shared<QVAnalytics::Analytics::GameLevelProgressSchema>(level, stage, state));
    }
}
}

ProgressManager::ProgressManager()
    : m_currentLevel(ReadIndex(Keys::PROGRESS_MANAGER_LEVEL_INDEX)),
      m_currentStage(ReadIndex(Keys::PROGRESS_MANAGER_STAGE_INDEX))
{
}

void ProgressManager::OverrideLevel(std::int32_t level)
{
    m_currentLevel = level;
    StoreIndex(Keys::PROGRESS_MANAGER_LEVEL_INDEX, level);
}

void ProgressManager::OverrideStage(std::int32_t stage)
{
    m_currentStage = stage;
    StoreIndex(Keys::PROGRESS_MANAGER_STAGE_INDEX, stage);
}

void ProgressManager::StartStage()
{
    // A start takes no score, so a fixed -1 goes into the progression event.
    SendLevelProgressEvent(m_currentLevel, m_currentStage, ProgressState::START, -1);
}

void ProgressManager::FailStage(std::int32_t score)
{
    SendLevelProgressEvent(m_currentLevel, m_currentStage, ProgressState::FAIL, score);
}

bool ProgressManager::CompleteStage(std::int32_t levelSize, std::int32_t score)
{
    const std::int32_t level = m_currentLevel;
    const std::int32_t stage = m_currentStage;
    // Stored even when the level turns out to be complete: with a level size of 3 and stage 2, the
    // saved stage becomes 3 and then 0.
    OverrideStage(stage + 1);
    // With a level size of 3, stage 1 moves to 2 and the level goes on, while stage 2 moves to 3
    // and completes it. A size of 0 or less completes no level, so the stage just keeps counting.
    const bool levelCompleted = levelSize >= 1 && m_currentStage >= levelSize;
    if (levelCompleted)
    {
        OverrideStage(0);
        OverrideLevel(level + 1);
        // Raised after both indices are stored, so listeners read the new level and stage 0, but
        // before the completion reaches analytics.
        Events::GameCoreEvents::SendLevelCompletedEvent();
    }
    SendLevelProgressEvent(level, stage, ProgressState::COMPLETE, score);
    return levelCompleted;
}

void ProgressManager::SendLevelProgressEvent(std::int32_t level, std::int32_t stage, ProgressState state,
                                             std::int32_t score)
{
    if (QVCore::AnalyticsAccess* analytics = Zazoruze::Analytics())
    {
        analytics->SendProgressionEvent(level, stage, QVAnalytics::Analytics::ProgressPhase::LEVEL_PROGRESS, state,
                                        score);
    }
    AddGameLevelProgressSchema(level, stage, ToSchemaState(state));
}

}
