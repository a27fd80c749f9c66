/*
 * Checks stages laid out as a grid, from their JSON text to the built terrain. The first test
 * parses one valid grid block, a path without one and a table of broken blocks. The second builds
 * the valid stage, steps frames until its colliders are in, then measures the drivable column and
 * the scenery tiles beside it. Both use the same stage text, so the positions expected of the
 * tiles follow from its path, rows, left edge and margin.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "StageSceneRig.h"
#include "platform/physics/HeightfieldCollider.h"

using namespace StageSceneTest;

namespace
{

// A straight, level stage of five rows on a column 60 m wide from x = -30.
constexpr const char* GRID_STAGE = R"({
  "path": [[0, 0, 0], [0, 0, 15], [0, 0, 30], [3, 1, 100], [0, 0, 170], [0, 0, 185], [0, 0, 200]],
  "corridorHalfWidth": 10, "shoulderWidth": 8, "sideMargin": 40, "startApron": 50,
  "grid": {"rows": 5, "minX": -30, "width": 60}
})";

// Splices the text in unquoted, so a case can pass something other than an object, such as `[5]`.
// The path stays the same throughout, which leaves the grid block as the one thing that differs
// between cases.
std::string WithGrid(const std::string& grid)
{
    return R"({"path": [[0, 0, 0], [0, 0, 15], [0, 0, 30], [3, 1, 100], [0, 0, 170], [0, 0, 185], [0, 0, 200]],
               "grid": )" +
           grid + "}";
}

}

TEST(StageSceneGridFileTest, ReadsTheGridBlockAndRefusesEachBrokenRule)
{
    const std::optional<StageSceneDef> grid = StageSceneFiles::ParseStage("Grid", GRID_STAGE);
    ASSERT_TRUE(grid.has_value());
    EXPECT_TRUE(grid->IsGrid());
    EXPECT_EQ(grid->tileRows, 5);
    EXPECT_FLOAT_EQ(grid->gridMinX, -30.0f);
    EXPECT_FLOAT_EQ(grid->gridWidth, 60.0f);
    // The path's span over rows - 1: the path runs from the first tile's centre to the last one's.
    EXPECT_FLOAT_EQ(grid->GridTileLength(), 50.0f);
    // A path without a grid block is still a valid stage; its tile length reads as 0, so callers
    // should check `IsGrid` before dividing by it.
    const std::optional<StageSceneDef> ribbon =
        StageSceneFiles::ParseStage("Ribbon", R"({"path": [[0,0,0],[0,0,12],[0,0,40],[0,0,60]]})");
    ASSERT_TRUE(ribbon.has_value());
    EXPECT_FALSE(ribbon->IsGrid());
    EXPECT_FLOAT_EQ(ribbon->GridTileLength(), 0.0f);

    struct Case
    {
        const char* what;
        std::string grid;
    };
    // Apart from the first, each entry alters or drops a value of a block shaped like the valid
    // one. With `minX` 1 and width 60 the column spans x 1 to 61, which leaves out the path's
    // start at x = 0.
    const Case broken[] = {
        {"not an object", "[5]"},
        {"no rows", R"({"minX": -30, "width": 60})"},
        {"one row", R"({"rows": 1, "minX": -30, "width": 60})"},
        {"too many rows", R"({"rows": 65, "minX": -30, "width": 60})"},
        {"part of a row", R"({"rows": 4.5, "minX": -30, "width": 60})"},
        {"no left edge", R"({"rows": 5, "width": 60})"},
        {"too narrow", R"({"rows": 5, "minX": -10, "width": 10})"},
        {"too wide", R"({"rows": 5, "minX": -300, "width": 600})"},
        {"the path off the column", R"({"rows": 5, "minX": 1, "width": 60})"},
        {"rows that are text", R"({"rows": "5", "minX": -30, "width": 60})"},
    };
    for (const Case& c : broken)
    {
        EXPECT_FALSE(StageSceneFiles::ParseStage("Broken", WithGrid(c.grid)).has_value()) << c.what;
    }
}

class StageSceneGridBuildTest : public StageSceneFixture
{
};

// The column holds every drivable metre as equal, solid tiles, half a tile past both ends of the
// path and never the apron; the scenery beside it is in a group of its own, without colliders.
TEST_F(StageSceneGridBuildTest, AGridStageLaysOneSolidColumnAndItsSceneryApart)
{
    const std::optional<StageSceneDef> def = StageSceneFiles::ParseStage("Grid", GRID_STAGE);
    ASSERT_TRUE(def.has_value());
    const StageSceneTerrain land(*def);
    LevelStage* stage = StageSceneBuilder::Build(*def, land);
    ASSERT_NE(stage, nullptr);
    // Tiles become solid over several frames, and the collider checks below need them all done.
    // The frame limit keeps a queue that never empties from hanging the test; it then fails at
    // those checks instead.
    for (int frame = 0; frame < MAX_SETTLE_FRAMES; ++frame)
    {
        const auto* colliders = stage->GetComponent<StageSceneColliders>();
        if (colliders == nullptr || colliders->PendingCount() == 0)
        {
            break;
        }
        m_app.Step();
    }

    const auto* column = stage->Owner().FindChild(StageSceneBuilder::TERRAIN_OBJECT_NAME);
    const auto* scenery = stage->Owner().FindChild(StageSceneBuilder::SCENERY_OBJECT_NAME);
    // Fatal checks, since the pointers are dereferenced right after.
    ASSERT_NE(column, nullptr);
    ASSERT_NE(scenery, nullptr);
    const Platform::TerrainGroup* columnGroup = column->GetComponent<Platform::TerrainGroup>();
    const Platform::TerrainGroup* sceneryGroup = scenery->GetComponent<Platform::TerrainGroup>();
    ASSERT_NE(columnGroup, nullptr);
    ASSERT_NE(sceneryGroup, nullptr);
    EXPECT_TRUE(columnGroup->IsExactGrid());

    std::vector<Platform::Terrain*> tiles = columnGroup->Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    // The expected z is worked out from the row index, so the tiles must run from the near end to
    // the far one whatever order the group returns them in.
    std::sort(tiles.begin(), tiles.end(), [](auto* a, auto* b) { return a->Position().z < b->Position().z; });
    for (std::size_t row = 0; row < tiles.size(); ++row)
    {
        SCOPED_TRACE(row);
        const Platform::Terrain& tile = *tiles[row];
        EXPECT_FLOAT_EQ(tile.Position().x, -30.0f);
        // The path runs from z = 0 to 200, and 200 / (5 - 1) gives tiles 50 m long. The first is
        // centred on z = 0 and so starts at -25; the last starts at 175 and ends at 225, 25 m past
        // the path's end.
        EXPECT_FLOAT_EQ(tile.Position().z, -25.0f + 50.0f * static_cast<float>(row));
        EXPECT_FLOAT_EQ(tile.Data()->Size().x, 60.0f);
        EXPECT_FLOAT_EQ(tile.Data()->Size().z, 50.0f);
        EXPECT_EQ(tile.Data()->HeightmapResolution(), StageSceneBuilder::GRID_HEIGHTMAP_RESOLUTION);
        EXPECT_TRUE(tile.IsColliderEnabled());
    }

    const std::vector<Platform::Terrain*> sides = sceneryGroup->Tiles();
    ASSERT_FALSE(sides.empty());
    // Starting values far outside the stage, so the first tile replaces both.
    float lowest = 1.0e9f;
    float highest = -1.0e9f;
    for (const Platform::Terrain* side : sides)
    {
        EXPECT_EQ(side->Collider(), nullptr);
        // Beside the column, never over it.
        const float left = side->Position().x;
        const float right = left + side->Data()->Size().x;
        EXPECT_TRUE(right <= -30.0f + 1e-3f || left >= 30.0f - 1e-3f) << left << " to " << right;
        lowest = std::min(lowest, left);
        highest = std::max(highest, right);
    }
    // The side margin either side of the column, over the column's rows alone.
    EXPECT_NEAR(lowest, -70.0f, 1e-3f);
    // The column spans x -30 to 30, and the 40 m `sideMargin` on each side gives -70 and 70.
    EXPECT_NEAR(highest, 70.0f, 1e-3f);
    // The scenery count must be a multiple of the five rows: 10 tiles would pass, 12 would not.
    EXPECT_EQ(sides.size() % tiles.size(), 0u);
}
