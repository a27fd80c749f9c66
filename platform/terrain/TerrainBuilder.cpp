/*
 * Turns a tile description, made of sizes and functions, into terrain data and puts that data in
 * the scene. CreateGrid copies the description for each tile and calls CreateTile, which takes its
 * data from BuildData. BuildData lays out the maps first and then samples the height and weight
 * functions into them. Both functions receive world coordinates, which is what makes neighbouring
 * tiles agree along a shared edge.
 */
#include "platform/terrain/TerrainBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainGroup.h"

namespace Platform {

namespace {

constexpr const char* TERRAIN_LAYER_NAME = "terrain";

void FillHeights(TerrainData& data, const TerrainTileDef& def)
{
    if (!def.height) {
        return;
    }
    const int32_t resolution = data.HeightmapResolution();
    // Resolution and scale are read back from the data, not from def, because the data may have
    // clamped the resolution or refused the size. With 64 metres and 33 samples the step is 2
    // metres, so sample 32 lies at +64, exactly where the next tile's sample 0 lies.
    const glm::vec3 scale = data.HeightmapScale();
    std::vector<float> heights(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution));
    for (int32_t z = 0; z < resolution; ++z) {
        for (int32_t x = 0; x < resolution; ++x) {
            const float worldX = def.position.x + static_cast<float>(x) * scale.x;
            const float worldZ = def.position.z + static_cast<float>(z) * scale.z;
            const float metres = def.height(worldX, worldZ);
            // A tile with no height scale can only be flat.
            heights[static_cast<std::size_t>(z * resolution + x)] = scale.y > 0.0f ? metres / scale.y : 0.0f;
        }
    }
    // SetHeights does the clamping: at a height scale of 20, 5 metres is stored as 0.25, while 30
    // metres arrives as 1.5 and is stored as 1.
    data.SetHeights(0, 0, resolution, resolution, heights);
}

void FillWeights(TerrainData& data, const TerrainTileDef& def)
{
    const int32_t resolution = data.AlphamapResolution();
    const int32_t layers = data.AlphamapLayers();
    // Returning here leaves the weights that SetAlphamapLayout gave the cells.
    if (!def.weights || layers == 0) {
        return;
    }
    const glm::vec3 size = data.Size();
    AlphamapBlock block(resolution, resolution, layers);
    std::vector<float> cell(static_cast<std::size_t>(layers));
    for (int32_t y = 0; y < resolution; ++y) {
        for (int32_t x = 0; x < resolution; ++x) {
            // The buffer is reused, so without this an entry the function leaves unwritten would
            // keep the previous cell's weight.
            std::fill(cell.begin(), cell.end(), 0.0f);
            const float worldX = def.position.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(resolution) * size.x;
            const float worldZ = def.position.z + (static_cast<float>(y) + 0.5f) / static_cast<float>(resolution) * size.z;
            def.weights(worldX, worldZ, cell);
            float sum = 0.0f;
            for (float& weight : cell) {
                // One NaN would spoil the sum and with it every layer of the cell. Clamping comes
                // before scaling: 3 and 1 become 1 and 1, then 0.5 each.
                weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
                sum += weight;
            }
            for (int32_t layer = 0; layer < layers; ++layer) {
                const float weight = sum > 0.0f ? cell[static_cast<std::size_t>(layer)] / sum : (layer == 0 ? 1.0f : 0.0f);
                block.SetWeight(x, y, layer, weight);
            }
        }
    }
    data.SetAlphamaps(0, 0, block);
}

}

std::shared_ptr<TerrainData> TerrainBuilder::BuildData(const TerrainTileDef& def)
{
    auto data = std::make_shared<TerrainData>();
    data->SetSize(def.size);
    data->SetHeightmapResolution(def.heightmapResolution);
    data->SetAlphamapLayout(def.alphamapResolution, def.alphamapLayers);
    FillHeights(*data, def);
    FillWeights(*data, def);
    // Prototypes go in before the trees, since SetTreeInstances drops a tree whose prototype index
    // does not exist yet.
    data->SetTreePrototypes(def.treePrototypes);
    data->SetTreeInstances(def.trees);
    return data;
}

int32_t TerrainBuilder::TerrainLayer()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        return PhysicsLayers::TERRAIN_LAYER;
    }
    const int32_t layer = world->Layers().AddLayer(TERRAIN_LAYER_NAME);
    return layer >= 0 ? layer : PhysicsLayers::TERRAIN_LAYER;
}

Terrain* TerrainBuilder::CreateTile(const TerrainTileDef& def, SceneObject* parent)
{
    SceneObject* object = SceneObject::Create(def.name, parent);
    object->SetLayer(TerrainLayer());
    object->GetTransform().SetPosition(def.position);
    object->AddComponent<HeightfieldCollider>();
    Terrain* terrain = object->AddComponent<Terrain>();
    // SetData hands the heights to the collider at once, so the collider is added before this
    // call.
    terrain->SetData(BuildData(def));
    return terrain;
}

TerrainGroup* TerrainBuilder::CreateGroup(std::string name, SceneObject* parent)
{
    SceneObject* object = SceneObject::Create(std::move(name), parent);
    return object->AddComponent<TerrainGroup>();
}

// Each tile gets its own copy of def and its own data, so the same trees repeat at the same
// normalised places on every tile. A zero or negative count gives an empty vector.
std::vector<Terrain*> TerrainBuilder::CreateGrid(TerrainGroup& group, const TerrainTileDef& def, int32_t columns,
                                                 int32_t rows)
{
    std::vector<Terrain*> tiles;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            TerrainTileDef tile = def;
            tile.name = def.name + "_" + std::to_string(column) + "_" + std::to_string(row);
            tile.position = def.position + glm::vec3(static_cast<float>(column) * def.size.x, 0.0f,
                                                     static_cast<float>(row) * def.size.z);
            tiles.push_back(CreateTile(tile, &group.Owner()));
        }
    }
    return tiles;
}

}
