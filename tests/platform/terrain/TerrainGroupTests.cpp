/*
 * Checks how a group of terrain tiles finds its members, the tile under a point and, when the
 * tiles form an exact grid, their cells and neighbours. The fixture builds a three by two grid
 * through TerrainBuilder, and the tests then move, hide or destroy tiles and ask the group again.
 * Point lookup needs no exact grid, but cell and neighbour queries answer with nothing as soon as
 * one tile breaks it. Results are compared by pointer, since the tiles are objects in the scene.
 */
#include "platform/terrain/TerrainGroup.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "TerrainTestScene.h"

namespace TerrainTest {
namespace {

// No component is zero, so an answer that leaves out the grid's origin cannot match by chance.
constexpr glm::vec3 ORIGIN{10.0f, -3.0f, 20.0f};
constexpr float TILE = 64.0f;

// Three columns by two rows of 64-metre tiles; children in row order: (0,0) (1,0) (2,0) (0,1) ...
class TerrainGridTest : public TerrainSceneTest {
protected:
    // The base class holds the application and is constructed first, so a running application
    // exists by the time the group and tiles are created.
    TerrainGridTest()
    {
        m_group = TerrainBuilder::CreateGroup("Terrain Group");
        m_tiles = TerrainBuilder::CreateGrid(*m_group, {.name = "Tile", .position = ORIGIN, .size = {TILE, 10.0f, TILE},
                                                        .heightmapResolution = 9, .height = Rolling},
                                             3, 2);
    }

    // Tiles are stored row by row, so (2, 1) is index 1 * 3 + 2 = 5. The 3 must match the column
    // count given to CreateGrid, and nothing checks the range.
    Terrain* At(int32_t column, int32_t row) const { return m_tiles[static_cast<std::size_t>(row * 3 + column)]; }
    static glm::vec3 Point(float x, float z) { return ORIGIN + glm::vec3(x, 0.0f, z); }

    TerrainGroup* m_group = nullptr;
    std::vector<Terrain*> m_tiles;
};

TEST_F(TerrainGridTest, TilesAreTheChildTerrainsInChildOrder)
{
    ASSERT_EQ(m_tiles.size(), 6u);
    EXPECT_EQ(m_group->Tiles(), m_tiles);
    EXPECT_EQ(At(2, 1)->Owner().Name(), "Tile_2_1");
    EXPECT_EQ(At(2, 1)->Position(), ORIGIN + glm::vec3(128.0f, 0.0f, 64.0f));
    EXPECT_EQ(At(2, 1)->Owner().Parent(), &m_group->Owner());

    // Children without a terrain are not tiles; neither are deeper descendants.
    SceneObject::Create("Props", &m_group->Owner());
    // This terrain hangs below a tile, not directly below the group, so it must neither be listed
    // nor disturb the exact grid.
    TerrainBuilder::CreateTile({.name = "Nested"}, &At(0, 0)->Owner());
    EXPECT_EQ(m_group->Tiles(), m_tiles);
    EXPECT_TRUE(m_group->IsExactGrid());
}

TEST_F(TerrainGridTest, TileUnderAPointWithEdgesBelongingToTheEarlierChild)
{
    struct Case {
        glm::vec2 offset;
        std::optional<glm::ivec2> tile;
    };
    // A tile includes its edges on all four sides, so border points lie in several tiles and the
    // first child wins. (70, 64) touches children 1 and 4 and goes to child 1, the tile (1, 0).
    const Case cases[] = {
        {{1.0f, 1.0f}, glm::ivec2(0, 0)},
        {{100.0f, 10.0f}, glm::ivec2(1, 0)},
        {{191.0f, 127.0f}, glm::ivec2(2, 1)},
        {{0.0f, 0.0f}, glm::ivec2(0, 0)},        // the grid's own corner
        {{64.0f, 30.0f}, glm::ivec2(0, 0)},      // shared by (0,0) and (1,0)
        {{128.0f, 30.0f}, glm::ivec2(1, 0)},     // shared by (1,0) and (2,0)
        {{70.0f, 64.0f}, glm::ivec2(1, 0)},      // shared by (1,0) and (1,1)
        {{64.0f, 64.0f}, glm::ivec2(0, 0)},      // shared by four tiles
        {{192.0f, 128.0f}, glm::ivec2(2, 1)},    // the far corner is still on the grid
        {{64.0001f, 64.0001f}, glm::ivec2(1, 1)},
        {{-0.001f, 5.0f}, std::nullopt},
        {{192.01f, 5.0f}, std::nullopt},
        {{5.0f, 128.01f}, std::nullopt},
        {{-50.0f, -50.0f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        Terrain* expected = c.tile ? At(c.tile->x, c.tile->y) : nullptr;
        // The point is raised by 500 m because the lookup goes by x and z alone.
        EXPECT_EQ(m_group->TileAt(Point(c.offset.x, c.offset.y) + glm::vec3(0.0f, 500.0f, 0.0f)), expected);
    }
}

TEST_F(TerrainGridTest, CellsAndNeighboursOnAnExactGrid)
{
    ASSERT_TRUE(m_group->IsExactGrid());
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            // CellOf returns an optional. An empty one compares unequal to any cell, so no
            // separate check for a value is needed.
            EXPECT_EQ(m_group->CellOf(*At(column, row)), glm::ivec2(column, row));
            EXPECT_EQ(m_group->TileAtCell({column, row}), At(column, row));
        }
    }
    EXPECT_EQ(m_group->TileAtCell({3, 0}), nullptr);
    EXPECT_EQ(m_group->TileAtCell({-1, 0}), nullptr);

    struct Case {
        glm::ivec2 tile;
        TerrainNeighbour side;
        std::optional<glm::ivec2> neighbour;
    };
    // Top is the next row, towards +z, and Right the next column, towards +x. A side at the rim of
    // the grid has no neighbour.
    const Case cases[] = {
        {{1, 0}, TerrainNeighbour::Top, glm::ivec2(1, 1)},    {{1, 0}, TerrainNeighbour::Bottom, std::nullopt},
        {{1, 0}, TerrainNeighbour::Left, glm::ivec2(0, 0)},   {{1, 0}, TerrainNeighbour::Right, glm::ivec2(2, 0)},
        {{2, 1}, TerrainNeighbour::Top, std::nullopt},        {{2, 1}, TerrainNeighbour::Bottom, glm::ivec2(2, 0)},
        {{2, 1}, TerrainNeighbour::Left, glm::ivec2(1, 1)},   {{2, 1}, TerrainNeighbour::Right, std::nullopt},
        {{0, 1}, TerrainNeighbour::Left, std::nullopt},       {{0, 0}, TerrainNeighbour::Top, glm::ivec2(0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile.x << "," << c.tile.y << " side " << static_cast<int>(c.side));
        Terrain* expected = c.neighbour ? At(c.neighbour->x, c.neighbour->y) : nullptr;
        EXPECT_EQ(m_group->Neighbour(*At(c.tile.x, c.tile.y), c.side), expected);
    }
}

TEST(TerrainGridNotExact, HasNoCellsOrNeighbours)
{
    struct Case {
        const char* what;
        void (*spoil)(const std::vector<Terrain*>& tiles);
    };
    // The spoilt tile is never tiles[0], the one questioned below. It loses its cell all the same,
    // because exactness belongs to the group as a whole.
    const Case cases[] = {
        {"one tile larger",
         [](const std::vector<Terrain*>& tiles) { ASSERT_TRUE(tiles[4]->Data()->SetSize({TILE * 2.0f, 10.0f, TILE})); }},
        {"one tile shifted by half a tile",
         [](const std::vector<Terrain*>& tiles) {
             tiles[5]->GetTransform().SetPosition(tiles[5]->Position() + glm::vec3(TILE * 0.5f, 0.0f, 0.0f));
         }},
        {"one tile shifted by a millimetre",
         [](const std::vector<Terrain*>& tiles) {
             // A shift of 0.001 m on a 64 m tile is already too much, while the smaller rounding
             // errors of accumulated corners still pass.
             tiles[1]->GetTransform().SetPosition(tiles[1]->Position() + glm::vec3(0.0f, 0.0f, 0.001f));
         }},
        {"two tiles in one cell",
         [](const std::vector<Terrain*>& tiles) { tiles[3]->GetTransform().SetPosition(tiles[0]->Position()); }},
        {"one tile without data", [](const std::vector<Terrain*>& tiles) { tiles[2]->SetData(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils its tiles for good, so the application and grid are built anew on every
        // pass.
        TestSupport::TestApp app;
        TerrainGroup* group = TerrainBuilder::CreateGroup("Group");
        const std::vector<Terrain*> tiles =
            TerrainBuilder::CreateGrid(*group, {.position = ORIGIN, .size = {TILE, 10.0f, TILE}, .heightmapResolution = 5}, 3, 2);
        // Confirms that the grid was exact beforehand, so the failure expected below comes from
        // the change alone.
        ASSERT_TRUE(group->IsExactGrid());
        c.spoil(tiles);
        EXPECT_FALSE(group->IsExactGrid());
        EXPECT_FALSE(group->CellOf(*tiles[0]).has_value());
        EXPECT_EQ(group->TileAtCell({0, 0}), nullptr);
        EXPECT_EQ(group->Neighbour(*tiles[0], TerrainNeighbour::Right), nullptr);
    }
}

// Corners placed by adding sizes up, as an authoring tool would, are a little off the products.
TEST_F(TerrainGridTest, CornersAccumulatedInFloatingPointStillFormAGrid)
{
    TerrainGroup* group = TerrainBuilder::CreateGroup("Accumulated");
    const float size = 33.3f;
    glm::vec3 corner(1234.5f, 0.0f, -987.6f);
    std::vector<Terrain*> tiles;
    for (int32_t i = 0; i < 12; ++i) {
        tiles.push_back(TerrainBuilder::CreateTile({.position = corner, .size = {size, 5.0f, size}}, &group->Owner()));
        // Between 1024 and 2048 a float moves in steps of about 0.00012, so each addition can be
        // off by half of that. Over the eleven additions that lead to the last tile this stays
        // below 0.0007 m.
        corner.x += size;
    }
    ASSERT_TRUE(group->IsExactGrid());
    EXPECT_EQ(group->CellOf(*tiles[11]), glm::ivec2(11, 0));
    EXPECT_EQ(group->Neighbour(*tiles[6], TerrainNeighbour::Left), tiles[5]);
    EXPECT_EQ(group->Neighbour(*tiles[6], TerrainNeighbour::Right), tiles[7]);
}

TEST_F(TerrainGridTest, InactiveTilesAreLeftOutUnlessAskedFor)
{
    At(1, 0)->Owner().SetActive(false);
    EXPECT_EQ(m_group->Tiles().size(), 5u);
    EXPECT_EQ(m_group->Tiles(true), m_tiles);
    EXPECT_EQ(m_group->TileAt(Point(100.0f, 10.0f)), nullptr);
    // With (1, 0) hidden, its shared edge at x = 64 still belongs to (0, 0), though the points
    // beyond it have no tile.
    EXPECT_EQ(m_group->TileAt(Point(64.0f, 10.0f)), At(0, 0));
    // A hole in the grid leaves it exact; the tiles beside the hole have no neighbour there.
    EXPECT_TRUE(m_group->IsExactGrid());
    EXPECT_EQ(m_group->Neighbour(*At(0, 0), TerrainNeighbour::Right), nullptr);
    EXPECT_EQ(m_group->Neighbour(*At(1, 1), TerrainNeighbour::Bottom), nullptr);
}

TEST_F(TerrainGridTest, DestroyedTilesLeaveTheGroup)
{
    Ref<Terrain> gone(At(2, 0));
    Destroy(&At(2, 0)->Owner());
    // Destroy does not remove the object at once. The frame has to run before the handle reads as
    // empty and the group forgets the tile.
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(m_group->Tiles().size(), 5u);
    EXPECT_EQ(m_group->TileAt(Point(150.0f, 10.0f)), nullptr);
    EXPECT_EQ(m_group->Neighbour(*At(2, 1), TerrainNeighbour::Bottom), nullptr);
}

TEST_F(TerrainGridTest, BoundsCoverEveryTileAndTheHeightsUsed)
{
    const Bounds bounds = m_group->WorldBounds();
    // Starting values far outside the terrain's heights, so the first tile replaces both.
    float low = 1e9f;
    float high = -1e9f;
    for (const Terrain* tile : m_tiles) {
        const Bounds local = tile->Data()->GetBounds();
        low = std::min(low, local.Min().y);
        high = std::max(high, local.Max().y);
    }
    // The data's bounds are relative to the tile, so the group's origin is added to the lowest and
    // highest point. Three columns give 192 m along x, two rows 128 m along z.
    ExpectNear(bounds.Min(), glm::vec3(ORIGIN.x, ORIGIN.y + low, ORIGIN.z), 1e-4f);
    ExpectNear(bounds.Max(), glm::vec3(ORIGIN.x + 192.0f, ORIGIN.y + high, ORIGIN.z + 128.0f), 1e-4f);

    TerrainGroup* empty = TerrainBuilder::CreateGroup("Empty");
    empty->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    // A group without tiles has bounds of zero size at its own position, and it does not count as
    // an exact grid.
    EXPECT_EQ(empty->WorldBounds().center, glm::vec3(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(empty->WorldBounds().Size(), glm::vec3(0.0f));
    EXPECT_FALSE(empty->IsExactGrid());
    EXPECT_EQ(empty->TileAt(glm::vec3(3.0f, 4.0f, 5.0f)), nullptr);
}

}
}
