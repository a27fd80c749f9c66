#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"

namespace Platform {

class Terrain;

// Sides of a tile on its group's grid.
enum class TerrainNeighbour {
    Top,     // +Z
    Bottom,  // -Z
    Left,    // -X
    Right,   // +X
};

// The parent object of a stage's terrain tiles: each direct child with a Terrain is one tile
// (the first Terrain on that child). Tiles that have equal sizes and whose corners lie on one
// regular grid form an exact grid; only then do tiles have grid cells and neighbours.
//
// Positions are compared with a relative tolerance of GRID_TOLERANCE (of the larger magnitude,
// at least 1 metre), so that tiles placed by adding sizes in floating point still line up.
// Everything is read from the tiles at the moment of the call; the group keeps no copy.
// Returned pointers are valid for the current frame only. Main thread only.
class TerrainGroup : public Component {
public:
    static constexpr float GRID_TOLERANCE = 1.0e-6f;

    // The tiles in child order. Children not active in the hierarchy are left out unless
    // `includeInactive`.
    std::vector<Terrain*> Tiles(bool includeInactive = false) const;

    // The first active tile in child order whose x-z range holds the point, edges included (so a
    // point on a shared edge belongs to the earlier child); null when none does.
    Terrain* TileAt(glm::vec3 worldPoint) const;

    // Whether the active tiles (at least one) have data of equal x-z size, sit on one grid of that
    // size and no two share a cell.
    bool IsExactGrid() const;
    // A tile's cell: (column along +X, row along +Z) counted from the grid's lowest corner; none
    // when the tiles are not an exact grid or the tile is not one of them.
    std::optional<glm::ivec2> CellOf(const Terrain& tile) const;
    // The tile at a cell; null when there is none or the tiles are not an exact grid.
    Terrain* TileAtCell(glm::ivec2 cell) const;
    // The tile next to `tile` on the given side; null at the border of the grid, or when the
    // tiles are not an exact grid.
    Terrain* Neighbour(const Terrain& tile, TerrainNeighbour side) const;

    // World box around the active tiles' surfaces; an empty box at the group's position when it
    // has none.
    Bounds WorldBounds() const;

private:
    struct Grid {
        glm::vec2 origin{0.0f};  // lowest corner, x and z
        glm::vec2 cellSize{0.0f};
        std::vector<Terrain*> tiles;
        std::vector<glm::ivec2> cells;  // parallel to tiles

        std::optional<glm::ivec2> CellOf(const Terrain& tile) const;
        Terrain* TileAtCell(glm::ivec2 cell) const;
    };

    std::optional<Grid> BuildGrid() const;
};

}
