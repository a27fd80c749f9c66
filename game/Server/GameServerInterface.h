#pragma once

#include "game/Server/ProjectServerInterface.h"

// The boot scene's older name for the game's server interface.
using GameServerInterface = ProjectServerInterface;
