/*
 * Checks that level documents decoded from JSON end up in ProjectLevel objects made by the server
 * object factory, with their fuel numbers or, where these are absent, the defaults. Registration
 * comes first, then creation by type name, then ParseResponse on the decoded table.
 */
#include <memory>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "game/Levels/ProjectLevel.h"
#include "game/Server/ProjectServerInterface.h"
#include "records/Levels/Level.h"

namespace
{

TEST(ProjectServerInterfaceTest, TheGamesLevelDocumentsBecomeProjectLevelsWithTheirFuel)
{
    ProjectServerInterface::RegisterGameServerObjects();
    using QVServer::Server::ServerObjectFactory;
    ASSERT_EQ(ServerObjectFactory::GetObjectType<ProjectLevel>(), "gorsedale_level");
    ASSERT_EQ(ServerObjectFactory::GetObjectType<GameRequests::LevelOrder>(), "level_order");

    // The cast yields null if the factory built some other type under this name, so the check
    // below covers the type as well as the creation.
    const auto level = std::dynamic_pointer_cast<ProjectLevel>(ServerObjectFactory::CreateInstance("gorsedale_level"));
    ASSERT_NE(level, nullptr);
    const Dynamic record = QVServer::JSON::JsonDecode(
        R"({"object_id": "level_02", "client_id": "2", "category_id": "hills", "level_type": "standard",)"
        R"( "minigame_ids": ["a", "b"], "base_fuel": 21.5, "fuel_per_upgrade": 2.5})");
    // The key fuel_per_upgrade lands in the field fuelPerLevel, and minigame_ids in miniGameID.
    level->ParseResponse(std::make_shared<const Dynamic::Table>(*record.AsTable()), true);
    EXPECT_EQ(level->clientID, "2");
    EXPECT_EQ(level->category, "hills");
    EXPECT_EQ(level->miniGameID.size(), 2u);
    EXPECT_FLOAT_EQ(level->baseFuel, 21.5f);
    EXPECT_FLOAT_EQ(level->fuelPerLevel, 2.5f);

    // A fresh instance, so the fuel values checked below cannot be left over from the first
    // document.
    const auto bare = std::dynamic_pointer_cast<ProjectLevel>(ServerObjectFactory::CreateInstance("gorsedale_level"));
    const Dynamic empty = QVServer::JSON::JsonDecode(R"({"object_id": "level_09"})");
    bare->ParseResponse(std::make_shared<const Dynamic::Table>(*empty.AsTable()), true);
    EXPECT_FLOAT_EQ(bare->baseFuel, ProjectLevel::DEFAULT_BASE_FUEL);
    EXPECT_FLOAT_EQ(bare->fuelPerLevel, ProjectLevel::DEFAULT_FUEL_PER_LEVEL);
}

}
