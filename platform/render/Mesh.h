#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Bounds.h"

namespace Platform {

// Triangle geometry built at run time: vertex positions, a triangle index list (three indices per
// triangle, clockwise seen from the side it faces; kept as given), per-vertex normals and up to
// UV_CHANNEL_COUNT texture-coordinate sets. Local space of the object that draws it.
//
// Every Set* copies the array, so callers may reuse theirs. Per-vertex arrays must be empty or have one
// entry per vertex, and triangle indices must name existing vertices; a Set* that breaks this is
// refused (returns false) and the mesh keeps what it had. Setting fewer vertices than the triangles use
// drops the triangles. Bounds follow every change of vertices or triangles.
//
// Held by std::shared_ptr: a mesh filter and a mesh collider may share one mesh. `Version()` grows at
// every change, so a holder can tell that a mesh it copied from has changed. Main thread only.
class Mesh {
public:
    static constexpr std::size_t UV_CHANNEL_COUNT = 4;

    explicit Mesh(std::string name = "Mesh");

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void SetVertices(const std::vector<glm::vec3>& vertices);
    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    std::size_t VertexCount() const { return m_vertices.size(); }

    bool SetTriangles(const std::vector<uint32_t>& indices);
    const std::vector<uint32_t>& Triangles() const { return m_triangles; }
    std::size_t TriangleCount() const { return m_triangles.size() / 3; }

    bool SetNormals(const std::vector<glm::vec3>& normals);
    const std::vector<glm::vec3>& Normals() const { return m_normals; }

    // Channel 0 is the first coordinate set, 1 the second; a channel outside the range is refused.
    bool SetUV(std::size_t channel, const std::vector<glm::vec2>& uvs);
    // Empty for a channel outside the range.
    const std::vector<glm::vec2>& UV(std::size_t channel) const;

    // Area-weighted mean of the normals of the triangles that use each vertex, made unit length; a
    // vertex no triangle uses, or used only by degenerate triangles, gets the zero vector.
    void RecalculateNormals();
    // The smallest box holding every vertex; zero-sized at the origin without vertices.
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }
    void SetBounds(const Bounds& bounds);

    // Drops every array.
    void Clear();

    uint64_t Version() const { return m_version; }

private:
    bool FitsVertices(std::size_t count) const { return count == 0 || count == m_vertices.size(); }
    void Changed() { ++m_version; }

    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<uint32_t> m_triangles;
    std::vector<glm::vec3> m_normals;
    std::array<std::vector<glm::vec2>, UV_CHANNEL_COUNT> m_uvs;
    Bounds m_bounds;
    uint64_t m_version = 0;
};

}
