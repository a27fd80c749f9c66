#pragma once

#include "core/UI/Screen.h"

// A screen that no flow shows (failures use the result screens); its "ResetButton" goes back to
// the start screen and resets the run loop. Main thread only.
class GameOverScreen : public QVUserInterface::Screen
{
public:
    static constexpr const char* RESET_BUTTON = "ResetButton";

    void ResetGame();
};
