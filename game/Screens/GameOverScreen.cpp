/*
 * Puts the start screen in place first, then resets the run loop if a `GameManager` exists.
 */
#include "game/Screens/GameOverScreen.h"

#include "game/Flow/GameManager.h"
#include "game/Screens/GameScreenManager.h"

void GameOverScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
    if (GameManager* gameManager = GameManager::Instance())
    {
        gameManager->Reset();
    }
}
