#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/terrain/TerrainData.h"
#include "platform/physics/IGroundSurfaceSource.h"

namespace Platform {

class HeightfieldCollider;

// One terrain tile in the scene: shows a TerrainData with its corner at its object's position.
// Tiles are placed by position alone: the rotation and scale of the object are not applied to the
// queries below, so keep tile objects unrotated and unscaled.
//
// The HeightfieldCollider on the same object (if any) is the tile's ground for physics. It
// follows the data: at SetData and Flush at once, and otherwise at the first fixed step after the
// heights, size or resolution changed, while this component is enabled. Its enabled flag is the
// collider switch below.
//
// As a ground-surface source it tells vehicles the texture weights under a wheel that stands on
// its own collider.
//
// The drawing switches and distances are state for the renderer and for those who read them;
// the headless build draws nothing. Main thread only.
class Terrain : public Component, public IGroundSurfaceSource {
public:
    static constexpr float DEFAULT_TREE_DISTANCE = 5000.0f;  // metres

    Terrain() = default;
    explicit Terrain(std::shared_ptr<TerrainData> data) : m_data(std::move(data)) {}

    // Null until data is set. Changes made through the pointer reach the collider as described
    // above.
    const std::shared_ptr<TerrainData>& Data() const { return m_data; }
    void SetData(std::shared_ptr<TerrainData> data);

    // World position of the tile's corner (its minimum x and z), metres.
    glm::vec3 Position() const;
    // The world point in the tile's frame: relative to the corner.
    glm::vec3 WorldToLocal(glm::vec3 worldPoint) const;
    // (local x / size.x, local z / size.z), not clamped; (0, 0) without data.
    glm::vec2 WorldToNormalised(glm::vec3 worldPoint) const;
    // Whether the point's x and z lie over the tile, edges included, at any height. False without
    // data.
    bool ContainsPoint(glm::vec3 worldPoint) const;

    // Height of the surface below (or above) the point in metres above the tile's origin, that is
    // not counting the object's own y. Points beyond the edges take the nearest edge's height;
    // 0 without data.
    float SampleHeight(glm::vec3 worldPoint) const;
    // Unit smoothed normal of the surface at the point's x and z (TerrainData::GetInterpolatedNormal);
    // (0, 1, 0) without data.
    glm::vec3 SampleNormal(glm::vec3 worldPoint) const;

    // The alphamap cell under the point, clamped to the map; (0, 0) without data.
    glm::ivec2 WorldToAlphamap(glm::vec3 worldPoint) const;
    // Copies the texture weights of the cell under the point (clamped to the map) into the first
    // entries of `weights`, growing it to the layer count when it is shorter; it never shrinks.
    // False, and `weights` untouched, without data or texture layers.
    bool GetTextureWeights(glm::vec3 worldPoint, std::vector<float>& weights) const;
    // The weights of that cell, one per layer; empty without data.
    std::vector<float> TextureWeightsAt(glm::vec3 worldPoint) const;

    // Whether the tile draws its own surface; default true.
    bool DrawHeightmap() const { return m_drawHeightmap; }
    void SetDrawHeightmap(bool draw) { m_drawHeightmap = draw; }
    // Whether it draws its trees; default true.
    bool DrawTreesAndFoliage() const { return m_drawTrees; }
    void SetDrawTreesAndFoliage(bool draw) { m_drawTrees = draw; }
    // Trees farther than this from the viewer are not drawn, metres; negative values are taken as
    // 0 and a NaN is ignored.
    float TreeDistance() const { return m_treeDistance; }
    void SetTreeDistance(float metres);
    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool cast) { m_castShadows = cast; }
    bool UseReflectionProbes() const { return m_useReflectionProbes; }
    void SetUseReflectionProbes(bool use) { m_useReflectionProbes = use; }

    // World position of a tree: its normalised x and z over the tile, standing on the surface.
    glm::vec3 TreeWorldPosition(const TreeInstance& tree) const;
    // Trees drawn for a viewer at this world position: none while the terrain is not active and
    // enabled or its trees are switched off, else those within the tree distance.
    std::size_t VisibleTreeCount(glm::vec3 viewerPosition) const;

    // The heightfield collider on this object; null when it has none. Valid for this frame only.
    HeightfieldCollider* Collider() const;
    // True when it has a collider and that collider is enabled.
    bool IsColliderEnabled() const;
    // Enables or disables that collider (nothing without one); a disabled collider is out of the
    // physics world: nothing touches it and no cast hits it.
    void SetColliderEnabled(bool enabled);
    // Pushes the current heights and size into the collider now.
    void Flush();

    // The weights of the cell under query.point, when the query names this tile's own collider (or
    // no collider) and the terrain is active and enabled, with data and texture layers; false
    // otherwise. Reads state only, so it may be called from inside the physics step.
    bool SampleGroundSurface(const GroundSurfaceQuery& query, GroundSurfaceSample& sample) const override;

    // Every terrain of the loaded scenes that is active and enabled, in scene and hierarchy order.
    static std::vector<Terrain*> ActiveTerrains();

    void OnEnabled() override;
    void OnFixedStep() override;

private:
    void SyncCollider(bool force);

    std::shared_ptr<TerrainData> m_data;
    // What the collider was last given: which collider, and the data's heights version then.
    Ref<HeightfieldCollider> m_syncedCollider;
    uint64_t m_syncedVersion = 0;

    bool m_drawHeightmap = true;
    bool m_drawTrees = true;
    float m_treeDistance = DEFAULT_TREE_DISTANCE;
    bool m_castShadows = true;
    bool m_useReflectionProbes = true;
};

}
