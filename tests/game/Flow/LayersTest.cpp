/*
 * Checks that adding the game's layer names to the physics world gives each one a two-way entry in
 * the layer table, and that adding them again moves none.
 */
#include "game/Flow/Layers.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestApp.h"

namespace
{

TEST(LayersTest, EveryNameJoinsThePhysicsTableOnceAndThePlatformsOwnKeepTheirIndex)
{
    TestSupport::TestApp app;
    Layers::AddToCurrentWorld();
    const Platform::PhysicsLayers& table = Platform::PhysicsWorld::Current()->Layers();

    // Indices from the first call, in the order of Layers::ALL, for comparison after the second.
    std::vector<std::int32_t> indices;
    for (const char* name : Layers::ALL)
    {
        const std::int32_t index = table.NameToLayer(name);
        EXPECT_GE(index, 0) << name;
        // Looking the name up both ways also catches two names sharing one index.
        EXPECT_EQ(table.LayerToName(index), name);
        indices.push_back(index);
    }
    EXPECT_EQ(table.NameToLayer(Layers::DEFAULT), Platform::PhysicsLayers::DEFAULT_LAYER);
    EXPECT_EQ(table.NameToLayer(Layers::TERRAIN), Platform::PhysicsLayers::TERRAIN_LAYER);

    Layers::AddToCurrentWorld();
    for (std::size_t i = 0; i < Layers::ALL.size(); ++i)
    {
        EXPECT_EQ(table.NameToLayer(Layers::ALL[i]), indices[i]) << "a second call renames nothing";
    }
}

}
