#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Levels/StageSceneDef.h"
#include "game/Levels/StageSceneTerrain.h"

class LevelStage;

// Makes the stage scenes and the levels' lighting scenes from their files. Main thread only.
//
// A stage scene has one root object, named after the scene, carrying the stage path (a
// SplineComponent in world space) and the `LevelStage`; its child "Terrain" holds the land as
// terrain tiles on one grid, on the physics layer "terrain": a ribbon of tiles within the stage's
// side margin of the path. The tiles within the land's drivable reach of the path carry a
// heightfield collider (those past SOLID_AT_ONCE_DISTANCE get it from the root's
// `StageSceneColliders` over the frames after the load); the scenery beyond has none. A grid stage
// (`StageSceneDef::IsGrid`) lays its land as one column of equal, drivable tiles along the path under
// "Terrain", for the streamed surfaces to stand in for, and the scenery beside it under "Scenery".
class StageSceneBuilder
{
public:
    static constexpr const char* TERRAIN_OBJECT_NAME = "Terrain";
    static constexpr const char* TILE_NAME = "Tile";
    static constexpr const char* SURFACE_MANAGER_NAME = "Surfaces";
    static constexpr const char* SCENERY_OBJECT_NAME = "Scenery";
    static constexpr const char* SCENERY_TILE_NAME = "SceneryTile";
    // Samples per side of a grid stage's tile: twice the surfaces' render mesh, so every mesh node
    // lies on a sample and the mesh holds the tile's own heights.
    static constexpr int32_t GRID_HEIGHTMAP_RESOLUTION = 33;
    // Tiles are this wide (along x) on a world grid, and as near this long as divides the land evenly, metres.
    static constexpr float TILE_TARGET_SIZE = 32.0f;
    // Samples per tile side: four metres apart on a full-size tile, which follows the path's gentle
    // climbs to a few millimetres.
    static constexpr int32_t TILE_HEIGHTMAP_RESOLUTION = 9;
    static constexpr int32_t TILE_ALPHAMAP_RESOLUTION = 8;
    // Metres along +z past the path's start (and the apron before it) that are solid as soon as the
    // scene is built: several seconds of driving, against the fraction of a second the remaining
    // colliders take.
    static constexpr float SOLID_AT_ONCE_DISTANCE = 100.0f;

    StageSceneBuilder() = delete;

    // Registers with the current application one scene per file under StageSceneFiles::STAGES_FOLDER
    // and one per file under StageSceneFiles::LIGHTING_FOLDER, named after the file. Files are read
    // once, here; a file that does not parse is reported to the application's error sink and gets
    // no scene. Registering again replaces the builders. Returns the registered names, stages first,
    // each group in path order.
    static std::vector<std::string> RegisterStageScenes();

    // Builds a stage's objects in the scene being built (the active scene outside a build) from its
    // definition and the land made from it, and returns its `LevelStage`, added last so that its
    // first enabling finds the tiles in place.
    static LevelStage* Build(const StageSceneDef& def, const StageSceneTerrain& terrain);
};
