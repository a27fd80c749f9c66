/*
 * Checks how a ground sample is turned into a surface preset. The fixture holds three surface maps
 * with a fallback index, and the tests feed Resolve samples built by Weights, then compare the
 * name of the preset that comes back. The order of precedence they pin down is the ground's own
 * preset first, then the map that lists the heaviest texture layer, then the fallback map, and
 * finally no preset.
 */
#include "platform/vehiclephysics/GroundDetectionPreset.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Platform {
namespace {

std::shared_ptr<const SurfacePreset> Surface(const std::string& name)
{
    return std::make_shared<const SurfacePreset>(SurfacePreset{name, nullptr, 0.015f});
}

// Fills the layer slots from 0 upwards and leaves the count equal to the list's length. The list
// must fit in textureWeights, as nothing here checks the bound.
GroundSurfaceSample Weights(std::initializer_list<float> weights)
{
    GroundSurfaceSample sample;
    for (float weight : weights) {
        sample.textureWeights[static_cast<std::size_t>(sample.textureLayerCount++)] = weight;
    }
    return sample;
}

class GroundDetectionPresetTest : public ::testing::Test {
protected:
    GroundDetectionPresetTest()
    {
        // Layer 1 stands in both the Mud and the Rock list, so the answer for it depends on the
        // order of the maps: Mud comes first and wins.
        m_preset.surfaceMaps = {{"Grass", m_grass, {0, 3}}, {"Mud", m_mud, {1}}, {"Rock", m_rock, {2, 1}}};
        m_preset.fallbackSurfaceMap = 2;
    }

    std::string Resolved(const GroundSurfaceSample* sample) const
    {
        const std::shared_ptr<const SurfacePreset> surface = m_preset.Resolve(sample);
        return surface ? surface->name : "none";
    }

    std::shared_ptr<const SurfacePreset> m_grass = Surface("Grass");
    std::shared_ptr<const SurfacePreset> m_mud = Surface("Mud");
    std::shared_ptr<const SurfacePreset> m_rock = Surface("Rock");
    GroundDetectionPreset m_preset;
};

TEST_F(GroundDetectionPresetTest, MapsTheDominantTextureLayer)
{
    struct Case {
        GroundSurfaceSample sample;
        const char* expected;
    };
    const Case cases[] = {
        {Weights({1.0f, 0.0f, 0.0f}), "Grass"},
        {Weights({0.2f, 0.7f, 0.1f}), "Mud"},          // layer 1 is listed by Mud first
        {Weights({0.0f, 0.1f, 0.2f, 0.7f}), "Grass"},  // a second layer of the same map
        {Weights({0.5f, 0.5f}), "Grass"},              // a tie keeps the lower layer
        {Weights({0.1f, 0.0f, 0.0f, 0.0f, 0.9f}), "Rock"},  // a layer no map lists: the fallback
        {Weights({0.0f, 0.0f}), "Rock"},               // no weight at all: the fallback
        {Weights({std::nanf(""), 0.3f}), "Mud"},       // NaN never wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolved(&c.sample), c.expected);
    }
}

TEST_F(GroundDetectionPresetTest, TheGroundsOwnPresetWins)
{
    // Layer 0 at full weight would give Grass, so Ice can only come from the sample's own preset.
    GroundSurfaceSample sample = Weights({1.0f});
    const std::shared_ptr<const SurfacePreset> ice = Surface("Ice");
    sample.surfacePreset = ice;
    EXPECT_EQ(m_preset.Resolve(&sample), ice);
}

TEST_F(GroundDetectionPresetTest, GroundThatSaysNothingGetsTheFallback)
{
    EXPECT_EQ(Resolved(nullptr), "Rock");
    // With three maps the valid indices are 0 to 2; 7 and -1 try both sides of that range, and
    // each must give a null preset.
    m_preset.fallbackSurfaceMap = 7;
    EXPECT_EQ(Resolved(nullptr), "none");
    m_preset.fallbackSurfaceMap = -1;
    EXPECT_EQ(Resolved(nullptr), "none");
}

TEST_F(GroundDetectionPresetTest, LayerCountOutOfRangeReadsOnlyTheBuffer)
{
    GroundSurfaceSample sample;
    sample.textureLayerCount = 1000;
    sample.textureWeights[1] = 1.0f;
    EXPECT_EQ(Resolved(&sample), "Mud");
    // The full weight is still in slot 1, but a negative count means no layers, so the fallback
    // answers instead of Mud.
    sample.textureLayerCount = -3;
    EXPECT_EQ(Resolved(&sample), "Rock");
}

TEST_F(GroundDetectionPresetTest, MapOfTextureFindsTheFirstListingMap)
{
    EXPECT_EQ(m_preset.MapOfTexture(0), 0);
    EXPECT_EQ(m_preset.MapOfTexture(1), 1);
    EXPECT_EQ(m_preset.MapOfTexture(2), 2);
    EXPECT_EQ(m_preset.MapOfTexture(9), -1);
}

}
}
