#pragma once

#include "core/UI/Screen.h"

// A screen for choosing a level. It adds nothing to the framework's screen yet, and no template or
// code shows it.
class LevelSelectScreen : public QVUserInterface::Screen
{
};
