#pragma once

#include <cstdint>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// The player's place in the game: the current level and the stage within it, both 0-based, saved
// under "progress_manager_level" and "progress_manager_stage" through the facade. The values are
// read once, when the singleton initialises, and every change is written at once. Stage starts,
// completions and failures are reported to analytics. Main thread only.
class GameProgressManager : public QVCore::Utils::MonoSingleton<GameProgressManager>
{
public:
    // Raised when a stage completion finishes a level, after both values are saved, so a listener
    // reads the new level and stage 0.
    static constinit inline Platform::Event<> LevelCompleted;

    // The instance's values (the instance is made on first use); 0 without an application.
    static std::int32_t CurrentLevel();
    static std::int32_t CurrentStage();

    // Reports the start of the current stage (score 0); changes nothing.
    void StartStage();
    // Moves to the next stage. When `levelSize` is above 0 and the new stage reaches it (also a
    // stage already past it), the level is complete: stage 0, the next level, `LevelCompleted`.
    // With `levelSize` 0 or below the stage keeps counting. The completion is reported with the
    // finished level and stage, after the saves. Returns whether a level was completed.
    bool CompleteStage(std::int32_t levelSize, std::int32_t score);
    // Reports the failure of the current stage; changes nothing.
    void FailStage(std::int32_t score);
    // Set and save one value; the other keeps its value. No event, no analytics.
    void OverrideLevel(std::int32_t level);
    void OverrideStage(std::int32_t stage);

    static void SendLevelCompletedEvent() { LevelCompleted.Send(); }

protected:
    void Init() override;

private:
    enum class ProgressState : std::int32_t
    {
        START = 0,
        COMPLETE = 1,
        FAIL = 2,
    };

    static void SendProgress(std::int32_t level, std::int32_t stage, ProgressState state, std::int32_t score);

    std::int32_t m_currentLevel = 0;
    std::int32_t m_currentStage = 0;
};

}
