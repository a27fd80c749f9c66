/*
 * Gathers the terrain tiles among the group's child objects and answers lookups by world point, by
 * grid cell and by side. Cell and neighbour queries go through BuildGrid, which measures the
 * active tiles afresh and returns either a complete grid or nothing, so one misfit tile leaves the
 * whole group without cells. TileAt and WorldBounds skip the grid and work for tiles placed
 * anyhow.
 */
#include "platform/terrain/TerrainGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/terrain/Terrain.h"

namespace Platform {

namespace {

// The allowed gap grows with the values: about 0.0005 near 500, but never below 0.000001 near
// zero. A NaN on either side compares as unequal.
bool NearlyEqual(float a, float b)
{
    const float scale = std::max({1.0f, std::abs(a), std::abs(b)});
    return std::abs(a - b) <= TerrainGroup::GRID_TOLERANCE * scale;
}

glm::vec2 CornerOf(const Terrain& tile)
{
    const glm::vec3 position = tile.Position();
    return {position.x, position.z};
}

// Needs a tile whose Data() is not null. The y of the result is the extent along world Z, as in
// CornerOf.
glm::vec2 SizeOf(const Terrain& tile)
{
    const glm::vec3 size = tile.Data()->Size();
    return {size.x, size.z};
}

glm::ivec2 Step(TerrainNeighbour side)
{
    switch (side) {
    case TerrainNeighbour::Top:
        return {0, 1};
    case TerrainNeighbour::Bottom:
        return {0, -1};
    case TerrainNeighbour::Left:
        return {-1, 0};
    case TerrainNeighbour::Right:
        return {1, 0};
    }
    // Reached only by a value outside the enum; Neighbour would then look up the tile's own cell.
    return {0, 0};
}

}

std::vector<Terrain*> TerrainGroup::Tiles(bool includeInactive) const
{
    std::vector<Terrain*> tiles;
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        const SceneObject* child = owner.Child(i);
        if (!includeInactive && !child->IsActiveInHierarchy()) {
            continue;
        }
        if (Terrain* tile = child->GetComponent<Terrain>()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

Terrain* TerrainGroup::TileAt(glm::vec3 worldPoint) const
{
    for (Terrain* tile : Tiles()) {
        if (tile->ContainsPoint(worldPoint)) {
            return tile;
        }
    }
    return nullptr;
}

std::optional<TerrainGroup::Grid> TerrainGroup::BuildGrid() const
{
    Grid grid;
    grid.tiles = Tiles();
    if (grid.tiles.empty()) {
        return std::nullopt;
    }
    // Has to run before the SizeOf calls below, which dereference the data.
    for (const Terrain* tile : grid.tiles) {
        if (!tile->Data()) {
            return std::nullopt;
        }
    }
    grid.cellSize = SizeOf(*grid.tiles.front());
    grid.origin = CornerOf(*grid.tiles.front());
    for (const Terrain* tile : grid.tiles) {
        const glm::vec2 size = SizeOf(*tile);
        if (!NearlyEqual(size.x, grid.cellSize.x) || !NearlyEqual(size.y, grid.cellSize.y)) {
            return std::nullopt;
        }
        // The minimum is taken per axis, so the origin may be a corner where no tile stands: tiles
        // at (0, 100) and (100, 0) give (0, 0). It must be final before cells are counted, hence
        // the second loop.
        grid.origin = glm::min(grid.origin, CornerOf(*tile));
    }
    for (const Terrain* tile : grid.tiles) {
        const glm::vec2 offset = CornerOf(*tile) - grid.origin;
        // With origin -100 and cell size 100, a corner at 200 is 3 steps away and is expected at
        // 200, so it fits. A corner at 230 also rounds to 3 steps but misses 200 by 30 and is
        // refused. A zero cell size produces NaN, which fails the comparison before the conversion
        // to integers.
        const glm::vec2 steps = glm::round(offset / grid.cellSize);
        // Compare the corner with where the cell puts it, not the step count with an integer, so
        // the tolerance stays relative to world coordinates as it is for neighbour lookups.
        const glm::vec2 expected = grid.origin + steps * grid.cellSize;
        const glm::vec2 corner = CornerOf(*tile);
        if (!NearlyEqual(corner.x, expected.x) || !NearlyEqual(corner.y, expected.y)) {
            return std::nullopt;
        }
        const glm::ivec2 cell(steps);
        // Refusing a shared cell keeps TileAtCell unambiguous. Each tile that passes adds exactly
        // one cell, which keeps `cells` parallel to `tiles`.
        if (std::find(grid.cells.begin(), grid.cells.end(), cell) != grid.cells.end()) {
            return std::nullopt;
        }
        grid.cells.push_back(cell);
    }
    return grid;
}

bool TerrainGroup::IsExactGrid() const
{
    return BuildGrid().has_value();
}

std::optional<glm::ivec2> TerrainGroup::Grid::CellOf(const Terrain& tile) const
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Matches by address among the active tiles, so an inactive tile has no cell.
        if (tiles[i] == &tile) {
            return cells[i];
        }
    }
    return std::nullopt;
}

Terrain* TerrainGroup::Grid::TileAtCell(glm::ivec2 cell) const
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (cells[i] == cell) {
            return tiles[i];
        }
    }
    return nullptr;
}

std::optional<glm::ivec2> TerrainGroup::CellOf(const Terrain& tile) const
{
    const std::optional<Grid> grid = BuildGrid();
    return grid ? grid->CellOf(tile) : std::nullopt;
}

Terrain* TerrainGroup::TileAtCell(glm::ivec2 cell) const
{
    const std::optional<Grid> grid = BuildGrid();
    return grid ? grid->TileAtCell(cell) : nullptr;
}

Terrain* TerrainGroup::Neighbour(const Terrain& tile, TerrainNeighbour side) const
{
    const std::optional<Grid> grid = BuildGrid();
    if (!grid) {
        return nullptr;
    }
    // Both lookups use the one grid built above. From cell (2, 0), Left asks for (1, 0), which may
    // be a gap and give null, and Bottom asks for (2, -1), which no tile has because cells count
    // up from 0.
    const std::optional<glm::ivec2> cell = grid->CellOf(tile);
    return cell ? grid->TileAtCell(*cell + Step(side)) : nullptr;
}

Bounds TerrainGroup::WorldBounds() const
{
    const std::vector<Terrain*> tiles = Tiles();
    Bounds bounds{GetTransform().Position(), glm::vec3(0.0f)};
    bool first = true;
    for (const Terrain* tile : tiles) {
        if (!tile->Data()) {
            continue;
        }
        const Bounds local = tile->Data()->GetBounds();
        const glm::vec3 min = local.Min() + tile->Position();
        const glm::vec3 max = local.Max() + tile->Position();
        // The first tile replaces the starting box instead of growing it; otherwise the group's
        // own position would be included in the result.
        if (first) {
            bounds = Bounds::FromMinMax(min, max);
            first = false;
        } else {
            bounds.Encapsulate(min);
            bounds.Encapsulate(max);
        }
    }
    return bounds;
}

}
