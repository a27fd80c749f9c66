#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "game/Levels/StageSceneDef.h"
#include "platform/spline/SplinePath.h"

// The land of one stage as a height function of world x and z, made from its definition.
//
// Within the corridor (CorridorHalfWidth either side of the path, measured along x) the land lies at
// the path's height, so the corridor's grade is the path's own. Beyond it the land climbs over the
// shoulder into the stage's hills and valley walls. Towards both ends of the path the stage's own
// hills fade out (over joinBlend) to a ground every stage shares, so two stages whose paths meet at
// one point with the same heading have the same heights along the line where their land meets. On a
// grid stage the hills stay out of the half tile at each end as well, and paths start and end with a
// straight, level lead over it, so the end tile two stages share holds the same land in both.
//
// The path is a function of z (its points advance along +z), which keeps a height lookup a table
// read plus a few sines. Immutable after construction; any thread may query.
class StageSceneTerrain
{
public:
    // Texture layers of the land: grass, and the worn track of the corridor.
    static constexpr int LAYER_GRASS = 0;
    static constexpr int LAYER_TRACK = 1;
    static constexpr int LAYER_COUNT = 2;
    // Metres of hillside past the shoulder that still count as drivable.
    static constexpr float DRIVABLE_MARGIN = 6.0f;

    explicit StageSceneTerrain(const StageSceneDef& def);

    // World height of the land, metres. Points beyond the path's ends take the end's path position.
    float Height(float x, float z) const;
    // Track and grass weights at a world point, into the first LAYER_COUNT entries.
    void Weights(float x, float z, std::span<float> weights) const;

    // The path in world space through the definition's points.
    const Platform::SplinePath& Path() const { return m_path; }
    // Where the path crosses the line of this z (clamped to the path's ends): its x and height.
    float PathX(float z) const;
    float PathY(float z) const;
    float CorridorHalfWidth() const { return m_corridorHalfWidth; }
    // Beyond this distance from the path (along x) the land is scenery the truck cannot reach:
    // the corridor, the shoulder and a little slope beyond it. Metres.
    float DrivableReach() const { return m_corridorHalfWidth + m_shoulderWidth + DRIVABLE_MARGIN; }
    // The least and greatest x of the path between two values of z, world metres.
    std::pair<float, float> PathXRange(float fromZ, float toZ) const;

    // The land's extent: x from MinX to MaxX and z from MinZ to MaxZ, world metres.
    float MinX() const { return m_minX; }
    float MaxX() const { return m_maxX; }
    float MinZ() const { return m_minZ; }
    float MaxZ() const { return m_maxZ; }
    // The z length of a row of land tiles along the path (not a grid stage's): about
    // StageSceneBuilder::TILE_TARGET_SIZE, dividing the path evenly; the aprons are whole rows.
    float RowLength() const { return m_rowLength; }
    // Bounds that hold every height the land can take, metres.
    float LowestHeight() const { return m_lowestHeight; }
    float HighestHeight() const { return m_highestHeight; }

    // The ground all stages share, metres: what the land fades to at the path's ends.
    static float SharedGround(float x, float z);

private:
    struct Wave
    {
        float amplitude = 0.0f;
        float kx = 0.0f;  // radians per metre along x
        float kz = 0.0f;  // radians per metre along z
        float phase = 0.0f;
    };

    struct Row
    {
        float x = 0.0f;
        float y = 0.0f;
        float landAtPath = 0.0f;  // Land() at the path's x, for the window at this z
        float window = 0.0f;
    };

    float Window(float z) const;
    float Hills(float x, float z) const;
    // The row of the path table at z, interpolated.
    Row RowAt(float z) const;

    Platform::SplinePath m_path;
    std::vector<Wave> m_waves;
    // The path sampled every ROW_SPACING metres of z from m_pathStartZ.
    std::vector<Row> m_rows;
    float m_pathStartZ = 0.0f;
    float m_pathEndZ = 0.0f;
    float m_rowLength = 1.0f;
    float m_corridorHalfWidth = 0.0f;
    float m_shoulderWidth = 0.0f;
    float m_valleySlope = 0.0f;
    float m_joinBlend = 1.0f;
    // Metres at each end of the path over which the stage's own hills stay out entirely: half a tile
    // on a grid stage, whose end tiles the neighbouring stage lays on the same cell, so both must
    // hold the same land there.
    float m_windowLead = 0.0f;
    float m_minX = 0.0f;
    float m_maxX = 0.0f;
    float m_minZ = 0.0f;
    float m_maxZ = 0.0f;
    float m_lowestHeight = 0.0f;
    float m_highestHeight = 0.0f;
};
