/*
 * Ties the level records' fields to their back-end keys; both classes run the base mapping before
 * adding their own keys.
 */
#include "records/Levels/Level.h"

namespace GameRequests
{

void Level::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("category_id", &Level::category);
    AddMapping("level_type", &Level::levelType);
    AddMapping("client_id", &Level::clientID);
    AddMapping("minigame_ids", &Level::miniGameID);
}

void LevelOrder::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("ordered_level_ids", &LevelOrder::orderedLevelIDs);
}

}
