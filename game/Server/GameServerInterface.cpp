#include "game/Server/GameServerInterface.h"

#include "backend/UI/PopupForceUpgrade.h"

void GameServerInterface::RegisterTemplates()
{
    QVServer::UI::PopupForceUpgrade::RegisterTemplate();
}

GameServerInterface::GameServerInterface()
{
    SetTemplateForceUpgradePopUp(QVServer::UI::PopupForceUpgrade::TEMPLATE_PATH);
}

void GameServerInterface::RegisterServerObjects()
{
    // "gorsedale_level" and "level_order" join here, first, when the level records exist.
}
