#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Bounds.h"
#include "platform/terrain/TerrainTypes.h"

namespace Platform {

// The data of one terrain tile, in the tile's own frame: its corner at the origin, spanning
// [0, size.x] along +X and [0, size.z] along +Z, heights from 0 up to size.y.
//
// - Heightmap: resolution x resolution samples on a regular grid covering the whole tile, corners
//   included; sample (x, z) lies at (x / (resolution - 1) * size.x, z / (resolution - 1) * size.z).
//   Heights are stored normalised, 0 to 1 of size.y. Between samples each grid cell is split into
//   two triangles along the diagonal from sample (x + 1, z) to sample (x, z + 1) and heights are
//   interpolated linearly on them: the same surface the tile's heightfield collider presents.
// - Alphamap: resolution x resolution cells covering the tile, each with one weight per texture
//   layer (0 to 1). Cell (x, y) covers [x, x + 1) / resolution of size.x and [y, y + 1) /
//   resolution of size.z.
// - Trees: prototypes and instances (TerrainTypes.h).
//
// A value object, usually shared (std::shared_ptr) by the Terrain components that show it. It
// refuses what it cannot hold (blocks outside the maps, sizes that are not finite) instead of
// failing later. Main thread only.
class TerrainData {
public:
    static constexpr int32_t MIN_HEIGHTMAP_RESOLUTION = 2;
    static constexpr int32_t MAX_HEIGHTMAP_RESOLUTION = 4097;
    static constexpr int32_t DEFAULT_HEIGHTMAP_RESOLUTION = 33;
    static constexpr int32_t MIN_ALPHAMAP_RESOLUTION = 1;
    static constexpr int32_t MAX_ALPHAMAP_RESOLUTION = 2048;
    static constexpr int32_t DEFAULT_ALPHAMAP_RESOLUTION = 16;
    static constexpr int32_t MAX_ALPHAMAP_LAYERS = 16;
    // Smallest tile extent along x and z, metres; keeps sample spacing and cell lookups finite.
    static constexpr float MIN_EXTENT = 0.001f;

    // A flat tile of 64 x 20 x 64 metres with the default resolutions and one texture layer.
    TerrainData();

    // Samples per side.
    int32_t HeightmapResolution() const { return m_heightmapResolution; }
    // Clamped to [MIN, MAX]_HEIGHTMAP_RESOLUTION; every height becomes 0.
    void SetHeightmapResolution(int32_t resolution);

    // Metres: (extent along x, height scale, extent along z).
    glm::vec3 Size() const { return m_size; }
    // False and no change unless every component is finite, x and z >= MIN_EXTENT and y >= 0.
    // The normalised heights are kept, so the surface stretches with the size.
    bool SetSize(glm::vec3 size);
    // Metres between neighbouring samples along x and z, and the height scale in y.
    glm::vec3 HeightmapScale() const;

    // Height of sample (x, z) in metres above the tile's origin; indices are clamped to the grid.
    float GetHeight(int32_t x, int32_t z) const;
    // Every sample, normalised, at [z * resolution + x].
    const std::vector<float>& Heights() const { return m_heights; }
    // The normalised heights of a width x height rectangle of samples starting at (xBase, zBase),
    // at [z * width + x]; empty unless the rectangle is non-empty and lies inside the grid.
    std::vector<float> GetHeights(int32_t xBase, int32_t zBase, int32_t width, int32_t height) const;
    // Writes such a rectangle. Values are clamped to 0..1, and values that are not finite are
    // taken as 0. False (and no change) unless the rectangle is non-empty, inside the grid and
    // `heights` holds exactly width * height values.
    bool SetHeights(int32_t xBase, int32_t zBase, int32_t width, int32_t height, std::span<const float> heights);

    // Height in metres above the origin at normalised position (u along x, v along z), each
    // clamped to 0..1 (a NaN is taken as 0); interpolated on the triangles described above.
    float GetInterpolatedHeight(float u, float v) const;
    // Unit surface normal at a normalised position: the normals at the samples (from central
    // differences, one-sided at the border) blended bilinearly across the cell. A flat tile gives
    // exactly (0, 1, 0).
    glm::vec3 GetInterpolatedNormal(float u, float v) const;

    // Box around the surface in the tile's frame: x and z over the whole size, y from the lowest
    // to the highest sample.
    Bounds GetBounds() const;

    // Grows by one at every change of heights, size or heightmap resolution; starts at 1. Terrains
    // compare it to know when their collider must be rebuilt.
    uint64_t HeightsVersion() const { return m_heightsVersion; }

    // Alphamap cells per side (width and height are equal).
    int32_t AlphamapResolution() const { return m_alphamapResolution; }
    int32_t AlphamapWidth() const { return m_alphamapResolution; }
    int32_t AlphamapHeight() const { return m_alphamapResolution; }
    int32_t AlphamapLayers() const { return m_alphamapLayers; }
    // Resolution clamped to [MIN, MAX]_ALPHAMAP_RESOLUTION, layers to [0, MAX_ALPHAMAP_LAYERS].
    // Every cell becomes all layer 0 (weight 1), or holds nothing when there are no layers.
    void SetAlphamapLayout(int32_t resolution, int32_t layers);
    // A copy of the width x height cells starting at (x, y); an empty block unless the rectangle
    // is non-empty and lies inside the map.
    AlphamapBlock GetAlphamaps(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The weights of cell (x, y), one per layer, read in place (no copy, nothing allocated); empty
    // when the cell lies outside the map. Valid until the alphamap changes.
    std::span<const float> AlphamapCellWeights(int32_t x, int32_t y) const;
    // Writes a block with its corner at cell (x, y). Weights are clamped to 0..1 (not finite: 0);
    // they are not renormalised. False (and no change) unless the block is non-empty, has this
    // map's layer count, holds all its weights and lies inside the map.
    bool SetAlphamaps(int32_t x, int32_t y, const AlphamapBlock& block);
    // The cell under a normalised position: (truncate(u * width), truncate(v * height)), clamped to
    // the map (a NaN is taken as 0).
    glm::ivec2 AlphamapCell(float u, float v) const;

    const std::vector<TreePrototype>& TreePrototypes() const { return m_treePrototypes; }
    // Instances whose prototype index no longer exists are removed.
    void SetTreePrototypes(std::vector<TreePrototype> prototypes);
    const std::vector<TreeInstance>& TreeInstances() const { return m_treeInstances; }
    std::size_t TreeInstanceCount() const { return m_treeInstances.size(); }
    // Replaces every instance. Instances with a prototype index outside the prototypes, or a
    // position that is not finite, are left out; positions are clamped to 0..1.
    void SetTreeInstances(std::vector<TreeInstance> instances);
    // False (and not added) for an instance that SetTreeInstances would leave out.
    bool AddTreeInstance(TreeInstance instance);

private:
    float NormalisedSample(int32_t x, int32_t z) const;
    glm::vec3 SampleNormal(int32_t x, int32_t z) const;
    bool HeightRectInside(int32_t xBase, int32_t zBase, int32_t width, int32_t height) const;
    bool AlphamapRectInside(int32_t x, int32_t y, int32_t width, int32_t height) const;
    bool AcceptTree(TreeInstance& instance) const;

    int32_t m_heightmapResolution = DEFAULT_HEIGHTMAP_RESOLUTION;
    glm::vec3 m_size{64.0f, 20.0f, 64.0f};
    std::vector<float> m_heights;
    uint64_t m_heightsVersion = 1;

    int32_t m_alphamapResolution = DEFAULT_ALPHAMAP_RESOLUTION;
    int32_t m_alphamapLayers = 1;
    std::vector<float> m_alphamap;  // [(y * resolution + x) * layers + layer]

    std::vector<TreePrototype> m_treePrototypes;
    std::vector<TreeInstance> m_treeInstances;
};

}
