#include "game/Levels/LevelSelectScreen.h"
