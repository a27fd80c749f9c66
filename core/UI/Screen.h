#pragma once

#include "core/Utils/BaseBehaviour.h"

namespace QVUserInterface
{

// Base of every full screen of the game, shown through `ScreenManager`. Its two handlers are bound
// to the back button and the dimmed background of screen templates; by default both pop the screen
// stack. A screen that must not simply close (the game screen, a result screen) overrides them;
// the dimmed background goes through `OnBackPressed` unless overridden itself. Main thread only.
class Screen : public QVCore::Utils::BaseBehaviour
{
public:
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};

}
