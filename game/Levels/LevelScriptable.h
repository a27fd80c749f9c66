#pragma once

#include <memory>

#include "game/Levels/LevelThemeSO.h"
#include "game/Levels/ProjectLevel.h"

// A level as the game ships it: its record (used until the back-end's order arrives) and its theme.
struct LevelScriptable
{
    std::shared_ptr<ProjectLevel> level;
    std::shared_ptr<LevelThemeSO> theme;
};
