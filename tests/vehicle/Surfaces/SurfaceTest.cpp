/*
 * Checks what a single surface builds from its tile: node heights, normals, render and collider
 * meshes, and how these meet the neighbouring surfaces. The manager's SetUp completes surfaces 0
 * to 2, and stepping frames takes surface 3 through its stages, so a test can stop between two
 * stages and look. The last test drops a truck to show that the collider meshes carry it.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "vehicle/Surfaces/Surface.h"
#include "vehicle/Surfaces/SurfaceManager.h"
#include "vehicle/Surfaces/SurfaceStage.h"
#include "vehicle/Surfaces/SurfaceTemplate.h"
#include "vehicle/Truck/TruckTemplate.h"

using SurfaceTest::SurfaceStage;

namespace
{

// Nodes along each side of a tile, equal to the heightmap resolution SurfaceStage uses. They bound
// 16 cells, 1 m wide in x and 2 m long in z.
constexpr int32_t NODES = 17;
const glm::vec3 UP{0.0f, 1.0f, 0.0f};

glm::vec3 NormalAt(const Surface& surface, int32_t column, int32_t row)
{
    // Nodes are stored row by row, with columns along x and rows along z: column 2 of row 1 is
    // index 1 * 17 + 2 = 19.
    return surface.Normals()[static_cast<std::size_t>(row * NODES + column)];
}

// Rolling ground, so that normals differ from node to node.
float Hills(float x, float z)
{
    // Sine and cosine add at most 2 either way, so heights stay between 0 and 4 and within the
    // tile's height of 10.
    return 2.0f + std::sin(x * 0.3f) + std::cos(z * 0.2f);
}

Platform::MeshCollider* ColliderOf(Surface& surface)
{
    // The collider sits on the same object as the collider mesh filter, which must exist.
    return surface.m_colliderMeshFilter->Owner().GetComponent<Platform::MeshCollider>();
}

TEST(SurfaceTest, FlatTileNormalsPointExactlyUpInsideTheGrid)
{
    SurfaceStage stage(3);
    stage.Manager().SetUp(true);
    const Surface& middle = stage.SurfaceOf(1);
    ASSERT_EQ(middle.Normals().size(), static_cast<std::size_t>(NODES * NODES));
    // All rows take part because the middle tile has neighbours below and above. The first and
    // last columns are left out, having no tile beside them.
    for (int32_t row = 0; row < NODES; ++row)
    {
        for (int32_t column = 1; column < NODES - 1; ++column)
        {
            ASSERT_EQ(NormalAt(middle, column, row), UP) << column << "," << row;
        }
    }
    // No tile to the left: the missing nodes stand at the world origin, and the normal is still a unit vector.
    EXPECT_NEAR(glm::length(NormalAt(middle, 0, 8)), 1.0f, 1.0e-5f);
    EXPECT_EQ(middle.RenderMesh()->Normals(), middle.Normals());
}

TEST(SurfaceTest, SeamMatchesOnceTheSecondTileHasItsNormals)
{
    SurfaceStage stage(5, Hills);
    stage.Manager().SetUp(true);
    const Surface& lower = stage.SurfaceOf(2);
    // Surface 3 is the first one SetUp leaves to the frame loop, so each frame completes one of
    // its steps.
    const Surface& upper = stage.SurfaceOf(3);
    // Tile 3 exists but is unbuilt: tile 2's top row waits for it.
    EXPECT_EQ(NormalAt(lower, 8, NODES - 1), glm::vec3(0.0f));
    // Seven steps are not enough: the edge normals below stay zero until the eighth step gives the
    // upper tile its own normals.
    stage.Step(7);
    EXPECT_EQ(upper.NumStepsCompleted(), 7);
    EXPECT_EQ(NormalAt(lower, 8, NODES - 1), glm::vec3(0.0f));
    stage.Step(1);
    for (int32_t column = 1; column < NODES - 1; ++column)
    {
        // The last row of the lower tile and the first row of the upper one are the same line on
        // the ground, so equal normals there mean no visible crease in the lighting.
        const glm::vec3 a = NormalAt(lower, column, NODES - 1);
        const glm::vec3 b = NormalAt(upper, column, 0);
        EXPECT_NEAR(glm::length(a), 1.0f, 1.0e-5f);
        EXPECT_NEAR(a.x, b.x, 1.0e-5f);
        EXPECT_NEAR(a.y, b.y, 1.0e-5f);
        EXPECT_NEAR(a.z, b.z, 1.0e-5f);
    }
    // The lower tile's mesh got its recomputed edge too.
    EXPECT_EQ(lower.RenderMesh()->Normals(), lower.Normals());
}

TEST(SurfaceTest, HeightPicksTheNearestNodeAndClampsToTheGrid)
{
    // One metre per column on a 16-metre tile; the height is the column's x.
    SurfaceStage stage(2, [](float x, float) { return x * 0.5f; });
    stage.Manager().SetUp(true);
    struct Case
    {
        float x;
        float height;
    };
    // Half a metre of height per column: x = 3.5 rounds up to column 4 and gives 2.0, while 3.49
    // rounds down to column 3 and gives 1.5.
    const Case cases[] = {{3.5f, 2.0f}, {3.49f, 1.5f}, {0.0f, 0.0f}, {16.0f, 8.0f}};
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(stage.Manager().HeightOfSurfaceAtPos({c.x, 0.0f, 10.0f}), c.height) << c.x;
        // Past the far edge of a surface asked directly: the last node.
        EXPECT_FLOAT_EQ(stage.SurfaceOf(0).GetHeightOfSurfaceAtPosition({40.0f, 0.0f, 10.0f}), 8.0f);
    }
}

TEST(SurfaceTest, MeshesFollowTheTrianglePatternAndTheColliderGoesLive)
{
    SurfaceStage stage(2);
    stage.Manager().SetUp(true);
    Surface& surface = stage.SurfaceOf(0);
    const std::vector<uint32_t>& render = surface.RenderMesh()->Triangles();
    // 16 * 16 cells with two triangles each make 1536 indices.
    ASSERT_EQ(render.size(), 1536u);
    EXPECT_EQ(std::vector<uint32_t>(render.begin(), render.begin() + 6), (std::vector<uint32_t>{0, 17, 1, 17, 18, 1}));
    // A cell whose first node is b has the triangles b, b + 17, b + 1 and b + 17, b + 18, b + 1;
    // with b = 19 these are the numbers below.
    const std::size_t cell = (1 * 16 + 2) * 6;  // row 1, column 2: b = 19
    EXPECT_EQ(std::vector<uint32_t>(render.begin() + cell, render.begin() + cell + 6),
              (std::vector<uint32_t>{19, 36, 20, 36, 37, 20}));
    EXPECT_EQ(surface.RenderMesh()->VertexCount(), 289u);
    EXPECT_EQ(surface.RenderMesh()->UV(1).front(), glm::vec2(0.0f, 0.6f));
    EXPECT_EQ(surface.RenderMesh()->UV(0).back(), glm::vec2(1.0f, 1.0f));

    // Held by reference, since a copy would own the mesh and keep it from expiring at the end of
    // the test.
    const std::shared_ptr<Platform::Mesh>& collider = surface.ColliderMesh();
    ASSERT_TRUE(collider);
    // The collider grid is coarser, with 9 * 9 nodes and so 8 * 8 * 6 = 384 indices.
    EXPECT_EQ(collider->VertexCount(), 81u);
    ASSERT_EQ(collider->Triangles().size(), 384u);
    EXPECT_EQ(std::vector<uint32_t>(collider->Triangles().begin(), collider->Triangles().begin() + 6),
              (std::vector<uint32_t>{0, 9, 1, 9, 10, 1}));
    EXPECT_EQ(ColliderOf(surface)->GetSharedMesh<Platform::Mesh>(), collider);
    EXPECT_EQ(surface.m_meshFilter->GetSharedMesh(), surface.RenderMesh());

    // A rebuild makes a new collider mesh and lets go of the old one.
    std::weak_ptr<Platform::Mesh> old = collider;
    surface.UnloadTerrain();
    // The stages build on one another and run in order from 0, here all at once instead of one a
    // frame.
    for (int32_t step = 0; step < Surface::NUM_TERRAIN_LOADING_STAGES; ++step)
    {
        surface.IncrementalCreation(step);
    }
    EXPECT_TRUE(old.expired());
}

TEST(SurfaceTest, UnloadingHalfwayStartsTheNextBuildAtStageZero)
{
    SurfaceStage stage(10);
    stage.Manager().SetUp(true);
    stage.Step(7);
    Surface& surface = stage.SurfaceOf(3);
    ASSERT_EQ(surface.NumStepsCompleted(), 7);

    // Far ahead, then back to the start: surface 3 is unloaded, then rebuilt from stage 0.
    stage.Manager().SetFocusPosition(SurfaceStage::Over(9));
    // Focus on tile 9 puts the window's rear at 7, so surface 3 is dropped in mid-build. It
    // happens inside the focus call, before another frame runs.
    EXPECT_EQ(surface.NumStepsCompleted(), 0);
    EXPECT_FALSE(surface.HasBuiltMesh());
    EXPECT_EQ(surface.RenderMesh()->VertexCount(), 0u);
    EXPECT_EQ(surface.m_meshFilter->GetSharedMesh(), nullptr);
    EXPECT_FALSE(ColliderOf(surface)->HasMesh());
    EXPECT_EQ(surface.GetHeightOfSurfaceAtPosition(SurfaceStage::Over(3)), 0.0f);

    stage.Manager().SetFocusPosition(SurfaceStage::Over(0));
    // The loader restarts at the beginning and rebuilds surfaces 0 to 2 at once, which brings the
    // cursor to surface 3 again.
    EXPECT_EQ(stage.Manager().CursorIndex(), 3);
    stage.Step(1);
    // Had the build resumed where it was cut off, this would be 8.
    EXPECT_EQ(surface.NumStepsCompleted(), 1);
}

TEST(SurfaceTest, NeighboursComeFromTheExactGrid)
{
    SurfaceStage stage(3);
    stage.Manager().SetUp(true);
    const Surface& middle = stage.SurfaceOf(1);
    EXPECT_EQ(middle.GetNeighbour(NeighbourDirections::BOTTOM), &stage.SurfaceOf(0));
    EXPECT_EQ(middle.GetNeighbour(NeighbourDirections::TOP), &stage.SurfaceOf(2));
    EXPECT_EQ(middle.GetNeighbour(NeighbourDirections::LEFT), nullptr);
    EXPECT_EQ(middle.GetNeighbour(NeighbourDirections::RIGHT), nullptr);
    // Row -1 maps to row 15 of the tile below, not 16, because that tile's row 16 coincides with
    // row 0 here.
    EXPECT_EQ(stage.Manager().NodePos(middle, 4, -1), stage.SurfaceOf(0).NodePosition(4, 15));
    EXPECT_EQ(stage.Manager().NodePos(middle, -1, 4), glm::vec3(0.0f));
    // Out of range both ways: a tile exists above, but none lies diagonally, so the answer is the
    // zero vector again.
    EXPECT_EQ(stage.Manager().NodePos(middle, 17, 17), glm::vec3(0.0f));
}

}

namespace
{

TEST(SurfaceTest, TruckRestsOnTheSurfaceCollidersWithTheTileCollidersOff)
{
    SurfaceStage stage(10, Hills);
    // SetUp comes before the truck, so that the collider of surface 1 is already there to fall
    // onto.
    stage.Manager().SetUp(true);
    TruckTemplate::Register();
    const glm::vec3 start = SurfaceStage::Over(1) + glm::vec3(0.0f, 8.0f, 0.0f);
    Platform::SceneObject* truck =
        Platform::Resources::Instantiate(TruckTemplate::TEMPLATE_PATH, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(truck, nullptr);
    stage.Step(240);
    const glm::vec3 at = truck->GetTransform().Position();
    const float ground = stage.Manager().HeightOfSurfaceAtPos(at);
    // A missing or unbuilt surface would answer 0, so this also proves that the truck is still
    // over a built one.
    EXPECT_GT(ground, 0.5f);
    // The truck's origin may rest slightly below or some way above the nearest node's height; a
    // truck that fell through would be far lower.
    EXPECT_GT(at.y, ground - 0.5f);
    EXPECT_LT(at.y, ground + 3.0f);
}

}
