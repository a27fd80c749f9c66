#pragma once

#include "core/Utils/BaseBehaviour.h"

namespace QVUserInterface
{

// Base of every full screen of the game, shown through `ScreenManager`. Its two handlers are bound
// to the back button and the dimmed background of screen templates; both pop the screen stack.
// Main thread only.
class Screen : public QVCore::Utils::BaseBehaviour
{
public:
    void OnBackPressed();
    void OnBlackClicked();
};

}
