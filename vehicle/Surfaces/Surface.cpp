/*
 * Builds one ground tile from a terrain in nine steps and answers height, UV and ground-texture
 * queries about it. `Init` supplies the buffers and grid sizes, `SetTerrainSegment` or
 * `SetTerrain` the height source, and `SetNeighbours` the size, bounds and adjoining tiles;
 * `IncrementalCreation` relies on all three. Steps 0 to 3 make the visible mesh, 4 to 6 the
 * collider, 7 and 8 the normals, where adjoining tiles refresh each other's borders. Height
 * queries read `m_verticesArray`, so it is kept until `UnloadTerrain`.
 */
#include "vehicle/Surfaces/Surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/terrain/Terrain.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/TerrainSegment.h"

namespace
{

constexpr glm::vec2 SECOND_UV{0.0f, 0.6f};

// Writes two triangles, six indices, per cell of a row-major grid with `cells.x + 1` nodes in a
// row. For 2 by 1 cells the stride is 3 and the first cell gives 0, 3, 1 and 3, 4, 1. Both
// triangles wind the same way; swapping two indices would turn a face over.
void FillTriangles(std::vector<uint32_t>& triangles, glm::ivec2 cells)
{
    const auto stride = static_cast<uint32_t>(cells.x + 1);
    triangles.resize(static_cast<std::size_t>(cells.x) * static_cast<std::size_t>(cells.y) * 6);
    std::size_t at = 0;
    for (uint32_t row = 0; row < static_cast<uint32_t>(cells.y); ++row)
    {
        for (uint32_t column = 0; column < static_cast<uint32_t>(cells.x); ++column)
        {
            const uint32_t b = row * stride + column;
            triangles[at++] = b;
            triangles[at++] = b + stride;
            triangles[at++] = b + 1;
            triangles[at++] = b + stride;
            triangles[at++] = b + stride + 1;
            triangles[at++] = b + 1;
        }
    }
}

}

// Stores the addresses of the four arrays, so they must outlive the builds that refill them.
// `m_mesh` is made here and used without a check in steps 1 and 2, so this must come before
// `IncrementalCreation`.
void Surface::Init(std::vector<glm::vec3>& colliderVerticesArray, std::vector<uint32_t>& meshTrianglesArray,
                   std::vector<uint32_t>& colliderTrianglesArray, std::vector<glm::vec2>& uvArray,
                   glm::ivec2 meshDimensions, glm::ivec2 colliderDimensions)
{
    m_sharedColliderVerticesArray = &colliderVerticesArray;
    m_sharedMeshTrianglesArray = &meshTrianglesArray;
    m_sharedColliderTrianglesArray = &colliderTrianglesArray;
    m_sharedUVArray = &uvArray;
    m_meshDimensions = meshDimensions;
    m_colliderMeshDimensions = colliderDimensions;
    m_mesh = std::make_shared<Platform::Mesh>("Surface");
}

TerrainSegment* Surface::GetTerrainSegment() const
{
    return m_terrainSegment.Get();
}

Platform::Terrain* Surface::GetTerrain() const
{
    return m_terrain.Get();
}

void Surface::SetTerrain(Platform::Terrain* terrain)
{
    m_terrain = terrain;
}

void Surface::SetTerrainSegment(TerrainSegment* segment)
{
    m_terrainSegment = segment;
    m_terrain = segment != nullptr ? segment->Terrain() : nullptr;
    m_sequenceID = segment != nullptr ? segment->SequenceID() : -1;
}

SurfaceManager* Surface::ParentSurfaceManager()
{
    if (!m_surfaceManager)
    {
        m_surfaceManager = Owner().GetComponentInParent<SurfaceManager>(true);
    }
    return m_surfaceManager.Get();
}

// Caches the size, position and bounds that grid building, node positions and UV mapping use, so
// it must run before step 0 and again after the tile moves or changes terrain. Neighbours are
// found by asking the manager one tile size away from the corner: a 50 by 50 tile at (100, 0, 200)
// probes z 250 and 150, then x 50 and 150. A probe that finds no tile leaves that slot null.
void Surface::SetNeighbours()
{
    const Platform::Terrain* terrain = m_terrain.Get();
    const glm::vec3 size = terrain != nullptr && terrain->Data() ? terrain->Data()->Size() : glm::vec3(0.0f);
    m_meshSize = {size.x, size.z};
    const glm::vec3 pos = Owner().GetTransform().Position();
    m_position = pos;
    constexpr float LARGEST = std::numeric_limits<float>::max();
    m_boundsMin = {pos.x, -LARGEST, pos.z};
    m_boundsMax = {pos.x + size.x, LARGEST, pos.z + size.z};
    SurfaceManager* manager = ParentSurfaceManager();
    auto at = [manager](glm::vec3 point) { return manager != nullptr ? manager->SurfaceAtPosition(point) : nullptr; };
    m_neighbouringSurfaces[static_cast<std::size_t>(NeighbourDirections::TOP)] =
        at(pos + glm::vec3(0.0f, 0.0f, size.z));
    m_neighbouringSurfaces[static_cast<std::size_t>(NeighbourDirections::BOTTOM)] =
        at(pos - glm::vec3(0.0f, 0.0f, size.z));
    m_neighbouringSurfaces[static_cast<std::size_t>(NeighbourDirections::LEFT)] =
        at(pos - glm::vec3(size.x, 0.0f, 0.0f));
    m_neighbouringSurfaces[static_cast<std::size_t>(NeighbourDirections::RIGHT)] =
        at(pos + glm::vec3(size.x, 0.0f, 0.0f));
}

Surface* Surface::GetNeighbour(NeighbourDirections neighbourID) const
{
    return m_neighbouringSurfaces[static_cast<std::size_t>(neighbourID)].Get();
}

// Node x and z are offsets from the tile's corner, while the height is sampled at the world
// position. Each side has one node more than cells: 50 metres in 10 cells puts nodes 5 metres
// apart, 121 in a 10 by 10 grid. Without a terrain the heights are 0.
void Surface::BuildGrid(std::vector<glm::vec3>& nodes, glm::ivec2 dimensions) const
{
    const Platform::Terrain* terrain = m_terrain.Get();
    const glm::vec3 pos = Owner().GetTransform().Position();
    const glm::vec2 cell = m_meshSize / glm::vec2(dimensions);
    nodes.resize(static_cast<std::size_t>(dimensions.x + 1) * static_cast<std::size_t>(dimensions.y + 1));
    std::size_t at = 0;
    for (int32_t row = 0; row <= dimensions.y; ++row)
    {
        for (int32_t column = 0; column <= dimensions.x; ++column)
        {
            const glm::vec3 offset{cell.x * static_cast<float>(column), 0.0f, cell.y * static_cast<float>(row)};
            const float height = terrain != nullptr ? terrain->SampleHeight(pos + offset) : 0.0f;
            nodes[at++] = {offset.x, height, offset.z};
        }
    }
}

Platform::MeshCollider* Surface::ColliderOfHolder() const
{
    Platform::MeshFilter* holder = m_colliderMeshFilter.Get();
    return holder != nullptr ? holder->Owner().GetComponent<Platform::MeshCollider>() : nullptr;
}

// Runs one step, so a caller can spread the build over several frames. Steps must go from 0 to 8
// in order, since later ones use what earlier ones left in the arrays. A step outside that range
// returns before the counter changes; otherwise the counter becomes the next step's number, 9 when
// finished.
void Surface::IncrementalCreation(int32_t step)
{
    const auto nodes =
        static_cast<std::size_t>(m_meshDimensions.x + 1) * static_cast<std::size_t>(m_meshDimensions.y + 1);
    switch (step)
    {
    case 0:
        m_verticesArray.clear();
        BuildGrid(m_verticesArray, m_meshDimensions);
        break;
    case 1:
        m_mesh->SetVertices(m_verticesArray);
        FillTriangles(*m_sharedMeshTrianglesArray, m_meshDimensions);
        m_mesh->SetTriangles(*m_sharedMeshTrianglesArray);
        break;
    case 2:
    {
        // The first UV set runs from 0 to 1 across the tile, so 4 cells give 0, 0.25, 0.5, 0.75
        // and 1; the second holds the same pair at every vertex.
        m_uv2.assign(nodes, SECOND_UV);
        std::vector<glm::vec2>& uv = *m_sharedUVArray;
        uv.resize(nodes);
        std::size_t at = 0;
        for (int32_t row = 0; row <= m_meshDimensions.y; ++row)
        {
            for (int32_t column = 0; column <= m_meshDimensions.x; ++column)
            {
                uv[at++] = {static_cast<float>(column) / static_cast<float>(m_meshDimensions.x),
                            static_cast<float>(row) / static_cast<float>(m_meshDimensions.y)};
            }
        }
        m_mesh->SetUV(0, uv);
        m_mesh->SetUV(1, m_uv2);
        break;
    }
    case 3:
        if (Platform::MeshFilter* filter = m_meshFilter.Get())
        {
            filter->SetSharedMesh(m_mesh);
        }
        if (Platform::MeshRenderer* renderer = m_meshRenderer.Get())
        {
            renderer->SetSharedMaterial(m_terrainMaterial);
        }
        break;
    case 4:
        // Step 5 reads the array filled here, so another surface given the same array must not run
        // its own step 4 in between.
        BuildGrid(*m_sharedColliderVerticesArray, m_colliderMeshDimensions);
        break;
    case 5:
        // A new mesh each build; the collider lets go of the old one (and its shape) at stage 6 or
        // at unloading, so rebuilding keeps memory flat.
        m_colliderMesh = std::make_shared<Platform::Mesh>("SurfaceCollider");
        m_colliderMesh->SetVertices(*m_sharedColliderVerticesArray);
        FillTriangles(*m_sharedColliderTrianglesArray, m_colliderMeshDimensions);
        m_colliderMesh->SetTriangles(*m_sharedColliderTrianglesArray);
        break;
    case 6:
        if (Platform::MeshFilter* holder = m_colliderMeshFilter.Get())
        {
            holder->SetSharedMesh(m_colliderMesh);
        }
        if (Platform::MeshCollider* collider = ColliderOfHolder())
        {
            collider->SetSharedMesh(m_colliderMesh);
        }
        break;
    case 7:
        m_normalsArray.assign(nodes, glm::vec3(0.0f));
        CalculateAllNormals();
        break;
    case 8:
        AssignNormals();
        break;
    default:
        return;
    }
    m_incrementalStepsCompleted = step + 1;
}

// Decides for each side who computes the border normals. With no neighbour, the tile does its own
// border. A built neighbour is also told to recompute its facing edge. If the neighbour is not
// built yet, the border is skipped and stays at the zeros from step 7 until that neighbour's own
// step 7 calls `UpdateEdgeNormals` here.
void Surface::CalculateAllNormals()
{
    const SurfaceManager* manager = ParentSurfaceManager();
    if (manager == nullptr)
    {
        return;
    }
    int32_t rowFirst = 0;
    int32_t rowLast = m_meshDimensions.y;
    int32_t columnFirst = 0;
    int32_t columnLast = m_meshDimensions.x;
    struct Side
    {
        NeighbourDirections side;
        NeighbourDirections theirEdge;
        int32_t* bound;
        int32_t skipped;
    };
    // Each entry pairs a side with the neighbour's facing edge and the loop limit to tighten. With
    // 10 columns, an unbuilt left neighbour makes x start at 1, and an unbuilt right one makes it
    // end at 9.
    const Side sides[] = {
        {NeighbourDirections::BOTTOM, NeighbourDirections::TOP, &rowFirst, 1},
        {NeighbourDirections::TOP, NeighbourDirections::BOTTOM, &rowLast, m_meshDimensions.y - 1},
        {NeighbourDirections::LEFT, NeighbourDirections::RIGHT, &columnFirst, 1},
        {NeighbourDirections::RIGHT, NeighbourDirections::LEFT, &columnLast, m_meshDimensions.x - 1},
    };
    for (const Side& side : sides)
    {
        Surface* neighbour = GetNeighbour(side.side);
        if (neighbour == nullptr)
        {
            continue;
        }
        if (neighbour->HasBuiltMesh())
        {
            neighbour->UpdateEdgeNormals(side.theirEdge);
        }
        else
        {
            *side.bound = side.skipped;
        }
    }
    const int32_t stride = m_meshDimensions.x + 1;
    for (int32_t y = rowFirst; y <= rowLast; ++y)
    {
        for (int32_t x = columnFirst; x <= columnLast; ++x)
        {
            m_normalsArray[static_cast<std::size_t>(y * stride + x)] = manager->CalculateNormal(*this, {x, y});
        }
    }
}

// Recomputes one border line, corners included, then hands the whole normal array to the mesh. On
// a 10 by 10 grid TOP covers indices 110 to 120, and RIGHT covers 10, 21 and so on to 120. An
// empty array means step 7 has not run since the last unload, so there is nothing to refresh.
void Surface::UpdateEdgeNormals(NeighbourDirections edge)
{
    const SurfaceManager* manager = ParentSurfaceManager();
    if (m_normalsArray.empty() || manager == nullptr)
    {
        return;
    }
    const int32_t stride = m_meshDimensions.x + 1;
    const bool row = edge == NeighbourDirections::TOP || edge == NeighbourDirections::BOTTOM;
    const int32_t line = edge == NeighbourDirections::TOP     ? m_meshDimensions.y
                         : edge == NeighbourDirections::RIGHT ? m_meshDimensions.x
                                                              : 0;
    const int32_t count = row ? m_meshDimensions.x : m_meshDimensions.y;
    for (int32_t i = 0; i <= count; ++i)
    {
        const glm::ivec2 node = row ? glm::ivec2(i, line) : glm::ivec2(line, i);
        m_normalsArray[static_cast<std::size_t>(node.y * stride + node.x)] = manager->CalculateNormal(*this, node);
    }
    AssignNormals();
}

void Surface::AssignNormals()
{
    if (m_mesh)
    {
        m_mesh->SetNormals(m_normalsArray);
    }
}

// Returns the tile to its state before step 0. `m_mesh` is emptied but kept, because the next
// build writes into the same object; the collider mesh is dropped, as step 5 makes a new one.
void Surface::UnloadTerrain()
{
    m_verticesArray.clear();
    m_normalsArray.clear();
    m_uv2.clear();
    if (Platform::MeshFilter* holder = m_colliderMeshFilter.Get())
    {
        holder->SetSharedMesh(nullptr);
    }
    if (Platform::MeshCollider* collider = ColliderOfHolder())
    {
        collider->SetSharedMesh(nullptr);
    }
    m_colliderMesh.reset();
    if (m_mesh)
    {
        m_mesh->Clear();
    }
    if (Platform::MeshFilter* filter = m_meshFilter.Get())
    {
        filter->SetSharedMesh(nullptr);
    }
    m_incrementalStepsCompleted = 0;
}

// Gives (0, 0) at the minimum corner and (1, 1) at the opposite one, without clamping points
// outside. It needs the bounds from `SetNeighbours`: a zero size makes the result infinite or NaN.
glm::vec2 Surface::WorldPosToUVCoords(glm::vec3 point) const
{
    const glm::vec2 size{m_boundsMax.x - m_boundsMin.x, m_boundsMax.z - m_boundsMin.z};
    return {(point.x - m_boundsMin.x) / size.x, (point.z - m_boundsMin.z) / size.y};
}

float Surface::GetHeightOfSurfaceAtPosition(glm::vec3 worldSpacePos) const
{
    if (m_verticesArray.empty())
    {
        return 0.0f;
    }
    const glm::vec2 uv = WorldPosToUVCoords(worldSpacePos);
    // Picks the nearest node and does not interpolate: 0.26 over 10 cells is 2.6 and gives node 3,
    // 0.24 gives node 2. A point off the tile gets a border node. The clamp must precede the cast,
    // because casting a float outside the range of `int32_t` is undefined.
    auto node = [](float coordinate, int32_t cells) {
        const float scaled = coordinate * static_cast<float>(cells);
        if (!std::isfinite(scaled))
        {
            return 0;
        }
        const float whole = std::trunc(scaled);
        const float clamped =
            std::clamp(whole + (scaled - whole >= 0.5f ? 1.0f : 0.0f), 0.0f, static_cast<float>(cells));
        return static_cast<int32_t>(clamped);
    };
    const int32_t i = node(uv.x, m_meshDimensions.x);
    const int32_t k = node(uv.y, m_meshDimensions.y);
    const std::size_t index = static_cast<std::size_t>(k * (m_meshDimensions.x + 1) + i);
    return Owner().GetTransform().Position().y + m_verticesArray[index].y;
}

// Does no range check: the vertices must exist and both indices must lie between 0 and the cell
// count, inclusive. The result uses the position cached by `SetNeighbours`, not the live
// transform.
glm::vec3 Surface::NodePosition(int32_t x, int32_t y) const
{
    const std::size_t index = static_cast<std::size_t>(y * (m_meshDimensions.x + 1) + x);
    return m_verticesArray[index] + m_position;
}

// The zero vector marks a node off the grid or a tile without vertices, so callers cannot tell it
// from a real node at the world origin.
glm::vec3 Surface::NodePositionSafe(int32_t x, int32_t y) const
{
    if (m_verticesArray.empty() || x < 0 || y < 0 || x > m_meshDimensions.x || y > m_meshDimensions.y)
    {
        return glm::vec3(0.0f);
    }
    return NodePosition(x, y);
}

// Changes the renderer only; step 3 of a later build assigns `m_terrainMaterial` again.
void Surface::SetMaterial(std::shared_ptr<Platform::Material> material)
{
    if (Platform::MeshRenderer* renderer = m_meshRenderer.Get())
    {
        renderer->SetSharedMaterial(std::move(material));
    }
}

std::shared_ptr<Platform::Material> Surface::GetMaterial() const
{
    const Platform::MeshRenderer* renderer = m_meshRenderer.Get();
    return renderer != nullptr ? renderer->GetSharedMaterial() : nullptr;
}

// Edges are inclusive, so a point on the line between two adjoining tiles is within both.
bool Surface::PointIsWithin(glm::vec3 point) const
{
    return point.x >= m_boundsMin.x && point.x <= m_boundsMax.x && point.z >= m_boundsMin.z && point.z <= m_boundsMax.z;
}

glm::vec2 Surface::UVFromWorldSpace(glm::vec3 point) const
{
    const glm::vec3 pos = Owner().GetTransform().Position();
    return {(point.x - pos.x) / m_meshSize.x + 0.5f, (point.z - pos.z) / m_meshSize.y + 0.5f};
}

glm::vec3 Surface::WorldSpaceFromUV(glm::vec2 uv) const
{
    const glm::vec3 pos = Owner().GetTransform().Position();
    return {pos.x + (uv.x - 0.5f) * m_meshSize.x, 0.0f, pos.z + (uv.y - 0.5f) * m_meshSize.y};
}

// Truncates to a node where `GetHeightOfSurfaceAtPosition` rounds: 0.26 over 10 cells is node 2
// here. The height is relative to the tile, without the transform's y.
float Surface::SurfaceDepth(glm::vec2 uv) const
{
    if (m_verticesArray.empty())
    {
        return 0.0f;
    }
    const int32_t x =
        std::clamp(static_cast<int32_t>(uv.x * static_cast<float>(m_meshDimensions.x)), 0, m_meshDimensions.x);
    const int32_t y =
        std::clamp(static_cast<int32_t>(uv.y * static_cast<float>(m_meshDimensions.y)), 0, m_meshDimensions.y);
    return m_verticesArray[static_cast<std::size_t>(y * (m_meshDimensions.x + 1) + x)].y;
}

bool Surface::SampleGroundSurface(const Platform::GroundSurfaceQuery& query,
                                  Platform::GroundSurfaceSample& sample) const
{
    const Platform::Terrain* terrain = m_terrain.Get();
    if (terrain == nullptr || !terrain->Data() || terrain->Data()->AlphamapLayers() <= 0)
    {
        return false;
    }
    const glm::vec2 uv = terrain->WorldToNormalised(query.point);
    const glm::ivec2 cell = terrain->Data()->AlphamapCell(uv.x, uv.y);
    const std::span<const float> weights = terrain->Data()->AlphamapCellWeights(cell.x, cell.y);
    // Layers beyond the sample's fixed capacity are dropped, which keeps the copy inside its
    // array. A cell with no weights yields false.
    const auto count = std::min<std::size_t>(weights.size(), Platform::GroundSurfaceSample::MAX_TEXTURE_LAYERS);
    std::copy_n(weights.begin(), count, sample.textureWeights.begin());
    sample.textureLayerCount = static_cast<int32_t>(count);
    return count > 0;
}
