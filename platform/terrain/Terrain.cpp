/*
 * Answers world-space questions about one tile of ground from its TerrainData and keeps a
 * HeightfieldCollider supplied with the same heights. A point is made relative to the tile's
 * position, divided by the tile's size and then used to look up heights, normals or texture
 * weights; rotation and scale play no part. Without data, the queries return neutral values.
 * SyncCollider runs on enabling and at each fixed step but passes heights on only when the
 * collider or their version has changed, while SetData and Flush force it.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/HeightfieldCollider.h"

namespace Platform {

void Terrain::SetData(std::shared_ptr<TerrainData> data)
{
    m_data = std::move(data);
    // Forced, because the new data may carry the same version number as the old and would then
    // look unchanged.
    SyncCollider(true);
}

glm::vec3 Terrain::Position() const
{
    return GetTransform().Position();
}

glm::vec3 Terrain::WorldToLocal(glm::vec3 worldPoint) const
{
    return worldPoint - Position();
}

// The second component comes from z, not y. Nothing is clamped: on a tile at x = 200 with size
// 100, world x 250 gives 0.5 and 190 gives -0.1.
glm::vec2 Terrain::WorldToNormalised(glm::vec3 worldPoint) const
{
    if (!m_data) {
        return glm::vec2(0.0f);
    }
    const glm::vec3 local = WorldToLocal(worldPoint);
    const glm::vec3 size = m_data->Size();
    return {local.x / size.x, local.z / size.z};
}

// Height is ignored and both edges count as inside, so a point on the border between two adjoining
// tiles is in both.
bool Terrain::ContainsPoint(glm::vec3 worldPoint) const
{
    if (!m_data) {
        return false;
    }
    const glm::vec3 local = WorldToLocal(worldPoint);
    const glm::vec3 size = m_data->Size();
    return local.x >= 0.0f && local.x <= size.x && local.z >= 0.0f && local.z <= size.z;
}

// The tile's own y is not added here, whereas TreeWorldPosition does add it.
float Terrain::SampleHeight(glm::vec3 worldPoint) const
{
    if (!m_data) {
        return 0.0f;
    }
    const glm::vec2 uv = WorldToNormalised(worldPoint);
    return m_data->GetInterpolatedHeight(uv.x, uv.y);
}

glm::vec3 Terrain::SampleNormal(glm::vec3 worldPoint) const
{
    if (!m_data) {
        // Without data the ground counts as flat, with its normal straight up.
        return {0.0f, 1.0f, 0.0f};
    }
    const glm::vec2 uv = WorldToNormalised(worldPoint);
    return m_data->GetInterpolatedNormal(uv.x, uv.y);
}

glm::ivec2 Terrain::WorldToAlphamap(glm::vec3 worldPoint) const
{
    if (!m_data) {
        return glm::ivec2(0);
    }
    const glm::vec2 uv = WorldToNormalised(worldPoint);
    return m_data->AlphamapCell(uv.x, uv.y);
}

bool Terrain::GetTextureWeights(glm::vec3 worldPoint, std::vector<float>& weights) const
{
    if (!m_data || m_data->AlphamapLayers() == 0) {
        return false;
    }
    const glm::ivec2 cell = WorldToAlphamap(worldPoint);
    const std::span<const float> cellWeights = m_data->AlphamapCellWeights(cell.x, cell.y);
    // The vector only grows, so a caller can reuse it without new allocations. With four entries
    // and two layers, the last two keep their old values.
    if (weights.size() < cellWeights.size()) {
        weights.resize(cellWeights.size());
    }
    std::copy(cellWeights.begin(), cellWeights.end(), weights.begin());
    return true;
}

std::vector<float> Terrain::TextureWeightsAt(glm::vec3 worldPoint) const
{
    std::vector<float> weights;
    // The result can be ignored: on false the vector is left untouched, and so empty.
    GetTextureWeights(worldPoint, weights);
    return weights;
}

void Terrain::SetTreeDistance(float metres)
{
    // std::max would let a NaN through as its first argument, and every distance test against it
    // would then fail and hide all trees. Negative distances become 0.
    if (!std::isnan(metres)) {
        m_treeDistance = std::max(metres, 0.0f);
    }
}

// A tree's x and z are fractions of the tile's size, and its height is taken from the ground, not
// from tree.position.y. On a tile at x = 100 with size 200, an x of 0.25 lands at 150.
glm::vec3 Terrain::TreeWorldPosition(const TreeInstance& tree) const
{
    if (!m_data) {
        return Position();
    }
    const glm::vec3 size = m_data->Size();
    const glm::vec3 corner = Position();
    const float height = m_data->GetInterpolatedHeight(tree.position.x, tree.position.z);
    return {corner.x + tree.position.x * size.x, corner.y + height, corner.z + tree.position.z * size.z};
}

std::size_t Terrain::VisibleTreeCount(glm::vec3 viewerPosition) const
{
    if (!m_data || !m_drawTrees || !IsActiveAndEnabled()) {
        return 0;
    }
    const auto visible = [&](const TreeInstance& tree) {
        // The distance is measured in three dimensions, so a viewer high above the tile sees fewer
        // trees.
        return glm::distance(TreeWorldPosition(tree), viewerPosition) <= m_treeDistance;
    };
    const std::vector<TreeInstance>& trees = m_data->TreeInstances();
    return static_cast<std::size_t>(std::count_if(trees.begin(), trees.end(), visible));
}

HeightfieldCollider* Terrain::Collider() const
{
    return GetComponent<HeightfieldCollider>();
}

bool Terrain::IsColliderEnabled() const
{
    const HeightfieldCollider* collider = Collider();
    return collider != nullptr && collider->IsEnabled();
}

// Does nothing when there is no collider; none is created.
void Terrain::SetColliderEnabled(bool enabled)
{
    if (HeightfieldCollider* collider = Collider()) {
        collider->SetEnabled(enabled);
    }
}

void Terrain::Flush()
{
    SyncCollider(true);
}

// SampleGroundSurface copies the weights into a fixed array without a bounds check and relies on
// this limit.
static_assert(TerrainData::MAX_ALPHAMAP_LAYERS <= GroundSurfaceSample::MAX_TEXTURE_LAYERS,
              "every texture layer of a terrain must fit in a ground sample");

// Returns false before writing anything to `sample`, so the caller's values survive a refusal.
bool Terrain::SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const
{
    if (!m_data || m_data->AlphamapLayers() == 0 || !IsActiveAndEnabled()) {
        return false;
    }
    // A query that names no collider is answered from its point alone.
    if (query.collider) {
        // A collider on a child (a rock on the tile) asks its parents too; it is not this ground.
        const HeightfieldCollider* own = Collider();
        if (own == nullptr || own->SimulationId() != query.collider) {
            return false;
        }
    }
    // Read in place: vehicles ask once per grounded wheel and step.
    const glm::ivec2 cell = WorldToAlphamap(query.point);
    const std::span<const float> weights = m_data->AlphamapCellWeights(cell.x, cell.y);
    // The sample may be reused, so layers beyond this terrain's count must read 0 and not an
    // earlier result.
    sample.textureWeights.fill(0.0f);
    std::copy(weights.begin(), weights.end(), sample.textureWeights.begin());
    sample.textureLayerCount = static_cast<int32_t>(weights.size());
    return true;
}

std::vector<Terrain*> Terrain::ActiveTerrains()
{
    std::vector<Terrain*> terrains = SceneManager::FindAll<Terrain>();
    std::erase_if(terrains, [](const Terrain* terrain) { return !terrain->IsActiveAndEnabled(); });
    return terrains;
}

void Terrain::OnEnabled()
{
    // Not forced, so enabling a tile again with unchanged heights does not hand them over once
    // more.
    SyncCollider(false);
}

void Terrain::OnFixedStep()
{
    // Picks up height edits made through the data, and a collider added later, without a call to
    // Flush.
    SyncCollider(false);
}

void Terrain::SyncCollider(bool force)
{
    // Every tile runs this each fixed step. The collider last given the heights stays the one a
    // lookup would find for as long as it lives (colliders added later come after it), so the
    // lookup runs only once it is gone or before there was one.
    HeightfieldCollider* collider = m_syncedCollider.Get();
    const bool synced = collider != nullptr;
    if (!synced) {
        collider = Collider();
        if (collider == nullptr) {
            return;
        }
    }
    const uint64_t version = m_data ? m_data->HeightsVersion() : 0;
    // The version alone is not enough: a collider that was only just found has not been given
    // these heights yet, even when the number matches.
    if (!force && synced && m_syncedVersion == version) {
        return;
    }
    m_syncedCollider = collider;
    m_syncedVersion = version;
    if (!m_data) {
        // An empty grid replaces the former heights, so the collider does not keep ground that the
        // terrain no longer has.
        collider->SetHeights(0, 0, {}, glm::vec3(1.0f));
        return;
    }
    const int32_t resolution = m_data->HeightmapResolution();
    collider->SetHeights(resolution, resolution, m_data->Heights(), m_data->Size());
}

}
