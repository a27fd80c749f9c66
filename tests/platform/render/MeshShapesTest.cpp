#include "platform/render/MeshShapes.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Platform {
namespace {

constexpr float EPSILON = 1e-4f;

void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], EPSILON) << what << " axis " << i;
    }
}

struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 min;
    glm::vec3 max;
};

std::vector<ShapeCase> Cases()
{
    using MeshShapes::Axis;
    return {
        {"box",
         [] {
             return MeshShapes::Box({2.0f, 1.0f, 4.0f});
         },
         24,
         12,
         {-1.0f, -0.5f, -2.0f},
         {1.0f, 0.5f, 2.0f}},
        {"moved box",
         [] {
             return MeshShapes::Box({1.0f, 1.0f, 1.0f}, {3.0f, 0.0f, -1.0f});
         },
         24,
         12,
         {2.5f, -0.5f, -1.5f},
         {3.5f, 0.5f, -0.5f}},
        {"negative box",
         [] {
             return MeshShapes::Box({-2.0f, 2.0f, -2.0f});
         },
         24, 12, glm::vec3(-1.0f), glm::vec3(1.0f)},
        // 16 strips: 17 columns of 2 on the side, 16 on each cap; 32 side triangles, 14 per cap.
        {"wheel along x",
         [] { return MeshShapes::Cylinder(0.5f, 0.3f, 16, Axis::X); },
         66,
         60,
         {-0.15f, -0.5f, -0.5f},
         {0.15f, 0.5f, 0.5f}},
        {"post along y",
         [] { return MeshShapes::Cylinder(0.1f, 2.0f, 8, Axis::Y); },
         34,
         28,
         {-0.1f, -1.0f, -0.1f},
         {0.1f, 1.0f, 0.1f}},
        {"spare along z",
         [] { return MeshShapes::Cylinder(0.4f, 0.2f, 4, Axis::Z); },
         18,
         12,
         {-0.4f, -0.4f, -0.1f},
         {0.4f, 0.4f, 0.1f}},
        {"too few segments become three",
         [] { return MeshShapes::Cylinder(1.0f, 1.0f, 1, Axis::Y); },
         14,
         8,
         {-0.5f, -0.5f, -std::sqrt(3.0f) / 2.0f},
         {1.0f, 0.5f, std::sqrt(3.0f) / 2.0f}},
        {"ramp",
         [] {
             return MeshShapes::Wedge({3.0f, 1.0f, 4.0f});
         },
         18,
         8,
         {-1.5f, -0.5f, -2.0f},
         {1.5f, 0.5f, 2.0f}},
    };
}

TEST(MeshShapesTest, ShapesHaveTheirCountsBoundsAndOutwardFaces)
{
    for (const ShapeCase& shape : Cases()) {
        SCOPED_TRACE(shape.name);
        const std::shared_ptr<Mesh> mesh = shape.make();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexCount(), shape.vertices);
        EXPECT_EQ(mesh->TriangleCount(), shape.triangles);
        ExpectVec3Near(mesh->GetBounds().Min(), shape.min, "min");
        ExpectVec3Near(mesh->GetBounds().Max(), shape.max, "max");
        ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
        ASSERT_EQ(mesh->UV(0).size(), mesh->VertexCount());

        // Every shape is convex, so the mean of its vertices is inside it and every face looks away from it.
        glm::vec3 inside(0.0f);
        for (const glm::vec3& vertex : mesh->Vertices()) {
            inside += vertex;
        }
        inside /= static_cast<float>(mesh->VertexCount());
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
            EXPECT_NEAR(glm::length(mesh->Normals()[i]), 1.0f, EPSILON) << "vertex " << i;
            EXPECT_GE(mesh->UV(0)[i].x, -EPSILON);
            EXPECT_LE(mesh->UV(0)[i].x, 1.0f + EPSILON);
            EXPECT_GE(mesh->UV(0)[i].y, -EPSILON);
            EXPECT_LE(mesh->UV(0)[i].y, 1.0f + EPSILON);
        }
        const std::vector<uint32_t>& triangles = mesh->Triangles();
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            const glm::vec3 a = mesh->Vertices()[triangles[t]];
            const glm::vec3 b = mesh->Vertices()[triangles[t + 1]];
            const glm::vec3 c = mesh->Vertices()[triangles[t + 2]];
            const glm::vec3 face = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " is degenerate";
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3 << " faces inwards";
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_GT(glm::dot(face, mesh->Normals()[triangles[t + k]]), 0.0f)
                    << "triangle " << t / 3 << " disagrees with its vertex normal";
            }
        }
    }
}

TEST(MeshShapesTest, RecalculatedNormalsOfABoxAgreeWithTheBuiltOnes)
{
    // The box's faces hold their own vertices, so the mesh's own normals must land on the same values:
    // a winding that disagreed with the normals would flip them here.
    const std::shared_ptr<Mesh> mesh = MeshShapes::Box({1.0f, 2.0f, 3.0f});
    const std::vector<glm::vec3> built = mesh->Normals();
    mesh->RecalculateNormals();
    for (std::size_t i = 0; i < built.size(); ++i) {
        ExpectVec3Near(mesh->Normals()[i], built[i], "vertex " + std::to_string(i));
    }
}

TEST(MeshShapesTest, MergeKeepsEveryPartsFacesAndSkipsNullParts)
{
    const std::shared_ptr<const Mesh> low = MeshShapes::Box({2.0f, 1.0f, 4.0f}, {0.0f, 0.5f, 0.0f});
    const std::shared_ptr<const Mesh> cab = MeshShapes::Box({1.8f, 0.8f, 1.5f}, {0.0f, 1.4f, 1.0f});
    const std::shared_ptr<Mesh> merged = MeshShapes::Merge({low, nullptr, cab});
    ASSERT_EQ(merged->VertexCount(), low->VertexCount() + cab->VertexCount());
    ASSERT_EQ(merged->TriangleCount(), low->TriangleCount() + cab->TriangleCount());
    ExpectVec3Near(merged->GetBounds().Min(), {-1.0f, 0.0f, -2.0f}, "min");
    ExpectVec3Near(merged->GetBounds().Max(), {1.0f, 1.8f, 2.0f}, "max");
    // The second part's triangles name its own vertices, moved past the first part's.
    const std::size_t firstOfCab = low->Triangles().size();
    for (std::size_t i = 0; i < cab->Triangles().size(); ++i) {
        EXPECT_EQ(merged->Triangles()[firstOfCab + i], cab->Triangles()[i] + low->VertexCount());
    }
    ExpectVec3Near(merged->Normals()[low->VertexCount()], cab->Normals()[0], "first cab normal");
    EXPECT_EQ(MeshShapes::Merge({})->TriangleCount(), 0u);
}

}
}
