#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace Platform
{

// A collider made from a mesh built at run time: a triangle mesh, or with `convex` set the hull
// of its vertices (a moving body needs that). Setting or clearing the mesh rebuilds the shape at
// once and frees the old one. Without a mesh it touches nothing.
class MeshCollider final : public Collider
{
public:
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

    // Vertices in metres (object frame, before scale); triangles as index triples into them.
    // A mesh with an index outside the vertices is refused and leaves the collider without one.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);
    void ClearMesh();
    bool HasMesh() const { return !m_vertices.empty(); }
    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    const std::vector<int32_t>& Indices() const { return m_indices; }

protected:
    ShapeDesc BuildShape() const override;

private:
    bool m_convex = false;
    std::vector<glm::vec3> m_vertices;
    std::vector<int32_t> m_indices;
};

}
