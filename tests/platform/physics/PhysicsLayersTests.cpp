/*
 * Checks the table of named physics layers on its own, without a simulation. Names map to indices,
 * indices to single mask bits, and pairs of layers to a collide flag. Bad input gives a neutral
 * answer: -1 for an index, an empty name, a mask of 0 or false.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsLayers.h"

namespace
{

using Platform::PhysicsLayers;

TEST(PhysicsLayers, NamesAndMasks)
{
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("terrain"), PhysicsLayers::TERRAIN_LAYER);
    EXPECT_EQ(layers.NameToLayer("Terrain"), -1) << "names are case-sensitive";
    EXPECT_EQ(layers.NameToLayer(""), -1);

    const int32_t vehicle = layers.AddLayer("Vehicle");
    // "Default" and "terrain" already hold 0 and 1, so the first added name gets 2. Adding it
    // again returns the same index and uses up no slot.
    EXPECT_EQ(vehicle, 2);
    EXPECT_EQ(layers.AddLayer("Vehicle"), vehicle);
    EXPECT_EQ(layers.LayerToName(vehicle), "Vehicle");
    EXPECT_EQ(layers.LayerToName(40), "");
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(layers.GetMask({"terrain", "Vehicle", "nowhere"}), (1u << 1) | (1u << 2));
    const std::vector<std::string> names{"Default"};
    EXPECT_EQ(layers.GetMask(names), 1u);
    EXPECT_EQ(PhysicsLayers::MaskOf(31), 0x80000000u);
    // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so these indices
    // need a range check before the shift.
    EXPECT_EQ(PhysicsLayers::MaskOf(32), 0u);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);
}

TEST(PhysicsLayers, NamingRefusesClashesAndRunsOutAtThirtyTwo)
{
    PhysicsLayers layers;
    EXPECT_FALSE(layers.SetLayerName(5, "terrain"));
    // Giving a layer the name it already has is no clash.
    EXPECT_TRUE(layers.SetLayerName(PhysicsLayers::TERRAIN_LAYER, "terrain"));
    EXPECT_FALSE(layers.SetLayerName(32, "far"));
    EXPECT_FALSE(layers.SetLayerName(3, ""));
    // Expecting exactly i also shows that the refused names above left slots 3 and 5 free.
    for (int i = 2; i < PhysicsLayers::LAYER_COUNT; ++i)
    {
        EXPECT_EQ(layers.AddLayer("layer" + std::to_string(i)), i);
    }
    EXPECT_EQ(layers.AddLayer("one too many"), -1);
}

TEST(PhysicsLayers, CollisionTableIsSymmetric)
{
    PhysicsLayers layers;
    EXPECT_TRUE(layers.LayersCollide(3, 7));
    layers.SetLayersCollide(7, 3, false);
    EXPECT_FALSE(layers.LayersCollide(3, 7));
    EXPECT_FALSE(layers.LayersCollide(7, 3));
    // All layers collide by default, so switching off one pair clears a single bit: 0xFFFFFF7F for
    // layer 7.
    EXPECT_EQ(layers.CollisionMask(3), ~(1u << 7));
    layers.SetLayersCollide(3, 7, true);
    EXPECT_TRUE(layers.LayersCollide(7, 3));
    EXPECT_FALSE(layers.LayersCollide(3, 40));
}

}
