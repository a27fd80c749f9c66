/*
 * Turns a screen id into a template path and passes it to the framework's screen stack. Without a
 * stack instance, push and replace return null and pop does nothing.
 */
#include "game/Screens/GameScreenManager.h"

#include "core/UI/ScreenManager.h"

// The order must follow the `ScreenID` values, because the id is the index: `GAME_OVER` is 4 and
// picks the fifth entry.
const std::array<std::string, 7> GameScreenManager::ScreenDir = {
    "NONE",
    "Prefabs/Screens/StartScreen",
    "Prefabs/Screens/GameScreen",
    "Prefabs/Screens/LevelCompleteScreen",
    "Prefabs/Screens/GameOverScreen",
    "Prefabs/Screens/ObjectCustomisationScreen",
    "Prefabs/Screens/CheckPointReachedScreen",
};

const std::string& GameScreenManager::GetScreenDir(ScreenID screen)
{
    // A negative id becomes a huge unsigned number, so the single upper bound check catches it as
    // well.
    const auto index = static_cast<std::size_t>(screen);
    return index < ScreenDir.size() ? ScreenDir[index] : ScreenDir[0];
}

QVUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind)
{
    QVUserInterface::ScreenManager* manager = QVUserInterface::ScreenManager::Instance();
    return manager != nullptr ? manager->PushScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

QVUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind)
{
    QVUserInterface::ScreenManager* manager = QVUserInterface::ScreenManager::Instance();
    return manager != nullptr ? manager->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

void GameScreenManager::PopScreen()
{
    if (QVUserInterface::ScreenManager* manager = QVUserInterface::ScreenManager::Instance())
    {
        manager->PopScreen();
    }
}
