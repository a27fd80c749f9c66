#pragma once

#include <cstdint>

#include "core/Access/AnalyticsAccess.h"

namespace QVGameCore::Progress
{

// The framework's simple level and stage progress, saved under "progress_manager_level_index" and
// "progress_manager_stage_index" of "BUCKET_GAME_CORE" through `Zazoruze.Core`, and reported as
// level-progress analytics. Built once at start-up, after `Zazoruze.Core` is filled, and reached
// as `Zazoruze.GameCore.ProgressManager`. Levels and stages are 0-based indices. Main thread only.
class ProgressManager
{
public:
    using ProgressState = QVAnalytics::Analytics::ProgressState;

    // Reads the saved level and stage (0 when none is saved or no save data is registered).
    ProgressManager();

    std::int32_t CurrentLevel() const { return m_currentLevel; }
    std::int32_t CurrentStage() const { return m_currentStage; }
    // Set without storing; OverrideLevel and OverrideStage store.
    void SetCurrentLevel(std::int32_t level) { m_currentLevel = level; }
    void SetCurrentStage(std::int32_t stage) { m_currentStage = stage; }

    // Sets the value and stores it at once.
    void OverrideLevel(std::int32_t level);
    void OverrideStage(std::int32_t stage);

    // Reports the start / failure of the current stage.
    void StartStage();
    void FailStage(std::int32_t score);
    // Moves to the next stage. When `levelSize` is at least 1 and the new stage reaches it, the
    // level is complete: the stage goes back to 0, the level grows by 1 and
    // `GameCoreEvents.LevelCompleted` is raised. The completion is reported with the level and
    // stage before the move. Returns whether the level was completed.
    bool CompleteStage(std::int32_t levelSize, std::int32_t score);

    // The named progression event (phase LEVEL_PROGRESS) and the level-progress schema event.
    void SendLevelProgressEvent(std::int32_t level, std::int32_t stage, ProgressState state, std::int32_t score);

private:
    std::int32_t m_currentLevel = 0;
    std::int32_t m_currentStage = 0;
};

}
