/*
 * Supplies the game's record types and the forced-upgrade pop-up to the framework's server
 * interface.
 */
#include "game/Server/ProjectServerInterface.h"

#include "backend/ServerObjects/ServerObjectFactory.h"
#include "backend/UI/PopupForceUpgrade.h"
#include "game/Levels/ProjectLevel.h"
#include "records/Levels/Level.h"

namespace
{

constexpr const char* LEVEL_ORDER_OBJECT_TYPE = "level_order";

}

void ProjectServerInterface::RegisterTemplates()
{
    QVServer::UI::PopupForceUpgrade::RegisterTemplate();
}

ProjectServerInterface::ProjectServerInterface()
{
    // Hands over only the path; `RegisterTemplates` must have registered the template itself by
    // the time the pop-up is built.
    SetTemplateForceUpgradePopUp(QVServer::UI::PopupForceUpgrade::TEMPLATE_PATH);
}

void ProjectServerInterface::RegisterGameServerObjects()
{
    // Pairs a record class with its object type string.
    QVServer::Server::ServerObjectFactory::RegisterType<ProjectLevel>(ProjectLevel::OBJECT_TYPE);
    QVServer::Server::ServerObjectFactory::RegisterType<GameRequests::LevelOrder>(LEVEL_ORDER_OBJECT_TYPE);
}
