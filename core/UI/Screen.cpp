/*
 * Makes both default handlers pop the screen stack, or do nothing without a manager.
 */
#include "core/UI/Screen.h"

#include "core/UI/ScreenManager.h"

namespace QVUserInterface
{

void Screen::OnBackPressed()
{
    if (ScreenManager* manager = ScreenManager::Instance())
    {
        manager->PopScreen();
    }
}

void Screen::OnBlackClicked()
{
    OnBackPressed();
}

}
