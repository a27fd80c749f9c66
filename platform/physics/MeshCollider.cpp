/*
 * Feeds the physics either a triangle mesh or a convex hull, from its own arrays or from a mesh
 * shared with its holder. Taking one source drops the other, so BuildShape can tell by m_shared
 * alone which to read. A shared mesh is followed by its version: the step and late-frame hooks
 * compare it with the one last seen and report a change through ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"

#include <limits>

namespace Platform
{

void MeshCollider::SetConvex(bool convex)
{
    if (convex == m_convex)
    {
        return;
    }
    m_convex = convex;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices)
{
    m_shared.reset();
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::ClearMesh()
{
    m_shared.reset();
    m_vertices.clear();
    m_indices.clear();
    ShapeChanged();
}

bool MeshCollider::HasMesh() const
{
    return m_shared != nullptr ? !m_shared->Vertices().empty() : !m_vertices.empty();
}

void MeshCollider::Share(std::unique_ptr<SharedSource> source)
{
    const bool same = m_shared != nullptr && m_shared->SharesMeshWith(*source);
    // Versions compare only within one mesh: two different meshes both at version 3 still need a
    // rebuild.
    const bool changed = !same || m_sharedVersion != source->Version();
    m_vertices.clear();
    m_indices.clear();
    m_shared = std::move(source);
    m_sharedVersion = m_shared->Version();
    if (changed)
    {
        ShapeChanged();
    }
}

void MeshCollider::RefreshSharedMesh()
{
    if (m_shared != nullptr && m_shared->Version() != m_sharedVersion)
    {
        // Noted before the rebuild, so the next hook finds equal versions and does not build the
        // same mesh again.
        m_sharedVersion = m_shared->Version();
        ShapeChanged();
    }
}

void MeshCollider::OnFixedStep()
{
    RefreshSharedMesh();
}

void MeshCollider::OnLateFrame()
{
    RefreshSharedMesh();
}

ShapeDesc MeshCollider::BuildShape() const
{
    if (m_shared == nullptr)
    {
        if (m_convex)
        {
            return ConvexMeshShapeDesc{m_vertices};
        }
        return TriangleMeshShapeDesc{m_vertices, m_indices};
    }
    const std::vector<glm::vec3>& vertices = m_shared->Vertices();
    if (m_convex)
    {
        return ConvexMeshShapeDesc{vertices};
    }
    // The simulation copies the triangles into its own arrays with the object's scale baked in, so
    // this desc is the only other copy, and it lives only while the shape is built.
    const std::vector<uint32_t>& triangles = m_shared->Triangles();
    TriangleMeshShapeDesc desc;
    desc.vertices = vertices;
    desc.indices.reserve(triangles.size());
    for (const uint32_t index : triangles)
    {
        // The desc holds signed indices; above 2147483647 the cast would not keep the value, so
        // the whole mesh gives way to an empty one.
        if (index > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        {
            return TriangleMeshShapeDesc{};
        }
        desc.indices.push_back(static_cast<int32_t>(index));
    }
    return desc;
}

}
