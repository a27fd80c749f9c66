/*
 * Tests the building of terrain data, single tiles and grids from a description whose height and
 * weight functions are optional. The builder samples those functions at world positions, clamps
 * what they return and stores heights as fractions of the tile's height scale and weights as
 * shares that sum to one. The scene tests then query the resulting tiles through height sampling,
 * texture weights and a physics ray.
 */
#include "platform/terrain/TerrainBuilder.h"

#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "TerrainTestScene.h"

namespace TerrainTest {
namespace {

using TerrainBuilderTest = TerrainSceneTest;

TEST_F(TerrainBuilderTest, HeightsOutsideTheHeightScaleAreClampedToIt)
{
    // Three samples across a width of 10 fall at x = 0, 5 and 10, where the function gives -2, 2.5
    // and 9. Clamped to 0..5 and divided by 5 they become 0, 0.5 and 1.
    const auto data = TerrainBuilder::BuildData({
        .size = {10.0f, 5.0f, 10.0f},
        .heightmapResolution = 3,
        .height = [](float x, float) { return x < 1.0f ? -2.0f : (x < 6.0f ? 2.5f : 9.0f); },
    });
    EXPECT_EQ(data->GetHeights(0, 0, 3, 1), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(data->GetHeight(2, 2), 5.0f);
}

TEST_F(TerrainBuilderTest, WeightsAreTakenAtCellCentresAndScaledToSumToOne)
{
    std::vector<glm::vec2> asked;
    const auto data = TerrainBuilder::BuildData({
        .position = {100.0f, 0.0f, 200.0f},
        .size = {40.0f, 5.0f, 20.0f},
        .alphamapResolution = 2,
        .alphamapLayers = 3,
        .weights =
            [&asked](float x, float z, std::span<float> w) {
                asked.emplace_back(x, z);
                if (x < 120.0f && z < 210.0f) {
                    // Clamped to 1 each, then halved.
                    w[0] = 2.0f;
                    w[1] = 2.0f;
                } else if (x >= 120.0f && z < 210.0f) {
                    // The sum is 0.4, so the shares become 0.25 and 0.75.
                    w[1] = 0.1f;
                    w[2] = 0.3f;
                } else if (x < 120.0f) {
                    // Nothing left after clamping: the cell falls back to the first layer.
                    w[2] = -1.0f;
                }
            },
    });
    // Cells are 40 / 2 = 20 wide and 20 / 2 = 10 deep, so the centres lie 10 and 30 along x and 5
    // and 15 along z from the tile's corner at (100, 200). The calls run along x first.
    EXPECT_EQ(asked, (std::vector<glm::vec2>{{110.0f, 205.0f}, {130.0f, 205.0f}, {110.0f, 215.0f}, {130.0f, 215.0f}}));
    EXPECT_EQ(data->GetAlphamaps(0, 0, 1, 1).weights, (std::vector<float>{0.5f, 0.5f, 0.0f}));
    const std::vector<float> second = data->GetAlphamaps(1, 0, 1, 1).weights;
    EXPECT_FLOAT_EQ(second[1], 0.25f);
    EXPECT_FLOAT_EQ(second[2], 0.75f);
    EXPECT_EQ(data->GetAlphamaps(0, 1, 1, 1).weights, (std::vector<float>{1.0f, 0.0f, 0.0f}));
    // The cell at (130, 215) matches no branch, so the function leaves its weights untouched and
    // the cell also ends up on the first layer.
    EXPECT_EQ(data->GetAlphamaps(1, 1, 1, 1).weights, (std::vector<float>{1.0f, 0.0f, 0.0f}));
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 2; ++x) {
            const std::vector<float> w = data->GetAlphamaps(x, y, 1, 1).weights;
            EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-6f);
        }
    }
}

TEST_F(TerrainBuilderTest, WithoutFunctionsATileIsFlatOnTheFirstLayer)
{
    Terrain* tile = TerrainBuilder::CreateTile({.position = {5.0f, 2.0f, 5.0f}, .alphamapLayers = 2});
    EXPECT_EQ(tile->Owner().Name(), "Terrain");
    // The tile stands at y = 2, yet the answer is 0: the sampled height is relative to the tile,
    // not to the world.
    EXPECT_EQ(tile->SampleHeight({30.0f, 0.0f, 30.0f}), 0.0f);
    EXPECT_EQ(tile->TextureWeightsAt({30.0f, 0.0f, 30.0f}), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(tile->Data()->Size(), glm::vec3(64.0f, 20.0f, 64.0f));
}

TEST_F(TerrainBuilderTest, ARefusedSizeLeavesTheDefault)
{
    // A width of zero makes the whole size unacceptable; the valid 5 and 10 are not taken over
    // either.
    const auto data = TerrainBuilder::BuildData({.size = {0.0f, 5.0f, 10.0f}});
    EXPECT_EQ(data->Size(), TerrainData().Size());
}

TEST_F(TerrainBuilderTest, TreesArePassedOnAndCheckedLikeAnyOthers)
{
    // The second tree refers to prototype 4 while there is just one prototype, so it is dropped
    // and the first one remains.
    const auto data = TerrainBuilder::BuildData({
        .treePrototypes = {{"Trees/Pine"}},
        .trees = {{.position = {0.2f, 0.0f, 0.3f}}, {.position = {0.5f, 0.0f, 0.5f}, .prototypeIndex = 4}},
    });
    ASSERT_EQ(data->TreeInstanceCount(), 1u);
    EXPECT_EQ(data->TreeInstances()[0].position, glm::vec3(0.2f, 0.0f, 0.3f));
    EXPECT_EQ(data->TreePrototypes()[0].templatePath, "Trees/Pine");
}

// Neighbouring tiles sample one landscape, so their shared edges agree and nothing steps there.
TEST_F(TerrainBuilderTest, AGridRunsOneLandscapeAcrossItsTiles)
{
    TerrainGroup* group = TerrainBuilder::CreateGroup("Group");
    // Two by two tiles of 40 units from x = -40, z = 0 meet at x = 0 and z = 40. The result is
    // ordered row by row, so a tile's index is row * 2 + column.
    const std::vector<Terrain*> tiles = TerrainBuilder::CreateGrid(
        *group, {.name = "T", .position = {-40.0f, 0.0f, 0.0f}, .size = {40.0f, 20.0f, 40.0f}, .heightmapResolution = 17, .height = Rolling},
        2, 2);
    ASSERT_EQ(tiles.size(), 4u);
    // With 17 samples over 40 units the spacing is 2.5, so steps of 1.25 test the seam both at
    // samples and halfway between them. The step is exact in binary, so the loop does reach 80.
    for (float along = 0.0f; along <= 80.0f; along += 1.25f) {
        const glm::vec3 onVerticalSeam(0.0f, 0.0f, along);
        const glm::vec3 onHorizontalSeam(-40.0f + along, 0.0f, 40.0f);
        // The shared corner at 40 belongs to both rows; it is tested with the first.
        const int32_t row = along <= 40.0f ? 0 : 1;
        const int32_t column = along <= 40.0f ? 0 : 1;
        EXPECT_NEAR(tiles[row * 2]->SampleHeight(onVerticalSeam), tiles[row * 2 + 1]->SampleHeight(onVerticalSeam), 1e-4f);
        EXPECT_NEAR(tiles[column]->SampleHeight(onHorizontalSeam), tiles[2 + column]->SampleHeight(onHorizontalSeam), 1e-4f);
    }
}

TEST_F(TerrainBuilderTest, TilesGoOnTheTerrainLayerWhereverItIs)
{
    EXPECT_EQ(TerrainBuilder::TerrainLayer(), PhysicsLayers::TERRAIN_LAYER);

    // A world whose layer 1 was given another name gets "terrain" on a free layer.
    PhysicsLayers& layers = Physics().Layers();
    ASSERT_TRUE(layers.SetLayerName(PhysicsLayers::TERRAIN_LAYER, "Ground"));
    Terrain* tile = TerrainBuilder::CreateTile({});
    const int32_t layer = layers.NameToLayer("terrain");
    ASSERT_GE(layer, 0);
    EXPECT_NE(layer, PhysicsLayers::TERRAIN_LAYER);
    EXPECT_EQ(tile->Owner().Layer(), layer);
    Physics().SyncTransforms();
    // The ray drops from y = 50 to -50 through the flat surface, and its mask admits just the new
    // layer, so a hit proves that the collider is on it.
    EXPECT_TRUE(Physics()
                    .Raycast({32.0f, 50.0f, 32.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, PhysicsLayers::MaskOf(layer))
                    .has_value());
}

}
}
