/*
 * Answers which terrain tile lies under a world point and which texture weights apply there.
 * Points are tested in a tile's local frame against its data size; height plays no part in the
 * test.
 */
#include "vehicle/Surfaces/TerrainUtils.h"

#include <algorithm>

#include "platform/terrain/Terrain.h"

bool TerrainUtils::IsInsideTerrain(const Platform::Terrain& terrain, glm::vec3 localPosition)
{
    if (!terrain.Data())
    {
        return false;
    }
    const glm::vec3 size = terrain.Data()->Size();
    return localPosition.x >= 0.0f && localPosition.x <= size.x && localPosition.z >= 0.0f && localPosition.z <= size.z;
}

Platform::Terrain* TerrainUtils::FindTerrainBelow(std::span<Platform::Terrain* const> terrains, glm::vec3 worldPosition)
{
    // Both edges of a tile count as inside, so a point on a shared border belongs to whichever
    // tile comes first in the span.
    for (Platform::Terrain* terrain : terrains)
    {
        if (terrain != nullptr && IsInsideTerrain(*terrain, terrain->WorldToLocal(worldPosition)))
        {
            return terrain;
        }
    }
    return nullptr;
}

std::vector<float> TerrainUtils::GetTerrainTexturesAlpha(const Platform::Terrain& terrain, glm::vec3 localPosition)
{
    const std::shared_ptr<Platform::TerrainData>& data = terrain.Data();
    if (!data)
    {
        return {};
    }
    // Dividing by the size turns the local point into the 0 to 1 fractions that the cell look-up
    // takes.
    const glm::vec3 size = data->Size();
    // Clamped so that a point on the far edge, or just off the tile, reads the nearest cell.
    const glm::ivec2 cell = data->AlphamapCell(localPosition.x / size.x, localPosition.z / size.z);
    const std::span<const float> weights = data->AlphamapCellWeights(cell.x, cell.y);
    // Copied, so the result does not depend on the terrain data staying alive.
    return {weights.begin(), weights.end()};
}
