#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform
{
class Terrain;
}

// Stateless look-ups on terrain tiles.
class TerrainUtils
{
public:
    TerrainUtils() = delete;

    // 0 <= x <= size.x and 0 <= z <= size.z of the terrain's data; false without data.
    static bool IsInsideTerrain(const Platform::Terrain& terrain, glm::vec3 localPosition);
    // The first terrain holding the point once taken into its local frame; null when none does.
    static Platform::Terrain* FindTerrainBelow(std::span<Platform::Terrain* const> terrains, glm::vec3 worldPosition);
    // The layer weights of the alphamap cell under the local point, clamped to the map; empty
    // without data.
    static std::vector<float> GetTerrainTexturesAlpha(const Platform::Terrain& terrain, glm::vec3 localPosition);
};
