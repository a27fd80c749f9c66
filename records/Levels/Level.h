#pragma once

#include <string>
#include <vector>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace GameRequests
{

// A level as the back end knows it. The game derives its own level class from it and registers
// that class under "gorsedale_level"; LevelServer looks levels up as that class.
class Level : public QVServer::Server::ServerObjectDocument
{
public:
    std::string category;
    std::string levelType;
    std::string clientID;  // matches the record to the game's local level
    std::vector<std::string> miniGameID;

protected:
    void AddMappings() override;
};

// The back end's play order of the levels (object type "level_order").
class LevelOrder : public QVServer::Server::ServerObjectDocument
{
public:
    std::vector<std::string> orderedLevelIDs;  // level record ids ("object_id") in play order

protected:
    void AddMappings() override;
};

}
