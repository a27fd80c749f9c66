/*
 * Keeps a triangle mesh consistent while its arrays are replaced one at a time. Vertices come
 * first: the triangle, normal and UV setters check against the current vertex count and change
 * nothing when they refuse. Replacing the vertices later drops whichever dependent arrays no
 * longer fit. Accepted array changes end in Changed, which raises the version.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

namespace Platform {

Mesh::Mesh(std::string name) : m_name(std::move(name))
{
}

void Mesh::SetVertices(const std::vector<glm::vec3>& vertices)
{
    m_vertices = vertices;
    // The index values decide, not the old vertex count: triangle 0, 1, 2 survives a cut from four
    // vertices to three, but a cut to two clears the whole list.
    const bool trianglesFit =
        std::all_of(m_triangles.begin(), m_triangles.end(), [&](uint32_t index) { return index < m_vertices.size(); });
    if (!trianglesFit) {
        m_triangles.clear();
    }
    // Per-vertex arrays of the old count would no longer line up with the new vertices.
    if (!FitsVertices(m_normals.size())) {
        m_normals.clear();
    }
    for (std::vector<glm::vec2>& uvs : m_uvs) {
        if (!FitsVertices(uvs.size())) {
            uvs.clear();
        }
    }
    RecalculateBounds();
    Changed();
}

bool Mesh::SetTriangles(const std::vector<uint32_t>& indices)
{
    // An empty list passes both tests, so it removes the triangles and returns true.
    if (indices.size() % 3 != 0 ||
        !std::all_of(indices.begin(), indices.end(), [&](uint32_t index) { return index < m_vertices.size(); })) {
        return false;
    }
    m_triangles = indices;
    RecalculateBounds();
    Changed();
    return true;
}

bool Mesh::SetNormals(const std::vector<glm::vec3>& normals)
{
    if (!FitsVertices(normals.size())) {
        return false;
    }
    m_normals = normals;
    Changed();
    return true;
}

bool Mesh::SetUV(std::size_t channel, const std::vector<glm::vec2>& uvs)
{
    if (channel >= UV_CHANNEL_COUNT || !FitsVertices(uvs.size())) {
        return false;
    }
    m_uvs[channel] = uvs;
    Changed();
    return true;
}

const std::vector<glm::vec2>& Mesh::UV(std::size_t channel) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<glm::vec2> none;
    return channel < UV_CHANNEL_COUNT ? m_uvs[channel] : none;
}

void Mesh::RecalculateNormals()
{
    std::vector<glm::vec3> sums(m_vertices.size(), glm::vec3(0.0f));
    // Testing i + 2 < size, rather than subtracting from the size, avoids unsigned wrap-around on
    // an empty list.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const uint32_t a = m_triangles[i];
        const uint32_t b = m_triangles[i + 1];
        const uint32_t c = m_triangles[i + 2];
        // The unnormalised cross product is twice the triangle's area along its normal, which weights
        // large faces more than slivers. The order makes a clockwise triangle, seen from the side it
        // faces, point towards the viewer in the engine's left-handed axes.
        const glm::vec3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (glm::vec3& n : sums) {
        const float length = glm::length(n);
        // Opposing faces can cancel to zero length, and dividing by that would give NaN.
        n = length > 0.0f ? n / length : glm::vec3(0.0f);
    }
    m_normals = std::move(sums);
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Seeding from a real vertex matters: starting at zero would stretch the box to the origin.
    glm::vec3 min = m_vertices.front();
    glm::vec3 max = m_vertices.front();
    for (const glm::vec3& v : m_vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    m_bounds = Bounds::FromMinMax(min, max);
}

// A box set here lasts until SetVertices, an accepted SetTriangles, RecalculateBounds or Clear
// replaces it.
void Mesh::SetBounds(const Bounds& bounds)
{
    m_bounds = bounds;
    Changed();
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_triangles.clear();
    m_normals.clear();
    for (std::vector<glm::vec2>& uvs : m_uvs) {
        uvs.clear();
    }
    m_bounds = Bounds{};
    Changed();
}

}
