#pragma once

#include "backend/Queue/ServerInterface.h"

// The game's server interface in the boot scene: registers the game's record types before the
// framework's ("gorsedale_level" as `ProjectLevel`, then "level_order") and names the
// forced-upgrade pop-up's template. Start-up hands it to the back-end client with
// `Bootstrap::SetServerInterface`. Main thread only.
class ProjectServerInterface : public QVServer::Interface::ServerInterface
{
public:
    // Registers the templates this interface names (call once with the scene's registration).
    static void RegisterTemplates();

    // The game's record types, in their order; what `RegisterServerObjects` does.
    static void RegisterGameServerObjects();

    ProjectServerInterface();
    void RegisterServerObjects() override { RegisterGameServerObjects(); }
};
