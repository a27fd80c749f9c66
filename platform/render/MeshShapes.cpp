/*
 * Generates boxes, cylinders and wedges, and joins finished meshes into one. Each solid feeds its
 * faces to a Builder, which gathers vertices, normals, UVs and indices in step and turns every
 * triangle to match the direction its face should show. Finish then hands the arrays to a new
 * Mesh. Merge skips the Builder: its parts already have their winding, so it only joins their
 * arrays and shifts the indices.
 */
#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Platform::MeshShapes {

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

// Faces are given with the normal they must show; the builder picks the triangle order from it, so no
// caller has to get the winding right by hand.
class Builder {
public:
    // A flat convex polygon in either order around its rim.
    void AddPolygon(const std::vector<glm::vec3>& points, const glm::vec3& normal, const std::vector<glm::vec2>& uvs)
    {
        // Taken before the pushes, so it is the index of this polygon's first vertex. Vertices are
        // never shared with earlier polygons, which lets each face keep its own normal.
        const uint32_t first = static_cast<uint32_t>(m_vertices.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            m_vertices.push_back(points[i]);
            m_normals.push_back(normal);
            m_uvs.push_back(i < uvs.size() ? uvs[i] : glm::vec2(0.0f));
        }
        // A fan from the first point: four points give triangles 0, 1, 2 and 0, 2, 3. It covers
        // the face only if the polygon is convex and its points follow the rim. Fewer than three
        // points add no triangle.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            AddTriangle(first, first + i, first + i + 1, normal);
        }
    }

    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& normal)
    {
        AddPolygon({a, b, c, d}, normal, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    }

    // Returns the new vertex's index, for callers that share vertices between triangles, as the
    // cylinder's round side does.
    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
    {
        m_vertices.push_back(position);
        m_normals.push_back(normal);
        m_uvs.push_back(uv);
        return static_cast<uint32_t>(m_vertices.size() - 1);
    }

    // Clockwise seen from the side `facing` points to: the mesh's cross-product order then agrees with it.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing)
    {
        const glm::vec3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // A negative dot product means the given order faces away from `facing`; swapping two
        // corners reverses it. The three vertices must already be added, since their positions are
        // read here. A triangle with no area gives 0 and keeps its order.
        if (glm::dot(face, facing) < 0.0f) {
            std::swap(b, c);
        }
        m_triangles.insert(m_triangles.end(), {a, b, c});
    }

    std::shared_ptr<Mesh> Finish(const char* name) const
    {
        auto mesh = std::make_shared<Mesh>(name);
        // The vertices must go in first, because the mesh checks the other arrays against their
        // count and would refuse them while it is empty.
        mesh->SetVertices(m_vertices);
        mesh->SetTriangles(m_triangles);
        mesh->SetNormals(m_normals);
        mesh->SetUV(0, m_uvs);
        return mesh;
    }

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uvs;
    std::vector<uint32_t> m_triangles;
};

// A point given by its distance along the axis and its two coordinates across it.
glm::vec3 OnAxis(Axis axis, float along, float u, float v)
{
    // The two cross coordinates fill the remaining axes in x, y, z order, so for Y they become x
    // and z. A value outside the enumerators is laid out like X.
    switch (axis) {
    case Axis::X:
        return {along, u, v};
    case Axis::Y:
        return {u, along, v};
    case Axis::Z:
        return {u, v, along};
    }
    return {along, u, v};
}

}

std::shared_ptr<Mesh> Box(const glm::vec3& size, const glm::vec3& centre)
{
    const glm::vec3 h = glm::abs(size) * 0.5f;
    Builder builder;
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes, taken cyclically: axis 0 gives 1 and 2, axis 1 gives 2 and 0. Two
        // sides on each of three axes make six quads, 24 vertices in all.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            glm::vec3 corners[4];
            // Read together, these signs walk round the rim: (-,-), (+,-), (+,+), (-,+).
            // AddPolygon's fan needs that order; a zigzag would make its triangles overlap.
            const float us[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
            const float vs[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
            for (int k = 0; k < 4; ++k) {
                corners[k][axis] = side * h[axis];
                corners[k][u] = us[k] * h[u];
                corners[k][v] = vs[k] * h[v];
                corners[k] += centre;
            }
            builder.AddQuad(corners[0], corners[1], corners[2], corners[3], normal);
        }
    }
    return builder.Finish("Box");
}

std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments, Axis axis)
{
    // Three is the fewest segments that enclose a volume, so smaller, zero or negative counts are
    // raised to it.
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float half = std::abs(width) * 0.5f;
    Builder builder;
    // The round side: one more column than segments, so the texture wraps without a seam in the UVs.
    std::vector<uint32_t> low;
    std::vector<uint32_t> high;
    // The loop includes j == segments. With 8 segments there are 9 columns; the last lies where
    // the first does but has t = 1 instead of 0, so the final strip runs from 7/8 to 1 rather than
    // back to 0.
    for (int j = 0; j <= segments; ++j) {
        const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const glm::vec3 normal = OnAxis(axis, 0.0f, c, s);
        const float t = static_cast<float>(j) / static_cast<float>(segments);
        low.push_back(builder.AddVertex(OnAxis(axis, -half, radius * c, radius * s), normal, {t, 0.0f}));
        high.push_back(builder.AddVertex(OnAxis(axis, half, radius * c, radius * s), normal, {t, 1.0f}));
    }
    for (int j = 0; j < segments; ++j) {
        // The direction halfway between two columns is the flat strip's own normal, so it settles
        // the winding of both triangles. The vertices keep their radial normals, which gives the
        // smooth shading.
        const float middle = TWO_PI * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        const glm::vec3 outward = OnAxis(axis, 0.0f, std::cos(middle), std::sin(middle));
        // The two triangles share the diagonal from high[j] to low[j + 1], so together they cover
        // the strip without overlap.
        builder.AddTriangle(low[j], high[j], low[j + 1], outward);
        builder.AddTriangle(low[j + 1], high[j], high[j + 1], outward);
    }
    // The caps add their own rim vertices, since their normals point along the axis and not
    // outwards. Unlike the side, the rim stops before j == segments, as a repeated point would add
    // a triangle with no area.
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> rim;
        std::vector<glm::vec2> uvs;
        for (int j = 0; j < segments; ++j) {
            const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(segments);
            rim.push_back(OnAxis(axis, side * half, radius * std::cos(angle), radius * std::sin(angle)));
            // Maps the unit circle into the 0 to 1 square: angle 0 lands on (1, 0.5) and a quarter
            // turn on (0.5, 1).
            uvs.emplace_back(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
        }
        builder.AddPolygon(rim, OnAxis(axis, side, 0.0f, 0.0f), uvs);
    }
    return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> Wedge(const glm::vec3& size)
{
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 lowBackLeft{-h.x, -h.y, -h.z};
    const glm::vec3 lowBackRight{h.x, -h.y, -h.z};
    const glm::vec3 lowFrontLeft{-h.x, -h.y, h.z};
    const glm::vec3 lowFrontRight{h.x, -h.y, h.z};
    const glm::vec3 topLeft{-h.x, h.y, h.z};
    const glm::vec3 topRight{h.x, h.y, h.z};
    // Up the slope is (0, 2h.y, 2h.z); the face's normal is that turned a quarter towards -z.
    const glm::vec3 slope = h.y > 0.0f || h.z > 0.0f ? glm::normalize(glm::vec3(0.0f, h.z, -h.y)) : glm::vec3(0, 1, 0);
    // For a size of (2, 2, 2) the slope normal is (0, 0.707, -0.707), at right angles to the climb
    // (0, 2, 2). When height and depth are both zero, straight up is used, because a zero vector
    // cannot be normalised.
    Builder builder;
    builder.AddQuad(lowBackLeft, lowBackRight, lowFrontRight, lowFrontLeft, {0.0f, -1.0f, 0.0f});
    builder.AddQuad(lowFrontLeft, lowFrontRight, topRight, topLeft, {0.0f, 0.0f, 1.0f});
    builder.AddQuad(lowBackLeft, lowBackRight, topRight, topLeft, slope);
    builder.AddPolygon({lowBackLeft, lowFrontLeft, topLeft}, {-1.0f, 0.0f, 0.0f}, {{0, 0}, {1, 0}, {1, 1}});
    builder.AddPolygon({lowBackRight, lowFrontRight, topRight}, {1.0f, 0.0f, 0.0f}, {{0, 0}, {1, 0}, {1, 1}});
    return builder.Finish("Wedge");
}

std::shared_ptr<Mesh> Merge(const std::vector<std::shared_ptr<const Mesh>>& parts)
{
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> triangles;
    for (const std::shared_ptr<const Mesh>& part : parts) {
        if (!part) {
            continue;
        }
        // The number of vertices already gathered, which is what this part's indices must be
        // shifted by. After a 24-vertex box, the next part's index 0 becomes 24.
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        const std::size_t count = part->VertexCount();
        vertices.insert(vertices.end(), part->Vertices().begin(), part->Vertices().end());
        const std::vector<glm::vec3>& partNormals = part->Normals();
        const std::vector<glm::vec2>& partUvs = part->UV(0);
        // Parts without normals or UVs are padded with zeros, so later parts' entries stay aligned
        // with their vertices and the merged arrays have the length that SetNormals and SetUV
        // accept.
        for (std::size_t i = 0; i < count; ++i) {
            normals.push_back(i < partNormals.size() ? partNormals[i] : glm::vec3(0.0f));
            uvs.push_back(i < partUvs.size() ? partUvs[i] : glm::vec2(0.0f));
        }
        for (const uint32_t index : part->Triangles()) {
            triangles.push_back(first + index);
        }
    }
    auto mesh = std::make_shared<Mesh>("Merged");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetNormals(normals);
    mesh->SetUV(0, uvs);
    return mesh;
}

}
