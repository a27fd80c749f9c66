#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsSceneBuilders.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "support/TestApp.h"

using namespace PhysicsTest;

namespace
{

// A flat square of `size` metres at local height `height`, its corner at the local origin, facing up.
void MakeSquare(Mesh& mesh, float size, float height)
{
    mesh.SetVertices({{0.0f, height, 0.0f}, {size, height, 0.0f}, {0.0f, height, size}, {size, height, size}});
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1, 2, 3, 1}));
}

class MeshColliderSharing : public ::testing::Test
{
protected:
    MeshColliderSharing()
    {
        m_surface = MakeObject("Surface", glm::vec3(10.0f, 0.0f, 5.0f));
        m_filter = m_surface->AddComponent<MeshFilter>();
        MakeSquare(*m_filter->GetMesh(), 4.0f, 1.0f);
        m_collider = m_surface->AddComponent<MeshCollider>();
    }

    PhysicsWorld& World() { return m_app->Service<PhysicsWorld>(); }

    // Where a ray straight down from high above (x, z) first meets this test's collider, if it does.
    std::optional<float> HeightAt(float x, float z)
    {
        const auto hit = World().Raycast(glm::vec3(x, 50.0f, z), glm::vec3(0.0f, -1.0f, 0.0f));
        if (!hit.has_value() || hit->collider.Get() != m_collider)
        {
            return std::nullopt;
        }
        return hit->point.y;
    }

    TestSupport::TestApp m_app;
    SceneObject* m_surface = nullptr;
    MeshFilter* m_filter = nullptr;
    MeshCollider* m_collider = nullptr;
};

TEST_F(MeshColliderSharing, AColliderGivenTheFiltersMeshCollidesWhereTheMeshIs)
{
    EXPECT_FALSE(m_collider->HasShape());
    m_collider->SetSharedMesh(m_filter->GetSharedMesh());
    m_app.Step();

    EXPECT_TRUE(m_collider->HasShape());
    // The square spans x 10 to 14 and z 5 to 9 in the world, one metre up.
    for (const glm::vec2 inside : {glm::vec2(10.5f, 5.5f), glm::vec2(12.0f, 7.0f), glm::vec2(13.9f, 8.9f)})
    {
        const std::optional<float> height = HeightAt(inside.x, inside.y);
        ASSERT_TRUE(height.has_value()) << inside.x << ", " << inside.y;
        EXPECT_NEAR(*height, 1.0f, 1e-3f);
    }
    for (const glm::vec2 outside : {glm::vec2(9.5f, 7.0f), glm::vec2(2.0f, 2.0f), glm::vec2(12.0f, 9.5f)})
    {
        EXPECT_FALSE(HeightAt(outside.x, outside.y).has_value()) << outside.x << ", " << outside.y;
    }

    // Shared, not copied: the collider holds the filter's own mesh object and keeps no arrays.
    EXPECT_EQ(m_collider->GetSharedMesh<Mesh>(), m_filter->GetSharedMesh());
    EXPECT_EQ(m_filter->GetSharedMesh().use_count(), 2);
    EXPECT_TRUE(m_collider->Vertices().empty());
    EXPECT_TRUE(m_collider->HasMesh());
}

TEST_F(MeshColliderSharing, ChangingTheSharedMeshMovesTheCollisionByTheNextStep)
{
    m_collider->SetSharedMesh(m_filter->GetSharedMesh());
    m_app.Step();
    ASSERT_TRUE(HeightAt(12.0f, 7.0f).has_value());

    // Raised by two metres and widened along x through the filter: the collider follows.
    Mesh& mesh = *m_filter->GetMesh();
    mesh.SetVertices({{0.0f, 3.0f, 0.0f}, {8.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 4.0f}, {8.0f, 3.0f, 4.0f}});
    m_app.Step();
    ASSERT_TRUE(HeightAt(12.0f, 7.0f).has_value());
    EXPECT_NEAR(*HeightAt(12.0f, 7.0f), 3.0f, 1e-3f);
    ASSERT_TRUE(HeightAt(17.0f, 7.0f).has_value());

    // Emptied: nothing to collide with, and the old shape is freed.
    mesh.Clear();
    m_app.Step();
    EXPECT_FALSE(HeightAt(12.0f, 7.0f).has_value());
    EXPECT_FALSE(m_collider->HasMesh());
}

TEST_F(MeshColliderSharing, RefreshingPicksUpAChangeAtOnce)
{
    m_collider->SetSharedMesh(m_filter->GetSharedMesh());
    m_app.Step();
    MakeSquare(*m_filter->GetMesh(), 4.0f, 2.5f);
    m_collider->RefreshSharedMesh();
    World().SyncTransforms();
    ASSERT_TRUE(HeightAt(12.0f, 7.0f).has_value());
    EXPECT_NEAR(*HeightAt(12.0f, 7.0f), 2.5f, 1e-3f);
}

TEST_F(MeshColliderSharing, ReassigningOrClearingRebuildsAndLeaksNoShapes)
{
    m_collider->SetSharedMesh(m_filter->GetSharedMesh());
    m_app.Step();
    const int64_t shapes = PhysicsShape::LiveCount();

    auto lower = std::make_shared<Mesh>("Lower");
    MakeSquare(*lower, 2.0f, -1.0f);
    for (int round = 0; round < 50; ++round)
    {
        m_collider->SetSharedMesh(round % 2 == 0 ? lower : m_filter->GetSharedMesh());
        m_app.Step();
        ASSERT_EQ(PhysicsShape::LiveCount(), shapes) << "round " << round;
    }
    // The last round shared the filter's mesh again.
    EXPECT_NEAR(*HeightAt(12.0f, 7.0f), 1.0f, 1e-3f);
    m_collider->SetSharedMesh(lower);
    m_app.Step();
    EXPECT_NEAR(*HeightAt(11.0f, 6.0f), -1.0f, 1e-3f);
    EXPECT_FALSE(HeightAt(13.0f, 8.0f).has_value());
    EXPECT_EQ(m_collider->GetSharedMesh<Mesh>(), lower);

    // Arrays given directly replace the shared mesh, and an empty pointer clears everything.
    m_collider->SetMesh({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}, {0, 2, 1});
    EXPECT_FALSE(m_collider->HasSharedMesh());
    EXPECT_EQ(lower.use_count(), 1);
    m_collider->SetSharedMesh(m_filter->GetSharedMesh());
    m_collider->SetSharedMesh(nullptr);
    m_app.Step();
    EXPECT_FALSE(m_collider->HasShape());
    EXPECT_FALSE(m_collider->HasSharedMesh());
    EXPECT_EQ(PhysicsShape::LiveCount(), shapes - 1);
}

TEST_F(MeshColliderSharing, AConvexColliderOnABodyUsesTheSharedMeshAsItsHull)
{
    MakeGround();
    SceneObject* block = MakeObject("Block", glm::vec3(0.0f, 3.0f, 0.0f));
    auto* filter = block->AddComponent<MeshFilter>();
    // A unit cube about the object's origin.
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i)
    {
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    }
    filter->GetMesh()->SetVertices(corners);
    auto* hull = block->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetSharedMesh(filter->GetSharedMesh());
    block->AddComponent<RigidBody>()->SetMass(1.0f);
    m_app.Step(150);
    // Resting on the ground (top at y 0) on its lower face.
    EXPECT_NEAR(block->GetTransform().Position().y, 0.5f, 0.05f);
}

}
