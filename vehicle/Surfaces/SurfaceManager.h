#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/terrain/TerrainTypes.h"

namespace Platform
{
class Terrain;
class TerrainData;
class TerrainGroup;
}

class Surface;
class TerrainSegment;

// One per stage scene, under the stage root, over the stage's terrain group. In a theme whose
// ground deforms it replaces the tiles with mesh surfaces and keeps only those near the truck
// built: a window of tile sequence ids moves with the truck and one build stage of one surface
// runs per frame (bursts only at set-up and restart). In other themes it only puts the tiles on
// the layer "terrain" tagged "Grippy". Main thread only.
class SurfaceManager : public Platform::Component
{
public:
    static constexpr int32_t MESHDIM_X = 16;
    static constexpr int32_t MESHDIM_Y = 16;
    static constexpr int32_t COLLIDER_MESHDIM_X = 8;
    static constexpr int32_t COLLIDER_MESHDIM_Y = 8;
    static constexpr int32_t TERRAIN_WINDOW_AHEAD = 4;
    static constexpr int32_t TERRAIN_WINDOW_BEHIND = 2;
    static constexpr float DEFAULT_MUD_DEPTH = 0.0f;
    static constexpr int32_t SET_UP_SURFACES = 3;
    static constexpr const char* TERRAIN_LAYER_NAME = "terrain";
    static constexpr const char* GRIPPY_TAG = "Grippy";

    // The surface template's resource path, cloned once per tile.
    const std::string& SurfaceTemplate() const { return m_surfaceTemplate; }
    void SetSurfaceTemplate(std::string resourcePath) { m_surfaceTemplate = std::move(resourcePath); }
    Platform::TerrainGroup* TerrainGroup() const;
    void SetTerrainGroup(Platform::TerrainGroup* group);

    // Set-up by the current level's theme, once; the start hook calls it when nobody did before.
    void SetUp(bool deformationEnabled);
    bool IsSetUp() const { return m_setUp; }

    void SetFocusPosition(glm::vec3 position);
    Surface* SurfaceThatPointIsOver(glm::vec3 pos) const;
    float HeightOfSurfaceAtPos(glm::vec3 worldPos) const;
    void GetTerrainTextureCompositionFromWorldPos(glm::vec3 worldPos, std::vector<float>& cellMix);
    void GetTerrainTextureComposition(const Platform::Terrain& terrain, glm::vec3 localPos,
                                      std::vector<float>& cellMix) const;
    void UpdateCache(const Platform::Terrain& terrain);
    float MudDepth(glm::vec3 worldPos);
    float MudDepthOnIndividualTerrain(const Platform::Terrain& terrain, glm::vec3 terrainPos);
    float CellMixToDepth(const std::vector<float>& cellMix) const;
    // Surfaces do not deform here.
    void Indent(glm::vec3 worldSpacePos, float ballSize);

    glm::vec3 CalculateNormal(const Surface& surface, glm::ivec2 nodeCoords) const;
    glm::vec3 NodePos(const Surface& surface, int32_t nodeCoordsX, int32_t nodeCoordsY) const;
    Surface* SurfaceAtPosition(glm::vec3 pos) const;

    void Clean();
    void Respawn();
    void GenerateDeformSurface();
    Surface* SurfaceFromTerrain(const Platform::Terrain* terrain) const;

    // Window and build cursor.
    int32_t WindowPosition() const { return m_currentTerrainWindowPos; }
    int32_t WindowForward() const { return m_terrainWindowForwardSequenceID; }
    int32_t WindowRear() const { return m_terrainWindowRearSequenceID; }
    int32_t CursorIndex() const { return m_currentlyLoadingTerrainSegmentIndex; }
    int32_t CursorStage() const { return m_currentlyLoadingTerrainSegmentStage; }
    // Empty until the surfaces are created, and in themes without deformation.
    bool HasSurfaces() const { return m_surfaces.has_value(); }
    std::size_t SurfaceCount() const { return m_surfaces ? m_surfaces->size() : 0; }
    Surface* SurfaceAt(std::size_t index) const;

    int32_t TerrainFirstIndexFromID(int32_t id) const;
    int32_t TerrainLastIndexFromID(int32_t id) const;
    void CheckForLoadingRestart();
    void UpdateTerrainWindow(int32_t numStages);
    void LoadNextTerrainStage();
    void LoadEntireTerrainWindow(int32_t maxSurfaces);

    // Surfaces that ran their last stage, and unloads, since set-up: the host's summary.
    int64_t SurfacesBuilt() const { return m_surfacesBuilt; }
    int64_t SurfacesUnloaded() const { return m_surfacesUnloaded; }
    // Meshes its surfaces hold with geometry in them right now: render and collider meshes.
    int32_t LiveMeshCount() const;

    // Trees under the truck are hidden while the cosmetics screen shows; not subscribed here.
    void TryRemoveBlockingTrees(glm::vec3 truckPosition);
    void TryShowBlockingTrees();

    // Texture-weight scratch shared by every manager.
    static std::vector<float>& CellMix() { return s_cellMix; }

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void CreateSurfaceForEachTerrain();
    void SortTerrainSegments();
    void StartWindow();
    std::vector<Platform::Terrain*> GroupTerrains() const;

    std::string m_surfaceTemplate;
    Platform::Ref<Platform::TerrainGroup> m_terrainGroup;
    std::optional<std::vector<Platform::Ref<Surface>>> m_surfaces;
    // The sequence ids of m_surfaces, in the same order: read every frame without a look-up.
    std::vector<int32_t> m_surfaceIDs;
    std::vector<Platform::Ref<TerrainSegment>> m_terrainSequenceList;
    std::vector<Platform::Ref<Surface>> m_indentedSurfaces;

    std::vector<glm::vec3> m_sharedColliderVertices;
    std::vector<uint32_t> m_sharedMeshTriangles;
    std::vector<uint32_t> m_sharedColliderTriangles;
    std::vector<glm::vec2> m_sharedUVs;

    int32_t m_currentTerrainWindowPos = 0;
    int32_t m_terrainWindowForwardSequenceID = 1;
    int32_t m_terrainWindowRearSequenceID = 0;
    int32_t m_currentlyLoadingTerrainSegmentIndex = 0;
    int32_t m_currentlyLoadingTerrainSegmentStage = 0;

    std::shared_ptr<Platform::TerrainData> m_cachedTerrainData;
    glm::vec3 m_cachedTerrainSize{0.0f};
    int32_t m_cachedAlphamapWidth = 0;
    int32_t m_cachedAlphamapHeight = 0;

    std::vector<Platform::TreeInstance> m_emptyTreeInstance;
    std::vector<Platform::TreeInstance> m_savedTreeInstance;
    Platform::Ref<Platform::Terrain> m_modifiedTreesTerrain;

    std::vector<float> m_terrainMaterialToDepth;
    bool m_setUp = false;
    bool m_deformationEnabled = false;
    int64_t m_surfacesBuilt = 0;
    int64_t m_surfacesUnloaded = 0;

    static inline std::vector<float> s_cellMix;
};
