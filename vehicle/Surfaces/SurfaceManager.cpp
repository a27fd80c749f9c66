/*
 * Swaps a stage's terrain tiles for mesh surfaces sorted by sequence id and keeps those near a
 * focus point built. SetUp creates the surfaces and opens the window; after that SetFocusPosition
 * moves the window, while OnFrame unloads what fell outside it and advances a cursor made of a
 * surface index and a stage. The cursor indexes m_surfaces and m_surfaceIDs alike, so both lists
 * must stay parallel and ascending. Point look-ups walk the same surfaces for heights and texture
 * weights, and the weights are read through a cached terrain that UpdateCache has to fill first.
 */
#include "vehicle/Surfaces/SurfaceManager.h"

#include <algorithm>
#include <cmath>

#include "game/Levels/LevelManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainBuilder.h"
#include "platform/terrain/TerrainGroup.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/TerrainSegment.h"
#include "vehicle/Surfaces/TerrainUtils.h"

namespace
{

// Unit vector, zero staying zero. Divides by the length so that an axis-aligned vector comes out exact.
glm::vec3 Unit(glm::vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

// The tolerance is relative above 1 and absolute below it: near 1000 the values may differ by
// 0.001, near 0 by 0.000001.
bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) <= 1.0e-6f * std::max({std::fabs(a), std::fabs(b), 1.0f});
}

// Without a level manager or a current theme the answer is false, so the plain terrain tiles stay
// in use.
bool ThemeDeforms()
{
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    const std::shared_ptr<LevelThemeSO> theme = levels != nullptr ? levels->CurrentLevelTheme() : nullptr;
    return theme != nullptr && theme->surfaceDeformationEnabled;
}

}

Platform::TerrainGroup* SurfaceManager::TerrainGroup() const
{
    return m_terrainGroup.Get();
}

void SurfaceManager::SetTerrainGroup(Platform::TerrainGroup* group)
{
    m_terrainGroup = group;
}

void SurfaceManager::OnStart()
{
    // SetUp does not test the flag itself, so this check is what keeps the theme's choice from
    // overriding an earlier explicit set-up.
    if (!m_setUp)
    {
        SetUp(ThemeDeforms());
    }
}

void SurfaceManager::SetUp(bool deformationEnabled)
{
    m_setUp = true;
    m_deformationEnabled = deformationEnabled;
    if (deformationEnabled)
    {
        CreateSurfaceForEachTerrain();
        StartWindow();
        return;
    }
    Platform::TerrainGroup* group = m_terrainGroup.Get();
    if (group == nullptr)
    {
        return;
    }
    const int32_t terrainLayer = Platform::TerrainBuilder::TerrainLayer();
    Platform::SceneObject& groupObject = group->Owner();
    // The group's own layer stands for its tiles: when it is already the terrain layer, the
    // children keep both their layer and their tag.
    if (groupObject.Layer() == terrainLayer)
    {
        return;
    }
    for (std::size_t i = 0; i < groupObject.ChildCount(); ++i)
    {
        Platform::SceneObject* tile = groupObject.Child(i);
        tile->SetLayer(terrainLayer);
        tile->SetTag(GRIPPY_TAG);
    }
}

void SurfaceManager::StartWindow()
{
    // Ids 0 to 5 at the start, one further ahead than the 0 to 4 that SetFocusPosition gives for
    // position 0.
    m_terrainWindowForwardSequenceID = TERRAIN_WINDOW_AHEAD + 1;
    m_terrainWindowRearSequenceID = 0;
    m_currentTerrainWindowPos = 0;
    m_currentlyLoadingTerrainSegmentIndex = 0;
    m_currentlyLoadingTerrainSegmentStage = 0;
    // Runs up to 3 x 9 = 27 stages at once, so there is ground at the start before the one-stage
    // frames take over. The same call unloads surfaces outside the new window.
    LoadEntireTerrainWindow(SET_UP_SURFACES);
}

// Keeps the existing surfaces and sends only the window and the cursor back to the start. Without
// surfaces the burst ends in the early return of UpdateTerrainWindow.
void SurfaceManager::Respawn()
{
    StartWindow();
}

void SurfaceManager::GenerateDeformSurface()
{
    CreateSurfaceForEachTerrain();
}

std::vector<Platform::Terrain*> SurfaceManager::GroupTerrains() const
{
    const Platform::TerrainGroup* group = m_terrainGroup.Get();
    return group != nullptr ? group->Owner().GetComponentsInChildren<Platform::Terrain>(true)
                            : std::vector<Platform::Terrain*>{};
}

void SurfaceManager::CreateSurfaceForEachTerrain()
{
    // The tiles stop drawing and colliding because the surfaces take over both; their data is
    // still read for texture weights.
    for (Platform::Terrain* terrain : GroupTerrains())
    {
        terrain->SetDrawHeightmap(false);
        terrain->SetColliderEnabled(false);
    }
    // The sizes follow from the grids: 9 x 9 = 81 collider vertices, 16 x 16 x 6 = 1536 mesh
    // indices, 8 x 8 x 6 = 384 collider indices and 17 x 17 = 289 texture coordinates.
    m_sharedColliderVertices.assign(static_cast<std::size_t>((COLLIDER_MESHDIM_X + 1) * (COLLIDER_MESHDIM_Y + 1)),
                                    glm::vec3(0.0f));
    m_sharedMeshTriangles.assign(static_cast<std::size_t>(MESHDIM_X * MESHDIM_Y * 6), 0);
    m_sharedColliderTriangles.assign(static_cast<std::size_t>(COLLIDER_MESHDIM_X * COLLIDER_MESHDIM_Y * 6), 0);
    m_sharedUVs.assign(static_cast<std::size_t>((MESHDIM_X + 1) * (MESHDIM_Y + 1)), glm::vec2(0.0f));

    SortTerrainSegments();
    m_surfaces.emplace();
    m_surfaceIDs.clear();
    for (const Platform::Ref<TerrainSegment>& handle : m_terrainSequenceList)
    {
        TerrainSegment* segment = handle.Get();
        // A missing template leads to a bare object, and a clone without a Surface gets one added,
        // so each segment ends up with a surface either way.
        Platform::SceneObject* clone = Platform::Resources::HasTemplate(m_surfaceTemplate)
                                           ? Platform::Resources::Instantiate(m_surfaceTemplate, &Owner())
                                           : nullptr;
        Surface* surface = clone != nullptr ? clone->GetComponent<Surface>() : nullptr;
        if (surface == nullptr)
        {
            if (clone == nullptr)
            {
                clone = Platform::SceneObject::Create("Surface", &Owner());
            }
            surface = clone->AddComponent<Surface>();
        }
        surface->Init(m_sharedColliderVertices, m_sharedMeshTriangles, m_sharedColliderTriangles, m_sharedUVs,
                      {MESHDIM_X, MESHDIM_Y}, {COLLIDER_MESHDIM_X, COLLIDER_MESHDIM_Y});
        m_surfaces->emplace_back(surface);
        clone->GetTransform().SetPosition(segment->Owner().GetTransform().Position());
        surface->SetTerrainSegment(segment);
        // Read after SetTerrainSegment, since the id is -1 until then, and pushed in step with
        // m_surfaces.
        m_surfaceIDs.push_back(surface->SequenceID());
    }
    // A second pass, because neighbours can only be linked once all surfaces exist and stand at
    // their positions.
    for (const Platform::Ref<Surface>& surface : *m_surfaces)
    {
        surface->SetNeighbours();
    }
}

void SurfaceManager::SortTerrainSegments()
{
    m_terrainSequenceList.clear();
    std::vector<TerrainSegment*> segments;
    for (Platform::Terrain* terrain : GroupTerrains())
    {
        TerrainSegment* segment = terrain->Owner().GetComponent<TerrainSegment>();
        segments.push_back(segment != nullptr ? segment : terrain->Owner().AddComponent<TerrainSegment>());
    }
    // The index searches and the cursor's step to index + 1 rely on ascending ids; equal ids keep
    // the group's order.
    std::stable_sort(segments.begin(), segments.end(),
                     [](TerrainSegment* a, TerrainSegment* b) { return a->SequenceID() < b->SequenceID(); });
    m_terrainSequenceList.assign(segments.begin(), segments.end());
    m_currentlyLoadingTerrainSegmentIndex = 0;
    m_currentlyLoadingTerrainSegmentStage = 0;
}

int32_t SurfaceManager::LiveMeshCount() const
{
    int32_t count = 0;
    for (std::size_t i = 0; i < SurfaceCount(); ++i)
    {
        if (const Surface* surface = SurfaceAt(i))
        {
            // A render mesh counts only with vertices in it, a collider mesh as soon as it exists,
            // so one surface adds 0, 1 or 2.
            count += (surface->RenderMesh() && surface->RenderMesh()->VertexCount() > 0 ? 1 : 0) +
                     (surface->ColliderMesh() ? 1 : 0);
        }
    }
    return count;
}

Surface* SurfaceManager::SurfaceAt(std::size_t index) const
{
    return m_surfaces && index < m_surfaces->size() ? (*m_surfaces)[index].Get() : nullptr;
}

void SurfaceManager::SetFocusPosition(glm::vec3 position)
{
    if (const Surface* surface = SurfaceThatPointIsOver(position))
    {
        const int32_t at = surface->SequenceID();
        // Going forward the position follows at once, going back it lags by one id, so rocking
        // over a border does not shift the window. From position 5, id 4 changes nothing, while id
        // 3 gives position 4.
        if (at > m_currentTerrainWindowPos)
        {
            m_currentTerrainWindowPos = at;
        }
        else if (at < m_currentTerrainWindowPos - 1)
        {
            m_currentTerrainWindowPos = at + 1;
        }
    }
    // Also runs with the old position when the point is over no surface. Position 4 gives the
    // window 2 to 8; near the start the rear stops at 0.
    m_terrainWindowForwardSequenceID = m_currentTerrainWindowPos + TERRAIN_WINDOW_AHEAD;
    m_terrainWindowRearSequenceID = std::max(0, m_currentTerrainWindowPos - TERRAIN_WINDOW_BEHIND);
    CheckForLoadingRestart();
}

void SurfaceManager::CheckForLoadingRestart()
{
    if (!m_surfaces || m_surfaces->empty())
    {
        return;
    }
    const int32_t cursor = m_surfaceIDs[static_cast<std::size_t>(m_currentlyLoadingTerrainSegmentIndex)];
    // A cursor outside the window would spend its stages on a surface that is due to be unloaded,
    // so it goes back to the first id inside and a burst catches up.
    if (cursor > m_terrainWindowForwardSequenceID || cursor < m_terrainWindowRearSequenceID)
    {
        m_currentlyLoadingTerrainSegmentStage = 0;
        // The search gives -1 when no id reaches the rear; index 0 keeps the cursor valid.
        m_currentlyLoadingTerrainSegmentIndex = std::max(0, TerrainFirstIndexFromID(m_terrainWindowRearSequenceID));
        LoadEntireTerrainWindow(SET_UP_SURFACES);
    }
}

void SurfaceManager::OnFrame()
{
    if (m_surfaces)
    {
        UpdateTerrainWindow(1);
    }
}

void SurfaceManager::UpdateTerrainWindow(int32_t numStages)
{
    if (!m_surfaces || m_surfaces->empty())
    {
        return;
    }
    // Both window ends are inclusive. Surfaces without a completed stage are passed over, so the
    // unload count covers only those that had begun to build.
    for (std::size_t i = 0; i < m_surfaces->size(); ++i)
    {
        const int32_t id = m_surfaceIDs[i];
        if (id >= m_terrainWindowRearSequenceID && id <= m_terrainWindowForwardSequenceID)
        {
            continue;
        }
        Surface* surface = (*m_surfaces)[i].Get();
        if (surface != nullptr && surface->NumStepsCompleted() > 0)
        {
            surface->UnloadTerrain();
            ++m_surfacesUnloaded;
        }
    }
    for (int32_t i = 0; i < numStages; ++i)
    {
        LoadNextTerrainStage();
    }
}

void SurfaceManager::LoadNextTerrainStage()
{
    if (!m_surfaces || m_surfaces->empty())
    {
        return;
    }
    const auto index = static_cast<std::size_t>(m_currentlyLoadingTerrainSegmentIndex);
    const int32_t id = m_surfaceIDs[index];
    // Stage 9 on the window's last id means there is nothing left to build until the window moves.
    if (id >= m_terrainWindowForwardSequenceID &&
        m_currentlyLoadingTerrainSegmentStage >= Surface::NUM_TERRAIN_LOADING_STAGES)
    {
        return;
    }
    if (m_currentlyLoadingTerrainSegmentStage < Surface::NUM_TERRAIN_LOADING_STAGES)
    {
        // A surface that is gone still uses up its stages, so the cursor gets past it instead of
        // sticking there.
        if (Surface* surface = (*m_surfaces)[index].Get())
        {
            surface->IncrementalCreation(m_currentlyLoadingTerrainSegmentStage);
            if (surface->HasFinishedLoading())
            {
                ++m_surfacesBuilt;
            }
        }
        ++m_currentlyLoadingTerrainSegmentStage;
    }
    // The next surface begins only when its id is in the window. Otherwise the cursor waits at
    // stage 9; once the window has moved on, one call just steps to the next index and the call
    // after it runs stage 0.
    if (m_currentlyLoadingTerrainSegmentStage == Surface::NUM_TERRAIN_LOADING_STAGES &&
        index + 1 < m_surfaces->size() && m_surfaceIDs[index + 1] <= m_terrainWindowForwardSequenceID)
    {
        ++m_currentlyLoadingTerrainSegmentIndex;
        m_currentlyLoadingTerrainSegmentStage = 0;
    }
}

// Works out only the number of stages; building goes on from the cursor, so callers place that
// first. An empty id list gives -1 - (-1) + 1 = 1, which is harmless because UpdateTerrainWindow
// returns without surfaces.
void SurfaceManager::LoadEntireTerrainWindow(int32_t maxSurfaces)
{
    const int32_t last = TerrainLastIndexFromID(m_terrainWindowForwardSequenceID);
    const int32_t first = TerrainFirstIndexFromID(m_terrainWindowRearSequenceID);
    const int32_t count = std::min(maxSurfaces, last - first + 1);
    if (count > 0)
    {
        UpdateTerrainWindow(count * Surface::NUM_TERRAIN_LOADING_STAGES);
    }
}

// Ids may have gaps: with 0, 1, 2, 4 a search for 3 gives index 3 here and index 2 in
// TerrainLastIndexFromID. The result is -1 when no id is large enough.
int32_t SurfaceManager::TerrainFirstIndexFromID(int32_t id) const
{
    for (std::size_t i = 0; i < m_surfaceIDs.size(); ++i)
    {
        if (m_surfaceIDs[i] >= id)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t SurfaceManager::TerrainLastIndexFromID(int32_t id) const
{
    // The test comes before the decrement, so index 0 is still visited and the unsigned counter is
    // not used after it wraps.
    for (std::size_t i = m_surfaceIDs.size(); i-- > 0;)
    {
        if (m_surfaceIDs[i] <= id)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The first match in list order wins, so a point that two surfaces both accept goes to the earlier
// one.
Surface* SurfaceManager::SurfaceThatPointIsOver(glm::vec3 pos) const
{
    if (!m_surfaces)
    {
        return nullptr;
    }
    for (const Platform::Ref<Surface>& handle : *m_surfaces)
    {
        Surface* surface = handle.Get();
        if (surface != nullptr && surface->PointIsWithin(pos))
        {
            return surface;
        }
    }
    return nullptr;
}

// 0 also stands for no surface, so a caller cannot tell that from ground at height 0.
float SurfaceManager::HeightOfSurfaceAtPos(glm::vec3 worldPos) const
{
    const Surface* surface = SurfaceThatPointIsOver(worldPos);
    return surface != nullptr ? surface->GetHeightOfSurfaceAtPosition(worldPos) : 0.0f;
}

// A terrain without data leaves null and zeros here, on which GetTerrainTextureComposition returns
// before it divides by the size.
void SurfaceManager::UpdateCache(const Platform::Terrain& terrain)
{
    m_cachedTerrainData = terrain.Data();
    m_cachedTerrainSize = m_cachedTerrainData ? m_cachedTerrainData->Size() : glm::vec3(0.0f);
    m_cachedAlphamapWidth = m_cachedTerrainData ? m_cachedTerrainData->AlphamapWidth() : 0;
    m_cachedAlphamapHeight = m_cachedTerrainData ? m_cachedTerrainData->AlphamapHeight() : 0;
}

// Off the surfaces cellMix is left as it was, not cleared.
void SurfaceManager::GetTerrainTextureCompositionFromWorldPos(glm::vec3 worldPos, std::vector<float>& cellMix)
{
    const Surface* surface = SurfaceThatPointIsOver(worldPos);
    const Platform::Terrain* terrain = surface != nullptr ? surface->GetTerrain() : nullptr;
    if (terrain == nullptr)
    {
        return;
    }
    UpdateCache(*terrain);
    GetTerrainTextureComposition(*terrain, terrain->WorldToLocal(worldPos), cellMix);
}

// Size and weights come from the cache and the terrain argument serves only the inside test, so
// UpdateCache must have run for that same terrain.
void SurfaceManager::GetTerrainTextureComposition(const Platform::Terrain& terrain, glm::vec3 localPos,
                                                  std::vector<float>& cellMix) const
{
    if (!TerrainUtils::IsInsideTerrain(terrain, localPos) || !m_cachedTerrainData || m_cachedAlphamapWidth <= 0 ||
        m_cachedAlphamapHeight <= 0)
    {
        return;
    }
    // Scales the position to a cell: x = 25 on a tile 100 wide with 512 cells gives cell 128. x =
    // 100 would give 512, one past the end, hence the clamp to 511.
    const int32_t x =
        std::clamp(static_cast<int32_t>(localPos.x / m_cachedTerrainSize.x * static_cast<float>(m_cachedAlphamapWidth)),
                   0, m_cachedAlphamapWidth - 1);
    const int32_t z = std::clamp(static_cast<int32_t>(localPos.z / m_cachedTerrainSize.z *
                                                      static_cast<float>(m_cachedAlphamapHeight)),
                                 0, m_cachedAlphamapHeight - 1);
    const std::span<const float> weights = m_cachedTerrainData->AlphamapCellWeights(x, z);
    // The vector only grows, so a longer mix keeps its old entries beyond this terrain's weights.
    if (cellMix.size() < weights.size())
    {
        cellMix.resize(weights.size());
    }
    std::copy(weights.begin(), weights.end(), cellMix.begin());
}

// The returned depth does not depend on the position. What the look-up changes is s_cellMix, which
// then holds the weights at worldPos for readers of CellMix().
float SurfaceManager::MudDepth(glm::vec3 worldPos)
{
    if (m_deformationEnabled)
    {
        GetTerrainTextureCompositionFromWorldPos(worldPos, s_cellMix);
    }
    return DEFAULT_MUD_DEPTH;
}

float SurfaceManager::MudDepthOnIndividualTerrain(const Platform::Terrain& terrain, glm::vec3 terrainPos)
{
    // Cached first, so the weights come from this terrain and not the last one looked at.
    UpdateCache(terrain);
    GetTerrainTextureComposition(terrain, terrainPos, s_cellMix);
    return DEFAULT_MUD_DEPTH;
}

float SurfaceManager::CellMixToDepth(const std::vector<float>&) const
{
    return DEFAULT_MUD_DEPTH;
}

void SurfaceManager::Indent(glm::vec3, float) {}

// Neighbouring grids share their border nodes: node 0 here is node 16 of the left neighbour, so -1
// becomes its node 15, and 17 becomes node 1 on the right. A missing neighbour, or a node outside
// in both x and y, gives the zero vector.
glm::vec3 SurfaceManager::NodePos(const Surface& surface, int32_t x, int32_t y) const
{
    constexpr int32_t SIZE = MESHDIM_X;
    const Surface* owner = &surface;
    if (x < 0 || x > SIZE)
    {
        if (y < 0 || y > SIZE)
        {
            return glm::vec3(0.0f);
        }
        owner = surface.GetNeighbour(x < 0 ? NeighbourDirections::LEFT : NeighbourDirections::RIGHT);
        x += x < 0 ? SIZE : -SIZE;
    }
    else if (y < 0 || y > SIZE)
    {
        owner = surface.GetNeighbour(y < 0 ? NeighbourDirections::BOTTOM : NeighbourDirections::TOP);
        y += y < 0 ? SIZE : -SIZE;
    }
    return owner != nullptr ? owner->NodePositionSafe(x, y) : glm::vec3(0.0f);
}

glm::vec3 SurfaceManager::CalculateNormal(const Surface& surface, glm::ivec2 node) const
{
    const glm::vec3 c = NodePos(surface, node.x, node.y);
    const glm::vec3 r = NodePos(surface, node.x + 1, node.y) - c;
    const glm::vec3 dl = NodePos(surface, node.x - 1, node.y - 1) - c;
    const glm::vec3 d = NodePos(surface, node.x, node.y - 1) - c;
    const glm::vec3 l = NodePos(surface, node.x - 1, node.y) - c;
    const glm::vec3 ur = NodePos(surface, node.x + 1, node.y + 1) - c;
    const glm::vec3 u = NodePos(surface, node.x, node.y + 1) - c;
    // Each product is made a unit vector first, so large faces weigh no more than small ones. The
    // two subtracted products point down in this operand order. On flat ground all six terms are
    // (0, 1, 0), the sum is (0, 6, 0) and the normal (0, 1, 0).
    const glm::vec3 sum = -Unit(glm::cross(d, r)) + Unit(glm::cross(r, dl)) + Unit(glm::cross(d, dl)) -
                          Unit(glm::cross(u, l)) + Unit(glm::cross(l, ur)) + Unit(glm::cross(u, ur));
    return Unit(sum);
}

// Compares the surface object's own position, in x and z only, so this finds a tile by its origin
// and not by a point somewhere on it.
Surface* SurfaceManager::SurfaceAtPosition(glm::vec3 pos) const
{
    if (!m_surfaces)
    {
        return nullptr;
    }
    for (const Platform::Ref<Surface>& handle : *m_surfaces)
    {
        Surface* surface = handle.Get();
        if (surface == nullptr)
        {
            continue;
        }
        const glm::vec3 at = surface->Owner().GetTransform().Position();
        if (NearlyEqual(at.x, pos.x) && NearlyEqual(at.z, pos.z))
        {
            return surface;
        }
    }
    return nullptr;
}

Surface* SurfaceManager::SurfaceFromTerrain(const Platform::Terrain* terrain) const
{
    if (!m_surfaces || terrain == nullptr)
    {
        return nullptr;
    }
    for (const Platform::Ref<Surface>& handle : *m_surfaces)
    {
        if (handle && handle->GetTerrain() == terrain)
        {
            return handle.Get();
        }
    }
    return nullptr;
}

// The list stays present but empty, so HasSurfaces still answers true and the window methods have
// to test empty() as well. The ids are cleared with it to stay parallel.
void SurfaceManager::Clean()
{
    if (m_surfaces)
    {
        for (const Platform::Ref<Surface>& surface : *m_surfaces)
        {
            if (surface)
            {
                Platform::Destroy(&surface->Owner());
            }
        }
        m_surfaces->clear();
    }
    m_surfaceIDs.clear();
    m_indentedSurfaces.clear();
}

void SurfaceManager::TryRemoveBlockingTrees(glm::vec3 truckPosition)
{
    // One terrain at a time: a second run would save the emptied list over the real trees.
    if (m_modifiedTreesTerrain)
    {
        return;
    }
    for (Platform::Terrain* terrain : GroupTerrains())
    {
        if (!terrain->Data())
        {
            continue;
        }
        const Platform::Bounds local = terrain->Data()->GetBounds();
        // The data's bounds are relative to the tile, so its position is added before testing a
        // world point.
        const Platform::Bounds box{local.center + terrain->Position(), local.extents};
        if (box.Contains(truckPosition))
        {
            m_modifiedTreesTerrain = terrain;
            m_savedTreeInstance = terrain->Data()->TreeInstances();
            terrain->Data()->SetTreeInstances(m_emptyTreeInstance);
            return;
        }
    }
}

void SurfaceManager::TryShowBlockingTrees()
{
    if (Platform::Terrain* terrain = m_modifiedTreesTerrain.Get(); terrain != nullptr && terrain->Data())
    {
        terrain->Data()->SetTreeInstances(m_savedTreeInstance);
    }
    // Cleared even when the terrain is gone, so that TryRemoveBlockingTrees can work again.
    m_modifiedTreesTerrain = {};
    m_savedTreeInstance.clear();
}

// Hiding changes the terrain data itself, so trees still hidden are put back before the manager
// goes.
void SurfaceManager::OnDestroyed()
{
    TryShowBlockingTrees();
}
