/*
 * Forwards the screens' questions to static functions of `LevelManager`; a null current stage
 * reads as not loaded.
 */
#include "game/Screens/ScreenLevelQueries.h"

#include "game/Levels/LevelManager.h"

bool ScreenLevelQueries::IsFTUEStage()
{
    return LevelManager::IsFTUEStage();
}

bool ScreenLevelQueries::IsCurrentStageLoaded()
{
    return LevelManager::CurrentStageData() != nullptr;
}
