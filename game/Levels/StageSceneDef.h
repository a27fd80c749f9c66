#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

// One wave of a stage's rolling hills: a sine across the ground, running at `directionDegrees` from
// +x towards +z.
struct StageHillDef
{
    float amplitude = 0.0f;         // metres, 0 or more
    float wavelength = 100.0f;      // metres, 10 or more
    float directionDegrees = 0.0f;  // degrees
};

// What a stage scene is made of, as its file under "Levels/Stages" gives it. Positions are world
// metres; stages of a level follow one another along +z.
struct StageSceneDef
{
    std::string name;  // the scene's name, "Level<N>Stage<K>"
    // The stage path, through these points in order. Each is farther along +z than the one before,
    // and the first two and last two are level and straight along +z, so that neighbouring stages
    // can meet with the same heading.
    std::vector<glm::vec3> pathPoints;
    uint32_t seed = 1;                // picks the phases of the hills
    std::vector<StageHillDef> hills;  // up to MAX_HILLS
    float corridorHalfWidth = 7.0f;   // metres either side of the path kept at the path's height, 2 to 30
    float shoulderWidth = 25.0f;      // metres over which the land rises from the corridor to the hills, 1 to 200
    float valleySlope = 0.0f;         // rise of the land per metre beyond the shoulder, 0 to 1
    float sideMargin = 80.0f;         // metres of land beside the path's widest reach, 10 to 300
    float joinBlend = 60.0f;          // metres at each end over which the hills fade to the shared ground, 1 to 400
    // Metres of land before the path's start, 0 to 200: under the camera behind the truck whenever
    // the stage is shown without the one before it (a first stage, or a level resumed part-way).
    // Both aprons are laid in whole rows of tiles, so they may come out longer.
    float startApron = 0.0f;
    float endApron = 0.0f;            // metres of land past the path's end (last stages), 0 to 200
    float mudDepth = 0.6f;            // metres, 0 to 5
    bool occlusionCullingEnabled = true;
    // A stage laid for streamed surfaces: `tileRows` equal tiles in one column from `gridMinX`,
    // `gridWidth` wide, each as long as the path's span over tileRows - 1, so that the path starts at
    // the first tile's centre line and ends at the last one's. Then a tile's distance along the path
    // over its length is its index, and stages of one level that share the grid (and the length) lay
    // their end tiles on the same cell. The scenery beside the column is a grid of its own. 0 rows:
    // the ribbon of tiles along the path, with the aprons.
    int32_t tileRows = 0;      // 0, or MIN_TILE_ROWS to MAX_TILE_ROWS
    float gridMinX = 0.0f;     // metres
    float gridWidth = 100.0f;  // metres, 20 to 400

    static constexpr int32_t MIN_TILE_ROWS = 2;
    static constexpr int32_t MAX_TILE_ROWS = 64;
    bool IsGrid() const { return tileRows > 0; }
    // Each tile's length along z on a grid stage, metres; 0 on a ribbon stage.
    float GridTileLength() const
    {
        return IsGrid() ? (pathPoints.back().z - pathPoints.front().z) / static_cast<float>(tileRows - 1) : 0.0f;
    }

    static constexpr std::size_t MAX_HILLS = 8;
    static constexpr std::size_t MAX_PATH_POINTS = 256;
    // Metres from the first path point to the last along +z: bounds the land a file can ask for.
    static constexpr float MAX_PATH_SPAN = 2000.0f;
};

namespace StageSceneFiles
{

// The folder of the stage files and of the lighting files; a file's name (without ".json") is its
// scene's name.
inline constexpr const char* STAGES_FOLDER = "Levels/Stages";
inline constexpr const char* LIGHTING_FOLDER = "Levels/Lighting";

// Reads a stage file. None when the text is not a JSON object, a value has the wrong type or lies
// outside its range, or the path breaks the rules above. Safe on any input.
std::optional<StageSceneDef> ParseStage(std::string_view name, std::string_view text);

}
