/*
 * Holds the current level and stage in memory, writes each change through to the save, and reports
 * stage starts, completions and failures. Init must load the saved values before the other methods
 * work on them. Each report goes out in two forms, a progression event with the score and a schema
 * event without it; with no analytics access both are dropped.
 */
#include "gameplay/Progress/GameProgressManager.h"

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"

namespace QVGameplay
{

namespace
{

// States the schema does not know are reported as failures.
void AddGameLevelProgressSchema(std::int32_t level, std::int32_t stage, std::int32_t state)
{
    using Schema = QVAnalytics::Analytics::GameLevelProgressSchema;
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    // The state arrives as a plain number, so 0 and 1 here must stay in step with START and
    // COMPLETE in the manager's own enum.
    const Schema::ProgressState schemaState = state == 0   ? Schema::ProgressState::START
                                              : state == 1 ? Schema::ProgressState::COMPLETE
                                                           : Schema::ProgressState::FAIL;
    analytics->AddEvent(std::make_shared<Schema>(level, stage, schemaState));
}
}

std::int32_t GameProgressManager::CurrentLevel()
{
    const GameProgressManager* instance = Instance();
    return instance != nullptr ? instance->m_currentLevel : 0;
}

std::int32_t GameProgressManager::CurrentStage()
{
    const GameProgressManager* instance = Instance();
    return instance != nullptr ? instance->m_currentStage : 0;
}

void GameProgressManager::Init()
{
    m_currentLevel = Quorvin::GetInt(GameplaySaveKeys::PROGRESS_MANAGER_LEVEL, 0);
    m_currentStage = Quorvin::GetInt(GameplaySaveKeys::PROGRESS_MANAGER_STAGE, 0);
}

void GameProgressManager::StartStage()
{
    SendProgress(m_currentLevel, m_currentStage, ProgressState::START, 0);
}

bool GameProgressManager::CompleteStage(std::int32_t levelSize, std::int32_t score)
{
    // Copied first because the overrides below replace both fields, while the report must name the
    // stage just played. At level 3, stage 4 with a level size of 5, the new stage 5 reaches the
    // size: level 4 and stage 0 are saved, and level 3, stage 4 is reported.
    const std::int32_t finishedLevel = m_currentLevel;
    const std::int32_t finishedStage = m_currentStage;
    OverrideStage(finishedStage + 1);
    // A size of 0 or below never completes a level, and using at least rather than equal also ends
    // a level whose saved stage already lies past its size.
    const bool levelCompleted = levelSize > 0 && m_currentStage >= levelSize;
    if (levelCompleted)
    {
        OverrideStage(0);
        OverrideLevel(finishedLevel + 1);
        SendLevelCompletedEvent();
    }
    SendProgress(finishedLevel, finishedStage, ProgressState::COMPLETE, score);
    return levelCompleted;
}

void GameProgressManager::FailStage(std::int32_t score)
{
    SendProgress(m_currentLevel, m_currentStage, ProgressState::FAIL, score);
}

void GameProgressManager::OverrideLevel(std::int32_t level)
{
    m_currentLevel = level;
    Quorvin::SetInt(GameplaySaveKeys::PROGRESS_MANAGER_LEVEL, level);
}

void GameProgressManager::OverrideStage(std::int32_t stage)
{
    m_currentStage = stage;
    Quorvin::SetInt(GameplaySaveKeys::PROGRESS_MANAGER_STAGE, stage);
}

void GameProgressManager::SendProgress(std::int32_t level, std::int32_t stage, ProgressState state, std::int32_t score)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        // The cast carries the number across, so both enums must number their states alike.
        analytics->SendProgressionEvent(level, stage, QVAnalytics::Analytics::ProgressPhase::LEVEL_PROGRESS,
                                        static_cast<QVAnalytics::Analytics::ProgressState>(state), score);
    }
    AddGameLevelProgressSchema(level, stage, static_cast<std::int32_t>(state));
}

}
