#include "platform/physics/MeshCollider.h"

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
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::ClearMesh()
{
    m_vertices.clear();
    m_indices.clear();
    ShapeChanged();
}

ShapeDesc MeshCollider::BuildShape() const
{
    if (m_convex)
    {
        return ConvexMeshShapeDesc{m_vertices};
    }
    return TriangleMeshShapeDesc{m_vertices, m_indices};
}

}
