/*
 * Holds one tile's height grid, texture weights and trees, and answers point queries on them.
 * Writers check the whole request before they store anything and clamp the values they store, so
 * readers can interpolate without checking them again. Heights stay normalised in one row-by-row
 * array and are multiplied by the height scale when read in metres. Changes to heights, size or
 * heightmap resolution raise a version number that tells terrains to update their collider;
 * weights and trees leave it alone.
 */
#include "platform/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Platform {

namespace {

// The finite test comes first because std::clamp would pass a NaN through. An infinity becomes 0
// here, not 1.
float Unit(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// Clamps a normalised coordinate; unlike Unit, an infinity keeps its side.
float ClampCoordinate(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Widens both factors before multiplying, so the product is not limited to the int32_t range.
// Neither may be negative, as the cast would turn it into a huge count.
std::size_t Count(int32_t a, int32_t b)
{
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
}

}

// The setters are called to allocate the two maps, which the member initialisers leave empty. The
// version is then put back to 1 because SetHeightmapResolution has raised it.
TerrainData::TerrainData()
{
    SetHeightmapResolution(DEFAULT_HEIGHTMAP_RESOLUTION);
    SetAlphamapLayout(DEFAULT_ALPHAMAP_RESOLUTION, 1);
    m_heightsVersion = 1;
}

// Heights are not resampled: even a call with the current resolution flattens the tile and raises
// the version.
void TerrainData::SetHeightmapResolution(int32_t resolution)
{
    m_heightmapResolution = std::clamp(resolution, MIN_HEIGHTMAP_RESOLUTION, MAX_HEIGHTMAP_RESOLUTION);
    m_heights.assign(Count(m_heightmapResolution, m_heightmapResolution), 0.0f);
    ++m_heightsVersion;
}

bool TerrainData::SetSize(glm::vec3 size)
{
    // The finite test is needed besides the ranges, because a NaN compares false with every limit
    // and would slip through. A height scale of 0 is accepted and makes the tile flat.
    if (!IsFinite(size) || size.x < MIN_EXTENT || size.z < MIN_EXTENT || size.y < 0.0f) {
        return false;
    }
    m_size = size;
    ++m_heightsVersion;
    return true;
}

glm::vec3 TerrainData::HeightmapScale() const
{
    // There is one cell fewer than samples: 33 samples over 64 metres are 2 metres apart. The
    // minimum resolution of 2 keeps this divisor at 1 or more.
    const float cells = static_cast<float>(m_heightmapResolution - 1);
    return {m_size.x / cells, m_size.y, m_size.z / cells};
}

float TerrainData::NormalisedSample(int32_t x, int32_t z) const
{
    const int32_t last = m_heightmapResolution - 1;
    x = std::clamp(x, 0, last);
    z = std::clamp(z, 0, last);
    return m_heights[Count(z, m_heightmapResolution) + static_cast<std::size_t>(x)];
}

float TerrainData::GetHeight(int32_t x, int32_t z) const
{
    return NormalisedSample(x, z) * m_size.y;
}

// Subtracts the base from the resolution instead of adding it to the width, since that sum could
// overflow for large arguments. At resolution 33 with xBase 30, a width of 3 fits and 4 does not.
bool TerrainData::HeightRectInside(int32_t xBase, int32_t zBase, int32_t width, int32_t height) const
{
    return width > 0 && height > 0 && xBase >= 0 && zBase >= 0 && width <= m_heightmapResolution - xBase &&
           height <= m_heightmapResolution - zBase;
}

std::vector<float> TerrainData::GetHeights(int32_t xBase, int32_t zBase, int32_t width, int32_t height) const
{
    std::vector<float> out;
    if (!HeightRectInside(xBase, zBase, width, height)) {
        return out;
    }
    out.reserve(Count(width, height));
    for (int32_t z = 0; z < height; ++z) {
        const auto row = m_heights.begin() + static_cast<std::ptrdiff_t>(Count(zBase + z, m_heightmapResolution) + xBase);
        out.insert(out.end(), row, row + width);
    }
    return out;
}

bool TerrainData::SetHeights(int32_t xBase, int32_t zBase, int32_t width, int32_t height,
                             std::span<const float> heights)
{
    if (!HeightRectInside(xBase, zBase, width, height) || heights.size() != Count(width, height)) {
        return false;
    }
    for (int32_t z = 0; z < height; ++z) {
        for (int32_t x = 0; x < width; ++x) {
            // The target row is as long as the whole grid, the source row only as long as the
            // rectangle, so the two indices advance differently.
            m_heights[Count(zBase + z, m_heightmapResolution) + static_cast<std::size_t>(xBase + x)] =
                Unit(heights[Count(z, width) + static_cast<std::size_t>(x)]);
        }
    }
    // Raised once per call, also when the new values equal the old ones.
    ++m_heightsVersion;
    return true;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const
{
    const int32_t lastCell = m_heightmapResolution - 2;
    const float gx = ClampCoordinate(u) * static_cast<float>(m_heightmapResolution - 1);
    const float gz = ClampCoordinate(v) * static_cast<float>(m_heightmapResolution - 1);
    // Without the limit, u = 1 would select a cell beyond the border. At resolution 33 it gives gx
    // = 32, ix = 31 and fx = 1, which lands on the last sample.
    const int32_t ix = std::min(static_cast<int32_t>(gx), lastCell);
    const int32_t iz = std::min(static_cast<int32_t>(gz), lastCell);
    const float fx = gx - static_cast<float>(ix);
    const float fz = gz - static_cast<float>(iz);
    // Each triangle is a plane through three of these corners, and both formulas agree on the
    // shared diagonal. With h00 = 0, h10 = 1, h01 = 1 and h11 = 0 the cell's centre gives 1, where
    // a bilinear blend would give 0.5.
    const float h00 = NormalisedSample(ix, iz);
    const float h10 = NormalisedSample(ix + 1, iz);
    const float h01 = NormalisedSample(ix, iz + 1);
    const float h11 = NormalisedSample(ix + 1, iz + 1);
    // The split must match the collider's (Bullet's default quad edge), or a ray would hit the
    // ground above or below the height reported here on a twisted cell.
    const float h = fx + fz <= 1.0f ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                                    : h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
    return h * m_size.y;
}

glm::vec3 TerrainData::SampleNormal(int32_t x, int32_t z) const
{
    const int32_t last = m_heightmapResolution - 1;
    const glm::vec3 scale = HeightmapScale();
    const int32_t x0 = std::max(x - 1, 0);
    const int32_t x1 = std::min(x + 1, last);
    const int32_t z0 = std::max(z - 1, 0);
    const int32_t z1 = std::min(z + 1, last);
    // Divides by the distance really spanned, two cells inside and one at the border; a resolution
    // of at least 2 keeps it above 0. With samples 2 metres apart and neighbours at 1 and 3
    // metres, the slope is 2 / 4 = 0.5.
    const float slopeX = (GetHeight(x1, z) - GetHeight(x0, z)) / (static_cast<float>(x1 - x0) * scale.x);
    const float slopeZ = (GetHeight(x, z1) - GetHeight(x, z0)) / (static_cast<float>(z1 - z0) * scale.z);
    return glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
}

// Blends across the whole cell, not per triangle, so the result varies smoothly and can differ
// from the true slope of the triangle under the point.
glm::vec3 TerrainData::GetInterpolatedNormal(float u, float v) const
{
    const int32_t lastCell = m_heightmapResolution - 2;
    const float gx = ClampCoordinate(u) * static_cast<float>(m_heightmapResolution - 1);
    const float gz = ClampCoordinate(v) * static_cast<float>(m_heightmapResolution - 1);
    const int32_t ix = std::min(static_cast<int32_t>(gx), lastCell);
    const int32_t iz = std::min(static_cast<int32_t>(gz), lastCell);
    const float fx = gx - static_cast<float>(ix);
    const float fz = gz - static_cast<float>(iz);
    const glm::vec3 n00 = SampleNormal(ix, iz);
    const glm::vec3 n10 = SampleNormal(ix + 1, iz);
    const glm::vec3 n01 = SampleNormal(ix, iz + 1);
    const glm::vec3 n11 = SampleNormal(ix + 1, iz + 1);
    // Blending equal normals would only add rounding; flat ground must stay exactly up.
    if (n00 == n10 && n00 == n01 && n00 == n11) {
        return n00;
    }
    // A blend of differing unit vectors is shorter than 1, so it is normalised again.
    return glm::normalize(glm::mix(glm::mix(n00, n10, fx), glm::mix(n01, n11, fx), fz));
}

Bounds TerrainData::GetBounds() const
{
    // Scans every sample on each call, about 17 million at the largest resolution, so keep the
    // result if it is needed often. The grid has at least 4 samples, so both iterators can be
    // dereferenced.
    const auto [low, high] = std::minmax_element(m_heights.begin(), m_heights.end());
    return Bounds::FromMinMax(glm::vec3(0.0f, *low * m_size.y, 0.0f), glm::vec3(m_size.x, *high * m_size.y, m_size.z));
}

void TerrainData::SetAlphamapLayout(int32_t resolution, int32_t layers)
{
    m_alphamapResolution = std::clamp(resolution, MIN_ALPHAMAP_RESOLUTION, MAX_ALPHAMAP_RESOLUTION);
    m_alphamapLayers = std::clamp(layers, 0, MAX_ALPHAMAP_LAYERS);
    m_alphamap.assign(Count(m_alphamapResolution, m_alphamapResolution) * static_cast<std::size_t>(m_alphamapLayers),
                      0.0f);
    // Steps from one cell's layer 0 entry to the next: with 3 layers, indices 0, 3, 6 and so on.
    for (std::size_t cell = 0; m_alphamapLayers > 0 && cell < m_alphamap.size(); cell += m_alphamapLayers) {
        m_alphamap[cell] = 1.0f;
    }
}

bool TerrainData::AlphamapRectInside(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    return width > 0 && height > 0 && x >= 0 && y >= 0 && width <= m_alphamapResolution - x &&
           height <= m_alphamapResolution - y;
}

AlphamapBlock TerrainData::GetAlphamaps(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    if (!AlphamapRectInside(x, y, width, height)) {
        return {};
    }
    AlphamapBlock block(width, height, m_alphamapLayers);
    const std::size_t rowLength = Count(width, m_alphamapLayers);
    for (int32_t row = 0; row < height; ++row) {
        // A cell's weights lie side by side, and so do the cells of a row, so each row is one
        // copy. At resolution 16 with 3 layers, cell (2, 1) starts at (16 + 2) * 3 = 54.
        const std::size_t from = (Count(y + row, m_alphamapResolution) + static_cast<std::size_t>(x)) *
                                 static_cast<std::size_t>(m_alphamapLayers);
        std::copy_n(m_alphamap.begin() + static_cast<std::ptrdiff_t>(from), rowLength,
                    block.weights.begin() + static_cast<std::ptrdiff_t>(Count(row, width) * m_alphamapLayers));
    }
    return block;
}

// An empty span can also mean that the map has no layers, even for a cell inside it.
std::span<const float> TerrainData::AlphamapCellWeights(int32_t x, int32_t y) const
{
    if (!AlphamapRectInside(x, y, 1, 1)) {
        return {};
    }
    const std::size_t from = (Count(y, m_alphamapResolution) + static_cast<std::size_t>(x)) *
                             static_cast<std::size_t>(m_alphamapLayers);
    return {m_alphamap.data() + from, static_cast<std::size_t>(m_alphamapLayers)};
}

bool TerrainData::SetAlphamaps(int32_t x, int32_t y, const AlphamapBlock& block)
{
    // The layer count must match because it sets the stride of both arrays. The length of the
    // weights is checked against the block's own dimensions, since the loop below reads by those.
    if (block.Empty() || block.layers != m_alphamapLayers ||
        block.weights.size() != Count(block.width, block.height) * static_cast<std::size_t>(block.layers) ||
        !AlphamapRectInside(x, y, block.width, block.height)) {
        return false;
    }
    const std::size_t rowLength = Count(block.width, m_alphamapLayers);
    for (int32_t row = 0; row < block.height; ++row) {
        const std::size_t to = (Count(y + row, m_alphamapResolution) + static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(m_alphamapLayers);
        const std::size_t from = Count(row, block.width) * static_cast<std::size_t>(m_alphamapLayers);
        for (std::size_t i = 0; i < rowLength; ++i) {
            m_alphamap[to + i] = Unit(block.weights[from + i]);
        }
    }
    return true;
}

glm::ivec2 TerrainData::AlphamapCell(float u, float v) const
{
    const auto cell = [this](float t) {
        if (std::isnan(t)) {
            return 0;
        }
        // Clamped before the cast, since converting a float beyond the int32_t range is undefined.
        // With 16 cells, t = 0.5 gives cell 8, and t = 1 gives 16, which is brought back to 15.
        const float scaled = std::clamp(t * static_cast<float>(m_alphamapResolution), 0.0f,
                                        static_cast<float>(m_alphamapResolution - 1));
        return static_cast<int32_t>(scaled);
    };
    return {cell(u), cell(v)};
}

// Also changes its argument: an accepted instance has its position clamped to the tile. The answer
// depends on the prototypes held at that moment.
bool TerrainData::AcceptTree(TreeInstance& instance) const
{
    if (instance.prototypeIndex < 0 || static_cast<std::size_t>(instance.prototypeIndex) >= m_treePrototypes.size() ||
        !IsFinite(instance.position)) {
        return false;
    }
    instance.position = glm::clamp(instance.position, glm::vec3(0.0f), glm::vec3(1.0f));
    return true;
}

void TerrainData::SetTreePrototypes(std::vector<TreePrototype> prototypes)
{
    // Stored before the filter runs, because AcceptTree checks against m_treePrototypes. Going
    // from 3 prototypes to 2 removes the trees with index 2; the others keep their index, so
    // reordering the prototypes changes what they refer to.
    m_treePrototypes = std::move(prototypes);
    std::erase_if(m_treeInstances, [this](TreeInstance& instance) { return !AcceptTree(instance); });
}

void TerrainData::SetTreeInstances(std::vector<TreeInstance> instances)
{
    // Set the prototypes first: while there are none, as in a new TerrainData, every instance is
    // dropped here.
    std::erase_if(instances, [this](TreeInstance& instance) { return !AcceptTree(instance); });
    m_treeInstances = std::move(instances);
}

bool TerrainData::AddTreeInstance(TreeInstance instance)
{
    if (!AcceptTree(instance)) {
        return false;
    }
    m_treeInstances.push_back(instance);
    return true;
}

}
