/*
 * Exercises TerrainData by itself, with no scene or physics around it. Heights are stored as
 * fractions from 0 to 1 that the tile's size turns into metres; beside them lie texture weights
 * per alphamap cell and trees that name a prototype by index. The tests write through the setters
 * and read back through block, single-sample and interpolated queries. Two policies run through
 * the cases: stray values and positions are clamped, while rectangles, blocks and sizes that do
 * not fit are refused with false or an empty result and leave the tile as it was.
 */
#include "platform/terrain/TerrainData.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// NaN compares unequal even to itself, so no test expects it back; each checks the number it is
// turned into, or the refusal.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// A 5 x 5 heightmap over 40 x 10 x 20 metres: samples 10 m apart along x, 5 m along z.
TerrainData SmallData()
{
    TerrainData data;
    data.SetHeightmapResolution(5);
    // EXPECT and not ASSERT: a failing gtest ASSERT returns without a value, which does not
    // compile in a function that returns TerrainData.
    EXPECT_TRUE(data.SetSize({40.0f, 10.0f, 20.0f}));
    return data;
}

// Fills every sample with a function of its normalised position.
template<class F>
void Fill(TerrainData& data, F normalisedHeight)
{
    // Needs a resolution of at least 2, since the positions are divided by n - 1. That divisor
    // puts the last sample at exactly 1: with n = 5, x = 3 is at 0.75 and x = 4 at 1.
    const int32_t n = data.HeightmapResolution();
    std::vector<float> heights;
    // z is the outer loop because SetHeights takes its values row by row with x running fastest.
    for (int32_t z = 0; z < n; ++z) {
        for (int32_t x = 0; x < n; ++x) {
            heights.push_back(normalisedHeight(static_cast<float>(x) / (n - 1), static_cast<float>(z) / (n - 1)));
        }
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with the heights it
    // had.
    ASSERT_TRUE(data.SetHeights(0, 0, n, n, heights));
}

TEST(TerrainDataHeights, DefaultTileIsFlatWithOneFullTextureLayer)
{
    const TerrainData data;
    EXPECT_EQ(data.HeightmapResolution(), TerrainData::DEFAULT_HEIGHTMAP_RESOLUTION);
    EXPECT_EQ(data.Heights().size(), 33u * 33u);
    // A new tile starts at version 1, not 0.
    EXPECT_EQ(data.HeightsVersion(), 1u);
    EXPECT_EQ(data.GetInterpolatedHeight(0.3f, 0.7f), 0.0f);
    EXPECT_EQ(data.AlphamapLayers(), 1);
    const AlphamapBlock all = data.GetAlphamaps(0, 0, data.AlphamapWidth(), data.AlphamapHeight());
    ASSERT_FALSE(all.Empty());
    // With a single layer the block holds one weight per cell, so each value here belongs to the
    // first layer.
    for (float weight : all.weights) {
        EXPECT_EQ(weight, 1.0f);
    }
}

TEST(TerrainDataHeights, BlockWritesLandWhereTheyAreAddressedAndReadBack)
{
    TerrainData data = SmallData();
    const std::vector<float> block{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};  // 3 wide, 2 high
    // The first three values land on samples x = 1 to 3 of row z = 2, the last three on the same
    // columns of row z = 3. The sixth value, 0.6, is therefore at (3, 3) and reads as 6 m.
    ASSERT_TRUE(data.SetHeights(1, 2, 3, 2, block));

    EXPECT_EQ(data.GetHeights(1, 2, 3, 2), block);
    EXPECT_FLOAT_EQ(data.GetHeight(1, 2), 1.0f);  // 0.1 of 10 m
    EXPECT_FLOAT_EQ(data.GetHeight(3, 3), 6.0f);
    // The samples just left of the block and just before it in z must still be flat.
    EXPECT_EQ(data.GetHeight(0, 2), 0.0f);
    EXPECT_EQ(data.GetHeight(1, 1), 0.0f);
    // A rectangle one sample wide steps over whole rows. Column x = 2 meets the middle value of
    // each written row, 0.2 at z = 2 and 0.5 at z = 3.
    const std::vector<float> column = data.GetHeights(2, 0, 1, 5);
    EXPECT_EQ(column, (std::vector<float>{0.0f, 0.0f, 0.2f, 0.5f, 0.0f}));
}

TEST(TerrainDataHeights, ValuesOutsideTheRangeAreClamped)
{
    TerrainData data = SmallData();
    // Finite values go to the nearest end of 0 to 1, but infinity becomes 0 like NaN, not 1.
    const std::vector<float> block{-0.5f, 1.5f, NOT_A_NUMBER, INFINITE, 0.25f};
    ASSERT_TRUE(data.SetHeights(0, 0, 5, 1, block));
    EXPECT_EQ(data.GetHeights(0, 0, 5, 1), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f, 0.25f}));
}

TEST(TerrainDataHeights, RectanglesOutsideTheGridAreRefusedWithoutChange)
{
    struct Case {
        int32_t x, z, width, height;
        std::size_t values;
    };
    // The cases cover negative corners, rectangles that run over the last column or row, zero
    // extents, one value too few or too many, and a row wider than the grid. In the last one, 2 +
    // INT32_MAX does not fit in int32_t, so a bounds check that adds corner and width in that type
    // would overflow.
    const Case cases[] = {
        {-1, 0, 2, 2, 4}, {0, -1, 2, 2, 4}, {4, 0, 2, 1, 2}, {0, 4, 1, 2, 2},
        {0, 0, 0, 3, 0},  {0, 0, 3, 0, 0},  {0, 0, 2, 2, 3}, {0, 0, 2, 2, 5},
        {0, 0, 6, 1, 6},  {2, 2, INT32_MAX, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " " << c.width << "x" << c.height);
        // Each case gets its own flat tile, so a write that slipped through could not colour the
        // cases after it.
        TerrainData data = SmallData();
        const uint64_t version = data.HeightsVersion();
        const std::vector<float> values(c.values, 0.5f);
        EXPECT_FALSE(data.SetHeights(c.x, c.z, c.width, c.height, values));
        // The version must stand still as well as the heights, or a reader that compares versions
        // would redo its work for nothing.
        EXPECT_EQ(data.HeightsVersion(), version);
        for (float h : data.Heights()) {
            EXPECT_EQ(h, 0.0f);
        }
    }
    const TerrainData data = SmallData();
    // Reads refuse by returning an empty vector. Here the columns 3 to 5 would be needed, and the
    // grid ends at 4.
    EXPECT_TRUE(data.GetHeights(3, 3, 3, 1).empty());
    EXPECT_TRUE(data.GetHeights(-1, 0, 1, 1).empty());
    EXPECT_TRUE(data.GetHeights(0, 0, 1, 0).empty());
    EXPECT_EQ(data.GetHeights(0, 0, 5, 5).size(), 25u);
}

TEST(TerrainDataHeights, ChangesOfShapeRaiseTheVersion)
{
    TerrainData data = SmallData();
    uint64_t version = data.HeightsVersion();
    const std::vector<float> one{0.5f};
    ASSERT_TRUE(data.SetHeights(0, 0, 1, 1, one));
    // Only growth is required, not a step of exactly one, so callers should compare versions and
    // not count edits.
    EXPECT_GT(data.HeightsVersion(), version);
    version = data.HeightsVersion();
    ASSERT_TRUE(data.SetSize({40.0f, 20.0f, 20.0f}));
    EXPECT_GT(data.HeightsVersion(), version);
    version = data.HeightsVersion();
    data.SetHeightmapResolution(9);
    EXPECT_GT(data.HeightsVersion(), version);
    version = data.HeightsVersion();
    // Texture weights are no part of the ground's shape, so a new alphamap layout leaves the
    // heights version alone.
    data.SetAlphamapLayout(8, 2);
    EXPECT_EQ(data.HeightsVersion(), version);
}

TEST(TerrainDataHeights, SizeMustBeFiniteWithPositiveExtents)
{
    // Along x and z an extent must be clearly above zero: 0.0001 is refused too. The height may be
    // zero but not negative.
    const glm::vec3 refused[] = {
        {NOT_A_NUMBER, 10, 10}, {10, INFINITE, 10}, {10, 10, -1}, {0, 10, 10}, {10, -0.1f, 10}, {10, 10, 0.0001f},
    };
    for (const glm::vec3& size : refused) {
        TerrainData data = SmallData();
        EXPECT_FALSE(data.SetSize(size));
        // A refused size leaves the earlier one in place in all three components, including those
        // that were valid in the call.
        EXPECT_EQ(data.Size(), glm::vec3(40.0f, 10.0f, 20.0f));
    }
    TerrainData flat = SmallData();
    // A height of zero is a legal, completely flat tile.
    EXPECT_TRUE(flat.SetSize({10.0f, 0.0f, 10.0f}));
    EXPECT_EQ(flat.GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
}

TEST(TerrainDataHeights, ResizingKeepsTheNormalisedShape)
{
    TerrainData data = SmallData();
    Fill(data, [](float u, float) { return u; });
    ASSERT_TRUE(data.SetSize({80.0f, 30.0f, 20.0f}));
    // Heights are kept as fractions, so the new height scale applies to them without a rewrite:
    // 0.5 of 30 m is 15 m.
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.5f, 0.5f), 15.0f);
    // The scale is the distance between samples along x and z, with the full height in y. Five
    // samples make four gaps: 80 / 4 = 20 and 20 / 4 = 5.
    EXPECT_EQ(data.HeightmapScale(), glm::vec3(20.0f, 30.0f, 5.0f));
}

TEST(TerrainDataHeights, ResolutionIsClampedAndResetsTheHeights)
{
    TerrainData data = SmallData();
    Fill(data, [](float, float) { return 0.5f; });
    data.SetHeightmapResolution(1);
    EXPECT_EQ(data.HeightmapResolution(), TerrainData::MIN_HEIGHTMAP_RESOLUTION);
    // Four zeros are a 2 x 2 grid, so the old 0.5 heights are dropped and not resampled to the new
    // resolution.
    EXPECT_EQ(data.Heights(), std::vector<float>(4, 0.0f));
    // 1 << 20 samples a side would be 2^40 heights; the clamp has to come before the allocation.
    data.SetHeightmapResolution(1 << 20);
    EXPECT_EQ(data.HeightmapResolution(), TerrainData::MAX_HEIGHTMAP_RESOLUTION);
}

// A linear height is reproduced exactly by the triangle interpolation, so any position checks it.
TEST(TerrainDataInterpolation, PlanesAreReproducedEverywhereAndClampedOutside)
{
    TerrainData data = SmallData();
    // Over a height of 10 m this plane is 1 + 5u + 3v metres. For (0.13, 0.91) that is 1 + 0.65 +
    // 2.73 = 4.38.
    Fill(data, [](float u, float v) { return 0.1f + 0.5f * u + 0.3f * v; });
    struct Case {
        float u, v, metres;
    };
    // Outside positions are clamped per axis: (-2, 0.5) counts as (0, 0.5) and gives 2.5. NaN
    // counts as 0, while the infinities go to the end they point at, so (INFINITE, -INFINITE) is
    // (1, 0) and gives 6.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},   {1.0f, 1.0f, 9.0f},   {0.5f, 0.5f, 5.0f},   {0.13f, 0.91f, 4.38f},
        {0.99f, 0.01f, 5.98f}, {-2.0f, 0.5f, 2.5f}, {0.5f, 7.0f, 6.5f},   {NOT_A_NUMBER, 0.0f, 1.0f},
        {INFINITE, -INFINITE, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        EXPECT_NEAR(data.GetInterpolatedHeight(c.u, c.v), c.metres, 1e-5f);
    }
}

// One twisted cell shows which diagonal splits it: with only the corner (1, 1) raised, the
// triangle (0, 0), (1, 0), (0, 1) stays at 0 and the other rises towards that corner.
TEST(TerrainDataInterpolation, CellsSplitAlongTheDiagonalFromLowerRightToUpperLeft)
{
    TerrainData data;
    data.SetHeightmapResolution(2);
    ASSERT_TRUE(data.SetSize({1.0f, 1.0f, 1.0f}));
    // In row order the corners are (0, 0), (1, 0), (0, 1) and (1, 1).
    const std::vector<float> corners{0.0f, 0.0f, 0.0f, 1.0f};
    ASSERT_TRUE(data.SetHeights(0, 0, 2, 2, corners));
    struct Case {
        float u, v, metres;
    };
    // Beyond the diagonal u + v = 1 the height is u + v - 1, so (0.6, 0.6) gives 0.2. The centre
    // is the telling case: a split along the other diagonal would give 0.5 there, and bilinear
    // blending 0.25.
    const Case cases[] = {
        {0.5f, 0.5f, 0.0f}, {0.25f, 0.25f, 0.0f}, {0.9f, 0.1f, 0.0f},  {0.75f, 0.75f, 0.5f},
        {1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.5f},   {0.6f, 0.6f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        EXPECT_NEAR(data.GetInterpolatedHeight(c.u, c.v), c.metres, 1e-6f);
    }
}

TEST(TerrainDataInterpolation, NormalsAreUpOnFlatGroundAndTiltAgainstTheSlope)
{
    TerrainData flat = SmallData();
    EXPECT_EQ(flat.GetInterpolatedNormal(0.37f, 0.81f), glm::vec3(0.0f, 1.0f, 0.0f));
    Fill(flat, [](float, float) { return 0.4f; });
    EXPECT_EQ(flat.GetInterpolatedNormal(0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    // 10 m of rise over the 40 m along x: a slope of 1/4; and 1/2 along z in the second case.
    TerrainData alongX = SmallData();
    Fill(alongX, [](float u, float) { return u; });
    TerrainData alongZ = SmallData();
    Fill(alongZ, [](float, float v) { return v; });
    // Besides inner points the list has a corner and a point on the far edge, where no further
    // cell follows to take a slope from.
    for (const glm::vec2 uv : {glm::vec2(0.5f, 0.5f), glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.3f), glm::vec2(0.12f, 0.88f)}) {
        const glm::vec3 nx = alongX.GetInterpolatedNormal(uv.x, uv.y);
        const glm::vec3 nz = alongZ.GetInterpolatedNormal(uv.x, uv.y);
        // The upward normal of a height h(x, z) is (-dh/dx, 1, -dh/dz) normalised. The slopes are
        // in metres per metre, 10 / 40 = 0.25 along x and 10 / 20 = 0.5 along z.
        const glm::vec3 ex = glm::normalize(glm::vec3(-0.25f, 1.0f, 0.0f));
        const glm::vec3 ez = glm::normalize(glm::vec3(0.0f, 1.0f, -0.5f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(nx[i], ex[i], 1e-5f);
            EXPECT_NEAR(nz[i], ez[i], 1e-5f);
        }
    }
}

TEST(TerrainDataInterpolation, BoundsSpanTheTileAndTheHeightsUsed)
{
    TerrainData data = SmallData();
    Fill(data, [](float u, float v) { return 0.2f + 0.5f * u * v; });
    // Vertically the bounds follow the heights in use, here 0.2 to 0.7 of 10 m, so 2 to 7 and not
    // the full 0 to 10. Sideways they span the whole tile.
    const Bounds bounds = data.GetBounds();
    EXPECT_EQ(bounds.Min(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_NEAR(bounds.Max().y, 7.0f, 1e-5f);
    EXPECT_EQ(bounds.Max().x, 40.0f);
    EXPECT_EQ(bounds.Max().z, 20.0f);
}

// A 4 x 4 map with 3 layers, each cell's weights marking its own coordinates.
TerrainData MarkedAlphamap()
{
    TerrainData data;
    data.SetAlphamapLayout(4, 3);
    AlphamapBlock block(4, 4, 3);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // The three weights of a cell need not add up to 1, and the tile stores them as given:
            // cell (3, 3) sums to 1.5.
            block.SetWeight(x, y, 0, 0.1f * x);
            block.SetWeight(x, y, 1, 0.1f * y);
            block.SetWeight(x, y, 2, 0.9f);
        }
    }
    EXPECT_TRUE(data.SetAlphamaps(0, 0, block));
    return data;
}

TEST(TerrainDataAlphamap, BlockReadsCopyTheAddressedCells)
{
    const TerrainData data = MarkedAlphamap();
    // The block starts at map cell (1, 2), so its own cell (x, y) holds map cell (x + 1, y + 2).
    const AlphamapBlock block = data.GetAlphamaps(1, 2, 3, 2);
    ASSERT_EQ(block.width, 3);
    ASSERT_EQ(block.height, 2);
    ASSERT_EQ(block.layers, 3);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_FLOAT_EQ(block.Weight(x, y, 0), 0.1f * (x + 1));
            EXPECT_FLOAT_EQ(block.Weight(x, y, 1), 0.1f * (y + 2));
            EXPECT_FLOAT_EQ(block.Weight(x, y, 2), 0.9f);
        }
    }
    const AlphamapBlock one = data.GetAlphamaps(3, 0, 1, 1);
    // The weights of one cell lie next to each other in layer order. The expected value repeats
    // the product that marked the cell, so the exact comparison does not hang on how 0.3 is
    // rounded.
    EXPECT_EQ(one.weights, (std::vector<float>{0.1f * 3, 0.0f, 0.9f}));
}

// The in-place read that vehicles use each step gives what a one-cell block would, for every
// cell; outside the map it is empty.
TEST(TerrainDataAlphamap, CellReadsInPlaceMatchOneCellBlocks)
{
    const TerrainData data = MarkedAlphamap();
    // Running from -1 to 4 on a 4 x 4 map takes in the ring of cells just outside, where both
    // reads must come back empty.
    for (int32_t y = -1; y <= 4; ++y) {
        for (int32_t x = -1; x <= 4; ++x) {
            const std::span<const float> cell = data.AlphamapCellWeights(x, y);
            // std::span has no equality operator, so its contents are copied into a vector to
            // compare them.
            EXPECT_EQ(std::vector<float>(cell.begin(), cell.end()), data.GetAlphamaps(x, y, 1, 1).weights)
                << "cell " << x << ", " << y;
        }
    }
    // Two empty results would match as well, so this makes sure that a cell inside the map yields
    // its three weights.
    EXPECT_EQ(data.AlphamapCellWeights(2, 1).size(), 3u);
}

TEST(TerrainDataAlphamap, BlockWritesChangeOnlyTheirCellsAndClampWeights)
{
    TerrainData data = MarkedAlphamap();
    AlphamapBlock patch(2, 1, 3);
    // Two cells of three weights. The first cell needs clamping in each layer and becomes 1, 0, 0;
    // the second is in range and must be stored unchanged.
    patch.weights = {1.5f, -1.0f, NOT_A_NUMBER, 0.25f, 0.5f, 0.75f};
    ASSERT_TRUE(data.SetAlphamaps(2, 3, patch));
    EXPECT_EQ(data.GetAlphamaps(2, 3, 2, 1).weights, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(data.GetAlphamaps(1, 3, 1, 1).weights, (std::vector<float>{0.1f, 0.1f * 3, 0.9f}));
    EXPECT_EQ(data.GetAlphamaps(2, 2, 1, 1).weights, (std::vector<float>{0.2f, 0.2f, 0.9f}));
}

TEST(TerrainDataAlphamap, BlocksThatDoNotFitAreRefused)
{
    const TerrainData data = MarkedAlphamap();
    EXPECT_TRUE(data.GetAlphamaps(-1, 0, 1, 1).Empty());
    EXPECT_TRUE(data.GetAlphamaps(3, 3, 2, 1).Empty());
    EXPECT_TRUE(data.GetAlphamaps(0, 0, 0, 1).Empty());
    EXPECT_TRUE(data.GetAlphamaps(0, 4, 1, 1).Empty());

    TerrainData target = MarkedAlphamap();
    AlphamapBlock wrongLayers(1, 1, 2);
    AlphamapBlock tooBig(5, 1, 3);
    AlphamapBlock shortWeights(2, 2, 3);
    // A 2 x 2 block with 3 layers needs 12 weights. With 11 its stated shape and its contents
    // disagree, and the whole block is refused.
    shortWeights.weights.resize(11);
    EXPECT_FALSE(target.SetAlphamaps(0, 0, wrongLayers));
    EXPECT_FALSE(target.SetAlphamaps(0, 0, tooBig));
    EXPECT_FALSE(target.SetAlphamaps(0, 0, shortWeights));
    EXPECT_FALSE(target.SetAlphamaps(3, 0, AlphamapBlock(2, 1, 3)));
    EXPECT_FALSE(target.SetAlphamaps(0, 0, AlphamapBlock()));
    // One comparison with an untouched copy of the map covers the five refused writes above at
    // once.
    EXPECT_EQ(target.GetAlphamaps(0, 0, 4, 4).weights, data.GetAlphamaps(0, 0, 4, 4).weights);
}

TEST(TerrainDataAlphamap, LayoutIsClampedAndResetsEveryCellToTheFirstLayer)
{
    TerrainData data = MarkedAlphamap();
    // Both arguments are out of range in opposite directions: the resolution is raised to its
    // minimum and the layer count lowered to its maximum.
    data.SetAlphamapLayout(0, 99);
    EXPECT_EQ(data.AlphamapResolution(), TerrainData::MIN_ALPHAMAP_RESOLUTION);
    EXPECT_EQ(data.AlphamapLayers(), TerrainData::MAX_ALPHAMAP_LAYERS);
    std::vector<float> expected(TerrainData::MAX_ALPHAMAP_LAYERS, 0.0f);
    expected[0] = 1.0f;
    EXPECT_EQ(data.GetAlphamaps(0, 0, 1, 1).weights, expected);

    data.SetAlphamapLayout(8, 0);
    EXPECT_EQ(data.AlphamapLayers(), 0);
    // A map without layers still has cells, so a valid rectangle keeps its width although it
    // carries no weights.
    const AlphamapBlock none = data.GetAlphamaps(0, 0, 8, 8);
    EXPECT_EQ(none.width, 8);
    EXPECT_TRUE(none.weights.empty());
}

TEST(TerrainDataAlphamap, CellOfANormalisedPositionTruncatesAndClamps)
{
    TerrainData data;
    data.SetAlphamapLayout(16, 1);
    struct Case {
        float u, v;
        glm::ivec2 cell;
    };
    // The cell is the position times 16, cut to a whole number: 0.0624 gives 0.998 and cell 0,
    // 0.0626 gives 1.002 and cell 1. Position 1 would give 16 and is held at the last cell, 15.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 0}},       {0.5f, 0.25f, {8, 4}},     {0.0624f, 0.0626f, {0, 1}},
        {1.0f, 0.9999f, {15, 15}},  {-0.2f, 3.0f, {0, 15}},    {NOT_A_NUMBER, INFINITE, {0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        EXPECT_EQ(data.AlphamapCell(c.u, c.v), c.cell);
    }
}

TEST(TerrainDataTrees, InstancesMustNameAPrototypeAndStayOnTheTile)
{
    TerrainData data;
    // Without prototypes there is nothing that an instance could name, so even a default one is
    // refused.
    EXPECT_FALSE(data.AddTreeInstance(TreeInstance{}));

    data.SetTreePrototypes({{"Trees/Pine"}, {"Trees/Birch"}});
    EXPECT_TRUE(data.AddTreeInstance({.position = {0.5f, 0.0f, 0.5f}, .prototypeIndex = 1}));
    EXPECT_FALSE(data.AddTreeInstance({.prototypeIndex = 2}));
    EXPECT_FALSE(data.AddTreeInstance({.prototypeIndex = -1}));
    EXPECT_FALSE(data.AddTreeInstance({.position = {NOT_A_NUMBER, 0.0f, 0.0f}}));
    EXPECT_TRUE(data.AddTreeInstance({.position = {1.5f, -1.0f, 0.25f}, .heightScale = 2.0f}));
    ASSERT_EQ(data.TreeInstanceCount(), 2u);
    // Finite positions off the tile are moved to its edge, whereas the NaN position above was
    // refused. The refused trees left no gaps, so this one has index 1.
    EXPECT_EQ(data.TreeInstances()[1].position, glm::vec3(1.0f, 0.0f, 0.25f));
    EXPECT_EQ(data.TreeInstances()[1].heightScale, 2.0f);

    // The bulk setter drops entries with an unknown prototype, keeps the rest in order and reports
    // nothing, so callers that care must compare counts.
    data.SetTreeInstances({{.prototypeIndex = 0}, {.prototypeIndex = 5}, {.prototypeIndex = 1}});
    ASSERT_EQ(data.TreeInstanceCount(), 2u);
    EXPECT_EQ(data.TreeInstances()[1].prototypeIndex, 1);

    // Dropping the second prototype takes its trees with it.
    data.SetTreePrototypes({{"Trees/Pine"}});
    ASSERT_EQ(data.TreeInstanceCount(), 1u);
    EXPECT_EQ(data.TreeInstances()[0].prototypeIndex, 0);

    data.SetTreeInstances({});
    EXPECT_EQ(data.TreeInstanceCount(), 0u);
}

}
}
