#include "game/Levels/StageSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "game/Levels/LevelStage.h"
#include "game/Levels/StageSceneColliders.h"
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

    // Columns sit on one world grid shared by every stage, so two stages that meet sample their
    // common edge at the same points and their surfaces join without a seam. Rows divide the
    // stage's length evenly, so each join is a row edge of both.
    const float minX = std::floor(terrain.MinX() / TILE_TARGET_SIZE) * TILE_TARGET_SIZE;
    const int32_t columns = TileCount(terrain.MaxX() - minX);
    const float length = terrain.MaxZ() - terrain.MinZ();
    const int32_t rows = TileCount(length);
    const float base = terrain.LowestHeight();
    const glm::vec3 tileSize{TILE_TARGET_SIZE, terrain.HighestHeight() - base, length / static_cast<float>(rows)};
    Platform::TerrainTileDef tile{
        .name = TILE_NAME,
        .size = tileSize,
        .heightmapResolution = TILE_HEIGHTMAP_RESOLUTION,
        .alphamapResolution = TILE_ALPHAMAP_RESOLUTION,
        .alphamapLayers = StageSceneTerrain::LAYER_COUNT,
        .height = [&terrain, base](float x, float z) { return terrain.Height(x, z) - base; },
        .weights = [&terrain](float x, float z, std::span<float> weights) { terrain.Weights(x, z, weights); },
    };
    Platform::TerrainGroup* group = Platform::TerrainBuilder::CreateGroup(TERRAIN_OBJECT_NAME, root);
    const int32_t terrainLayer = Platform::TerrainBuilder::TerrainLayer();
    // Land is laid in a ribbon along the path, a row of tiles at a time: only the cells within the
    // side margin of the path's reach in that row. Only the tiles the truck can reach get a collider,
    // at once near the start and a few a frame after the load farther on.
    StageSceneColliders* colliders = nullptr;
    const float solidAtOnceZ = terrain.Path().PointAtDistance(0.0f).z + SOLID_AT_ONCE_DISTANCE;
    for (int32_t row = 0; row < rows; ++row)
    {
        const float rowZ = terrain.MinZ() + tileSize.z * static_cast<float>(row);
        const auto [pathLow, pathHigh] = terrain.PathXRange(rowZ, rowZ + tileSize.z);
        for (int32_t column = 0; column < columns; ++column)
        {
            const float columnX = minX + tileSize.x * static_cast<float>(column);
            const float gapToPath = std::max({pathLow - (columnX + tileSize.x), columnX - pathHigh, 0.0f});
            if (gapToPath > def.sideMargin)
            {
                continue;
            }
            tile.name = std::string(TILE_NAME) + "_" + std::to_string(column) + "_" + std::to_string(row);
            tile.position = {columnX, base, rowZ};
            const bool drivable = gapToPath <= terrain.DrivableReach();
            if (drivable && rowZ <= solidAtOnceZ)
            {
                Platform::TerrainBuilder::CreateTile(tile, &group->Owner());
                continue;
            }
            Platform::SceneObject* object = Platform::SceneObject::Create(tile.name, &group->Owner());
            object->SetLayer(terrainLayer);
            object->GetTransform().SetPosition(tile.position);
            auto* later = object->AddComponent<Platform::Terrain>(Platform::TerrainBuilder::BuildData(tile));
            if (drivable)
            {
                colliders = colliders != nullptr ? colliders : root->AddComponent<StageSceneColliders>();
                colliders->Queue(later);
            }
        }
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
    auto* stage = root->AddComponent<LevelStage>();
    stage->SetMudDepth(def.mudDepth);
    stage->SetOcclusionCullingEnabled(def.occlusionCullingEnabled);
    stage->SetSpline(spline);
    return stage;
}
