#include "game/Levels/StageSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "game/Levels/LevelStage.h"
#include "game/Levels/StageSceneColliders.h"
#include "game/Levels/StageSceneCourse.h"
#include "game/Levels/StageSceneLighting.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainBuilder.h"
#include "platform/terrain/TerrainGroup.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceTemplate.h"

namespace
{

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Calls `make(name, text)` for each file of the folder and registers the scene builder it gives; a
// file it gives none for is reported.
template<class Make>
void RegisterFolder(const char* folder, std::vector<std::string>& names, Make make)
{
    for (const std::string& path : Platform::Resources::List(folder, ".json"))
    {
        const std::string name = FileName(path);
        const std::optional<std::string> text = Platform::Resources::LoadText(path);
        std::optional<Platform::SceneBuilder> builder = text ? make(name, *text) : std::nullopt;
        if (!builder)
        {
            Platform::Application::Current()->ReportError("Scene file \"" + path + "\" is not valid; no scene \"" +
                                                          name + "\"");
            continue;
        }
        Platform::SceneManager::RegisterScene(name, std::move(*builder));
        names.push_back(name);
    }
}

// The number of equal parts of about TILE_TARGET_SIZE that make up an extent.
int32_t TileCount(float extent)
{
    return std::max(1, static_cast<int32_t>(std::ceil(extent / StageSceneBuilder::TILE_TARGET_SIZE - 1.0e-3f)));
}

// Lays tiles under a group: the drivable ones near the start solid at once, those farther on solid
// a few a frame after the load, scenery without a collider.
struct TileLayer
{
    Platform::SceneObject& root;
    float solidAtOnceZ = 0.0f;
    StageSceneColliders* colliders = nullptr;

    void Lay(const Platform::TerrainTileDef& tile, Platform::TerrainGroup& group, bool drivable)
    {
        if (drivable && tile.position.z <= solidAtOnceZ)
        {
            Platform::TerrainBuilder::CreateTile(tile, &group.Owner());
            return;
        }
        Platform::SceneObject* object = Platform::SceneObject::Create(tile.name, &group.Owner());
        object->SetLayer(Platform::TerrainBuilder::TerrainLayer());
        object->GetTransform().SetPosition(tile.position);
        auto* later = object->AddComponent<Platform::Terrain>(Platform::TerrainBuilder::BuildData(tile));
        if (drivable)
        {
            colliders = colliders != nullptr ? colliders : root.AddComponent<StageSceneColliders>();
            colliders->Queue(later);
        }
    }
};

std::string TileName(const char* prefix, int32_t column, int32_t row)
{
    return std::string(prefix) + "_" + std::to_string(column) + "_" + std::to_string(row);
}

// Columns sit on one world grid shared by every stage, so two stages that meet sample their common
// edge at the same points and their surfaces join without a seam. Rows are the land's rows, which
// divide the path's length evenly and its aprons in whole rows, so each join is a row edge of both
// stages, even where the next one lays its apron over the end of the one before. Land is laid in a
// ribbon along the path, a row of tiles at a time: only the cells within the side margin of the
// path's reach in that row.
void LayRibbon(const StageSceneDef& def, const StageSceneTerrain& terrain, Platform::TerrainTileDef& tile,
               Platform::TerrainGroup& group, TileLayer& layer)
{
    constexpr float SIZE = StageSceneBuilder::TILE_TARGET_SIZE;
    const float minX = std::floor(terrain.MinX() / SIZE) * SIZE;
    const int32_t columns = TileCount(terrain.MaxX() - minX);
    const float length = terrain.MaxZ() - terrain.MinZ();
    const int32_t rows = std::max(1, static_cast<int32_t>(std::lround(length / terrain.RowLength())));
    tile.size.z = length / static_cast<float>(rows);
    for (int32_t row = 0; row < rows; ++row)
    {
        const float rowZ = terrain.MinZ() + tile.size.z * static_cast<float>(row);
        const auto [pathLow, pathHigh] = terrain.PathXRange(rowZ, rowZ + tile.size.z);
        for (int32_t column = 0; column < columns; ++column)
        {
            const float columnX = minX + tile.size.x * static_cast<float>(column);
            const float gapToPath = std::max({pathLow - (columnX + tile.size.x), columnX - pathHigh, 0.0f});
            if (gapToPath > def.sideMargin)
            {
                continue;
            }
            tile.name = TileName(StageSceneBuilder::TILE_NAME, column, row);
            tile.position = {columnX, tile.position.y, rowZ};
            layer.Lay(tile, group, gapToPath <= terrain.DrivableReach());
        }
    }
}

// One column of equal tiles along the path, every one drivable, whose nodes the streamed surfaces'
// meshes sample exactly; the scenery either side goes to a group of its own, so that the surfaces
// stand in for the column alone.
void LayGrid(const StageSceneDef& def, Platform::TerrainTileDef& tile, Platform::TerrainGroup& group, TileLayer& layer)
{
    const float length = def.GridTileLength();
    const float startZ = def.pathPoints.front().z - 0.5f * length;
    Platform::TerrainTileDef scenery = tile;
    tile.size = {def.gridWidth, tile.size.y, length};
    tile.heightmapResolution = StageSceneBuilder::GRID_HEIGHTMAP_RESOLUTION;
    for (int32_t row = 0; row < def.tileRows; ++row)
    {
        tile.name = TileName(StageSceneBuilder::TILE_NAME, 0, row);
        tile.position = {def.gridMinX, tile.position.y, startZ + length * static_cast<float>(row)};
        layer.Lay(tile, group, true);
    }

    Platform::TerrainGroup* sides =
        Platform::TerrainBuilder::CreateGroup(StageSceneBuilder::SCENERY_OBJECT_NAME, &layer.root);
    const int32_t perSide = TileCount(def.sideMargin);
    scenery.size = {def.sideMargin / static_cast<float>(perSide), tile.size.y, length};
    for (int32_t row = 0; row < def.tileRows; ++row)
    {
        for (int32_t column = 0; column < 2 * perSide; ++column)
        {
            const float step = scenery.size.x * static_cast<float>(column);
            const float x = column < perSide ? def.gridMinX - def.sideMargin + step
                                             : def.gridMinX + def.gridWidth + step - def.sideMargin;
            scenery.name = TileName(StageSceneBuilder::SCENERY_TILE_NAME, column, row);
            scenery.position = {x, tile.position.y, startZ + length * static_cast<float>(row)};
            layer.Lay(scenery, *sides, false);
        }
    }
}
}

std::vector<std::string> StageSceneBuilder::RegisterStageScenes()
{
    std::vector<std::string> names;
    RegisterFolder(StageSceneFiles::STAGES_FOLDER, names,
                   [](const std::string& name, const std::string& text) -> std::optional<Platform::SceneBuilder> {
                       std::optional<StageSceneDef> def = StageSceneFiles::ParseStage(name, text);
                       if (!def)
                       {
                           return std::nullopt;
                       }
                       // The land is worked out once, so that a load only lays the tiles.
                       auto shared = std::make_shared<const StageSceneDef>(std::move(*def));
                       auto terrain = std::make_shared<const StageSceneTerrain>(*shared);
                       StageSceneCourse::Register(name);
                       return [shared, terrain](Platform::Scene) { Build(*shared, *terrain); };
                   });
    RegisterFolder(StageSceneFiles::LIGHTING_FOLDER, names,
                   [](const std::string& name, const std::string& text) -> std::optional<Platform::SceneBuilder> {
                       std::optional<LightingSceneDef> def = StageSceneLighting::Parse(name, text);
                       if (!def)
                       {
                           return std::nullopt;
                       }
                       return [lighting = std::move(*def)](Platform::Scene) { StageSceneLighting::Build(lighting); };
                   });
    return names;
}

LevelStage* StageSceneBuilder::Build(const StageSceneDef& def, const StageSceneTerrain& terrain)
{
    Platform::SceneObject* root = Platform::SceneObject::Create(def.name);

    const float base = terrain.LowestHeight();
    Platform::TerrainTileDef tile{
        .name = TILE_NAME,
        .size = glm::vec3(TILE_TARGET_SIZE, terrain.HighestHeight() - base, TILE_TARGET_SIZE),
        .heightmapResolution = TILE_HEIGHTMAP_RESOLUTION,
        .alphamapResolution = TILE_ALPHAMAP_RESOLUTION,
        .alphamapLayers = StageSceneTerrain::LAYER_COUNT,
        .height = [&terrain, base](float x, float z) { return terrain.Height(x, z) - base; },
        .weights = [&terrain](float x, float z, std::span<float> weights) { terrain.Weights(x, z, weights); },
    };
    tile.position = {0.0f, base, 0.0f};
    Platform::TerrainGroup* group = Platform::TerrainBuilder::CreateGroup(TERRAIN_OBJECT_NAME, root);
    TileLayer layer{*root, terrain.Path().PointAtDistance(0.0f).z + SOLID_AT_ONCE_DISTANCE};
    if (def.IsGrid())
    {
        LayGrid(def, tile, *group, layer);
    }
    else
    {
        LayRibbon(def, terrain, tile, *group, layer);
    }

    // Every stage carries its surface manager; the level's theme decides at its start what it does.
    if (!Platform::Resources::HasTemplate(SurfaceTemplate::TEMPLATE_PATH))
    {
        SurfaceTemplate::Register();
    }
    auto* surfaces = Platform::SceneObject::Create(SURFACE_MANAGER_NAME, root)->AddComponent<SurfaceManager>();
    surfaces->SetSurfaceTemplate(SurfaceTemplate::TEMPLATE_PATH);
    surfaces->SetTerrainGroup(group);

    auto* spline = root->AddComponent<Platform::SplineComponent>();
    // A copy of the path the land was laid along, so its tables are not worked out again.
    spline->Path() = terrain.Path();
    StageSceneCourse::Build(*root, def.name, terrain);
    auto* stage = root->AddComponent<LevelStage>();
    stage->SetMudDepth(def.mudDepth);
    stage->SetOcclusionCullingEnabled(def.occlusionCullingEnabled);
    stage->SetSpline(spline);
    return stage;
}
