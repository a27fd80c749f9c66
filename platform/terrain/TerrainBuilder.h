#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/terrain/TerrainData.h"

namespace Platform {

class SceneObject;
class Terrain;
class TerrainGroup;

// Height of the ground at a world x, z, in metres above the tile's corner height (its y).
using TerrainHeightFunction = std::function<float(float worldX, float worldZ)>;
// Texture weights at a world x, z: one entry per layer, all 0 on entry.
using TerrainWeightFunction = std::function<void(float worldX, float worldZ, std::span<float> weights)>;

// What one tile is made of. Designated initialisers at the call site.
struct TerrainTileDef {
    std::string name = "Terrain";
    glm::vec3 position{0.0f};             // world, metres: the tile's corner (lowest x and z)
    glm::vec3 size{64.0f, 20.0f, 64.0f};  // metres: along x, height scale, along z (see TerrainData::SetSize)
    int32_t heightmapResolution = TerrainData::DEFAULT_HEIGHTMAP_RESOLUTION;  // samples per side
    int32_t alphamapResolution = TerrainData::DEFAULT_ALPHAMAP_RESOLUTION;    // cells per side
    int32_t alphamapLayers = 1;           // texture layers
    TerrainHeightFunction height;         // null: flat at 0
    TerrainWeightFunction weights;        // null: all layer 0
    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> trees;      // as for TerrainData::SetTreeInstances
};

// Makes terrain tiles from functions: for tests, and for the stage builder, which fills the
// functions from its stage asset. Main thread only.
class TerrainBuilder {
public:
    // The data of a tile. Heights are the function at each sample's world x, z, divided by the
    // height scale and clamped to 0..1 (so to [0, size.y] metres). Weights are the function at the
    // centre of each alphamap cell, clamped to 0..1 and scaled to sum to 1; a cell whose weights
    // sum to 0 becomes all layer 0. A size that TerrainData refuses leaves its default size.
    static std::shared_ptr<TerrainData> BuildData(const TerrainTileDef& def);

    // A tile object named def.name under `parent` (at the scene root when null), at def.position in
    // world space, on the physics layer "terrain", with a Terrain showing BuildData(def) and a
    // HeightfieldCollider that follows it. The layer is named "terrain" in the physics world when
    // no layer has that name yet.
    static Terrain* CreateTile(const TerrainTileDef& def, SceneObject* parent = nullptr);

    // An object with a TerrainGroup, under `parent` (at the scene root when null).
    static TerrainGroup* CreateGroup(std::string name, SceneObject* parent = nullptr);

    // columns x rows tiles under the group on an exact grid, the tile at (column c, row r) with its
    // corner at def.position + (c * size.x, 0, r * size.z) and named "<def.name>_<c>_<r>"; the
    // functions see world coordinates, so one landscape runs across the tiles without seams.
    // Created row by row, columns in order.
    static std::vector<Terrain*> CreateGrid(TerrainGroup& group, const TerrainTileDef& def, int32_t columns,
                                            int32_t rows);

    // The index of the physics layer named "terrain" in the current physics world, naming it when
    // absent; PhysicsLayers::TERRAIN_LAYER when there is no world or every layer is taken.
    static int32_t TerrainLayer();
};

}
