#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/IGroundSurfaceSource.h"

namespace Platform
{
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Terrain;
}

class SurfaceManager;
class TerrainSegment;

// Sides of a surface on its tile grid.
enum class NeighbourDirections : int32_t
{
    TOP = 0,     // +z
    BOTTOM = 1,  // -z
    LEFT = 2,    // -x
    RIGHT = 3,   // +x
};

// The drawable and drivable mesh that stands in for one terrain tile: a render mesh of 17 x 17 nodes
// and a collider mesh of 9 x 9 nodes copied from the tile's heights, built in nine stages (one per
// frame, driven by its SurfaceManager) and unloaded again when the truck is far away. As a ground
// source it answers the tile's texture weights, so wheels get the same friction as on the terrain.
// Main thread only.
class Surface : public Platform::Component, public Platform::IGroundSurfaceSource
{
public:
    static constexpr int32_t NUM_TERRAIN_LOADING_STAGES = 9;
    static constexpr float CHANNEL_DEPTH = 0.4f;

    // Set by the template.
    Platform::Ref<Platform::MeshFilter> m_meshFilter;
    Platform::Ref<Platform::MeshRenderer> m_meshRenderer;
    std::shared_ptr<Platform::Material> m_terrainMaterial;
    Platform::Ref<Platform::MeshFilter> m_colliderMeshFilter;
    std::string m_mudParticles;  // template resource paths of the wheel effects
    std::string m_lumpParticles;
    std::string m_decals;

    const std::string& MudParticles() const { return m_mudParticles; }
    const std::string& LumpParticles() const { return m_lumpParticles; }
    const std::string& Decals() const { return m_decals; }

    // The shared arrays belong to the manager and outlive its surfaces.
    void Init(std::vector<glm::vec3>& colliderVerticesArray, std::vector<uint32_t>& meshTrianglesArray,
              std::vector<uint32_t>& colliderTrianglesArray, std::vector<glm::vec2>& uvArray, glm::ivec2 meshDimensions,
              glm::ivec2 colliderDimensions);
    void SetNeighbours();
    // Runs build stage `step` (0 to 8).
    void IncrementalCreation(int32_t step);
    void UnloadTerrain();

    float GetHeightOfSurfaceAtPosition(glm::vec3 worldSpacePos) const;
    glm::vec2 WorldPosToUVCoords(glm::vec3 point) const;
    glm::vec3 NodePosition(int32_t x, int32_t y) const;
    glm::vec3 NodePositionSafe(int32_t x, int32_t y) const;
    Surface* GetNeighbour(NeighbourDirections neighbourID) const;
    bool HasBuiltMesh() const { return !m_verticesArray.empty(); }
    bool HasFinishedLoading() const { return m_incrementalStepsCompleted == NUM_TERRAIN_LOADING_STAGES; }
    int32_t NumStepsCompleted() const { return m_incrementalStepsCompleted; }
    // Recomputes one border line of normals and hands them to the render mesh; nothing without normals.
    void UpdateEdgeNormals(NeighbourDirections edge);

    void SetMaterial(std::shared_ptr<Platform::Material> material);
    std::shared_ptr<Platform::Material> GetMaterial() const;
    bool PointIsWithin(glm::vec3 point) const;
    glm::vec2 UVFromWorldSpace(glm::vec3 point) const;
    glm::vec3 WorldSpaceFromUV(glm::vec2 uv) const;
    float SurfaceDepth(glm::vec2 uv) const;

    // x and z over the tile, y unbounded; kept as corners so that edges compare exactly.
    glm::vec3 BoundsMin() const { return m_boundsMin; }
    glm::vec3 BoundsMax() const { return m_boundsMax; }
    glm::vec2 MeshSize() const { return m_meshSize; }
    const std::vector<glm::vec3>& Vertices() const { return m_verticesArray; }
    const std::vector<glm::vec3>& Normals() const { return m_normalsArray; }
    const std::shared_ptr<Platform::Mesh>& RenderMesh() const { return m_mesh; }
    const std::shared_ptr<Platform::Mesh>& ColliderMesh() const { return m_colliderMesh; }

    TerrainSegment* GetTerrainSegment() const;
    // Also sets the terrain to the segment's.
    void SetTerrainSegment(TerrainSegment* segment);
    Platform::Terrain* GetTerrain() const;
    void SetTerrain(Platform::Terrain* terrain);
    // The segment's sequence id, -1 without one.
    int32_t SequenceID() const { return m_sequenceID; }
    SurfaceManager* ParentSurfaceManager();

    bool SampleGroundSurface(const Platform::GroundSurfaceQuery& query,
                             Platform::GroundSurfaceSample& sample) const override;

private:
    void BuildGrid(std::vector<glm::vec3>& nodes, glm::ivec2 dimensions) const;
    void CalculateAllNormals();
    void AssignNormals();
    Platform::MeshCollider* ColliderOfHolder() const;

    std::vector<glm::vec3> m_verticesArray;
    std::vector<glm::vec3> m_normalsArray;
    std::vector<glm::vec2> m_uv2;
    std::shared_ptr<Platform::Mesh> m_mesh;
    std::shared_ptr<Platform::Mesh> m_colliderMesh;
    glm::vec2 m_meshSize{0.0f};
    glm::ivec2 m_meshDimensions{16, 16};
    glm::ivec2 m_colliderMeshDimensions{8, 8};
    // The object's world position when the neighbours were set: surfaces do not move, and node
    // look-ups run hundreds of times per normals stage.
    glm::vec3 m_position{0.0f};
    glm::vec3 m_boundsMin{0.0f};
    glm::vec3 m_boundsMax{0.0f};
    std::array<Platform::Ref<Surface>, 4> m_neighbouringSurfaces{};
    Platform::Ref<Platform::Terrain> m_terrain;
    Platform::Ref<TerrainSegment> m_terrainSegment;
    int32_t m_sequenceID = -1;
    Platform::Ref<SurfaceManager> m_surfaceManager;
    int32_t m_incrementalStepsCompleted = 0;

    std::vector<glm::vec3>* m_sharedColliderVerticesArray = nullptr;
    std::vector<uint32_t>* m_sharedMeshTrianglesArray = nullptr;
    std::vector<uint32_t>* m_sharedColliderTrianglesArray = nullptr;
    std::vector<glm::vec2>* m_sharedUVArray = nullptr;
};
