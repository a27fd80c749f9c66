#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "RenderTestFixture.h"

namespace Platform {
namespace {

using Testing::ExpectNear;

// A grid of nodes laid out and wound the way run-time terrain meshes are: row along +Z, column along
// +X, index row * columns + column, two triangles per cell.
struct Grid {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

Grid MakeGrid(uint32_t nodes, float spacing, float (*height)(float, float))
{
    Grid grid;
    for (uint32_t row = 0; row < nodes; ++row) {
        for (uint32_t column = 0; column < nodes; ++column) {
            const float x = static_cast<float>(column) * spacing;
            const float z = static_cast<float>(row) * spacing;
            grid.vertices.emplace_back(x, height(x, z), z);
        }
    }
    for (uint32_t row = 0; row + 1 < nodes; ++row) {
        for (uint32_t column = 0; column + 1 < nodes; ++column) {
            const uint32_t b = row * nodes + column;
            grid.triangles.insert(grid.triangles.end(), {b, b + nodes, b + 1, b + nodes, b + nodes + 1, b + 1});
        }
    }
    return grid;
}

TEST(Mesh, FlatGridNormalsPointUp)
{
    const Grid grid = MakeGrid(17, 1.0f, [](float, float) { return 2.0f; });
    Mesh mesh;
    mesh.SetVertices(grid.vertices);
    ASSERT_TRUE(mesh.SetTriangles(grid.triangles));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), grid.vertices.size());
    for (const glm::vec3& n : mesh.Normals()) {
        ExpectNear(n, {0.0f, 1.0f, 0.0f}, 1e-6f);
    }
}

TEST(Mesh, SlopedGridNormalsAreUnitAndLeanAwayFromTheRise)
{
    // Height rises along +X at 45 degrees: the surface normal is (-1, 1, 0) / sqrt 2.
    const Grid grid = MakeGrid(5, 2.0f, [](float x, float) { return x; });
    Mesh mesh;
    mesh.SetVertices(grid.vertices);
    ASSERT_TRUE(mesh.SetTriangles(grid.triangles));
    mesh.RecalculateNormals();
    const glm::vec3 expected = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));
    for (const glm::vec3& n : mesh.Normals()) {
        ExpectNear(n, expected, 1e-5f);
    }
}

TEST(Mesh, UnusedAndDegenerateVerticesGetZeroNormals)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}});
    // One real triangle, and one whose corners lie on a line.
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 3, 4, 5}));
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[0], {0, 1, 0}, 1e-6f);
    ExpectNear(mesh.Normals()[4], {0, 0, 0}, 0.0f);
}

TEST(Mesh, BoundsFollowVerticesAndTriangles)
{
    Mesh mesh;
    EXPECT_EQ(mesh.GetBounds(), Bounds{});
    mesh.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
    ExpectNear(mesh.GetBounds().Min(), {-1, -5, -7}, 0.0f);
    ExpectNear(mesh.GetBounds().Max(), {4, 2, 6}, 0.0f);
    ExpectNear(mesh.GetBounds().Size(), {5, 7, 13}, 1e-6f);
    EXPECT_TRUE(mesh.GetBounds().Contains({4, 2, 6}));
    EXPECT_FALSE(mesh.GetBounds().Contains({4.1f, 2, 6}));

    mesh.SetBounds(Bounds{{0, 0, 0}, {100, 100, 100}});
    mesh.RecalculateBounds();
    ExpectNear(mesh.GetBounds().Max(), {4, 2, 6}, 0.0f);

    mesh.Clear();
    EXPECT_EQ(mesh.GetBounds(), Bounds{});
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

TEST(Mesh, InconsistentArraysAreRefusedAndTheMeshKeepsItsData)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    const uint64_t version = mesh.Version();

    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"IndexPastTheVertices", mesh.SetTriangles({0, 1, 3})},
        {"NotWholeTriangles", mesh.SetTriangles({0, 1})},
        {"TooFewNormals", mesh.SetNormals({{0, 1, 0}})},
        {"TooManyUVs", mesh.SetUV(0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}})},
        {"ChannelOutOfRange", mesh.SetUV(Mesh::UV_CHANNEL_COUNT, {{0, 0}, {0, 1}, {1, 0}})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.accepted) << c.name;
    }
    EXPECT_EQ(mesh.Triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_TRUE(mesh.UV(Mesh::UV_CHANNEL_COUNT).empty());
}

TEST(Mesh, ArraysAreCopiedAndCoordinateSetsKeptApart)
{
    std::vector<glm::vec3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<glm::vec2> first = {{0, 0}, {0, 1}, {1, 0}};
    const std::vector<glm::vec2> second(3, glm::vec2(0.0f, 0.6f));
    Mesh mesh;
    mesh.SetVertices(vertices);
    ASSERT_TRUE(mesh.SetUV(0, first));
    ASSERT_TRUE(mesh.SetUV(1, second));
    // Later edits of the caller's arrays do not reach the mesh.
    vertices[0] = {9, 9, 9};
    first[0] = {9, 9};
    ExpectNear(mesh.Vertices()[0], {0, 0, 0}, 0.0f);
    EXPECT_EQ(mesh.UV(0)[0], glm::vec2(0, 0));
    EXPECT_EQ(mesh.UV(1), second);
}

TEST(Mesh, FewerVerticesDropWhatNoLongerFits)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 1, 3, 2}));
    mesh.RecalculateNormals();
    const uint64_t version = mesh.Version();

    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_GT(mesh.Version(), version);

    // The same count keeps the triangles and per-vertex arrays: only positions change.
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    mesh.SetVertices({{0, 1, 0}, {0, 1, 1}, {1, 1, 0}});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    EXPECT_EQ(mesh.Normals().size(), 3u);
}

}
}
