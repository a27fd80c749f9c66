#pragma once

#include "backend/Queue/ServerInterface.h"

// The game's server interface in the boot scene: registers the game's own record types before the
// framework's and names the forced-upgrade pop-up's template. The level records come with the level
// list; until then the game registers none. Main thread only.
class GameServerInterface : public QVServer::Interface::ServerInterface
{
public:
    // Registers the templates this interface names (call once with the scene's registration).
    static void RegisterTemplates();

    GameServerInterface();
    void RegisterServerObjects() override;
};
