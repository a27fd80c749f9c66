/*
 * Runs small scenes through a whole test application and checks that transforms, components and
 * the physics world agree after each kind of change. Objects are built by helpers, the app is
 * stepped, and results are read back through transforms, rigid bodies or world queries. The
 * expected numbers rest on default boxes 1 m wide, balls of radius 0.5 and a step of 0.02 s. The
 * last two tests run one fixed scene, flatten its poses into floats, and compare them with a
 * second run and with a pinned hash.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "PhysicsSceneBuilders.h"
#include "PhysicsTestScene.h"
#include "StateHash.h"
#include "platform/engine/Application.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "support/TestApp.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

// GoogleTest builds a new fixture for every test, so settings such as SetQueriesHitTriggers do not
// carry over.
class PhysicsWorldScene : public ::testing::Test
{
protected:
    PhysicsWorld& World() { return m_app->Service<PhysicsWorld>(); }

    TestSupport::TestApp m_app;
};

// The expected rest height is the terrain's 1 plus half of a one metre box. Reading it from the
// transform shows that the simulated pose is written back.
TEST_F(PhysicsWorldScene, ABodyFallsOntoATerrainTileAndItsTransformFollows)
{
    MakeTerrain(1.0f);
    SceneObject* box = MakeBody("Box", glm::vec3(0.5f, 4.0f, -0.5f), 5.0f);
    m_app.Step(10);
    EXPECT_LT(box->GetTransform().Position().y, 4.0f);
    // With the first ten this makes 210 steps, 4.2 s: time to land, settle and fall asleep.
    m_app.Step(200);
    EXPECT_NEAR(box->GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(box->GetTransform().Position().x, 0.5f, 0.01f);
    EXPECT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
}

TEST_F(PhysicsWorldScene, CastsReportComponentsAndHonourLayerNamesAndTriggers)
{
    MakeTerrain();
    SceneObject* crate = MakeBody("Crate", glm::vec3(0.0f, 3.0f, 0.0f));
    // Kinematic, so gravity leaves the crate at y 3 when the app is stepped further down.
    crate->GetComponent<RigidBody>()->SetKinematic(true);
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 6.0f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);

    const glm::vec3 origin(0.0f, 10.0f, 0.0f);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    auto hit = World().Raycast(origin, down);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), water->GetComponent<BoxCollider>());
    EXPECT_FALSE(hit->body);

    hit = World().Raycast(origin, down, 100.0f, ALL_LAYERS_MASK, TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body.Get(), crate->GetComponent<RigidBody>());

    // Changes the default for queries that pass no TriggerQuery, such as the sphere cast below;
    // the overlap at the end passes Collide and so still finds the trigger.
    World().SetQueriesHitTriggers(false);
    hit = World().SphereCast(origin, 0.25f, down, 100.0f, World().Layers().GetMask({"terrain"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Terrain");
    EXPECT_NEAR(hit->distance, 9.75f, 0.01f);

    // Moving an object to another layer takes effect at the next step.
    crate->SetLayer(World().Layers().NameToLayer("terrain"));
    m_app.Step();
    hit = World().Raycast(origin, down, 100.0f, World().Layers().GetMask({"terrain"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Crate");

    const auto near = World().OverlapSphere(glm::vec3(0.0f, 5.0f, 0.0f), 1.0f, ALL_LAYERS_MASK, TriggerQuery::Collide);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->Owner().Name(), "Water");
}

TEST_F(PhysicsWorldScene, StaticAndKinematicCollidersFollowTheirTransforms)
{
    MakeGround();
    SceneObject* wall = MakeObject("Wall", glm::vec3(0.0f, 1.0f, 0.0f));
    wall->AddComponent<BoxCollider>();
    SceneObject* pusher = MakeBody("Pusher", glm::vec3(-3.0f, 0.5f, 5.0f));
    pusher->GetComponent<RigidBody>()->SetKinematic(true);
    SceneObject* box = MakeBody("Box", glm::vec3(-1.9f, 0.5f, 5.0f));
    m_app.Step();

    wall->GetTransform().SetPosition(glm::vec3(3.0f, 1.0f, 0.0f));
    World().SyncTransforms();
    // The ray is 4 long and ends at y 1. It would meet the wall's top at 1.5 but cannot reach the
    // ground, so a miss means that the wall has left.
    EXPECT_FALSE(World().Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), 4.0f).has_value());
    ASSERT_TRUE(World().Raycast(glm::vec3(3.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), 4.0f).has_value());

    for (int i = 1; i <= 40; ++i)
    {
        // Moves 0.05 per step, from -3 to -1 after 40 steps. The gap to the box is 0.1 at first
        // (faces at -2.5 and -2.4), so the box is pushed most of the way.
        pusher->GetTransform().SetPosition(glm::vec3(-3.0f + 0.05f * static_cast<float>(i), 0.5f, 5.0f));
        m_app.Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, -1.0f, 1.0e-5f);
    EXPECT_GT(box->GetTransform().Position().x, -1.0f + 0.9f);
}

TEST_F(PhysicsWorldScene, AKinematicMoveReachesTheTransformAfterTheStep)
{
    SceneObject* lift = MakeBody("Lift", glm::vec3(0.0f));
    auto* body = lift->GetComponent<RigidBody>();
    body->SetKinematic(true);
    // Only sets a target: the transform still reads 0 until the step carries the body there. The
    // velocity is then the distance over the step, 0.5 / 0.02 = 25.
    body->MovePosition(glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(lift->GetTransform().Position().y, 0.0f);
    m_app.Step();
    EXPECT_NEAR(lift->GetTransform().Position().y, 0.5f, 1.0e-6f);
    EXPECT_NEAR(body->Velocity().y, 0.5f / 0.02f, 1.0e-3f);
    m_app.Step();
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1.0e-6f);
}

TEST_F(PhysicsWorldScene, CollidersJoinABodyAddedLaterAndStayWhereTheyAreWhenItGoes)
{
    MakeGround();
    SceneObject* cart = MakeObject("Cart", glm::vec3(0.0f, 2.0f, 0.0f));
    SceneObject* left = MakeObject("Left", glm::vec3(-1.0f, 2.0f, 0.0f), cart);
    SceneObject* right = MakeObject("Right", glm::vec3(1.0f, 1.75f, 0.0f), cart);
    left->AddComponent<BoxCollider>();
    right->AddComponent<SphereCollider>()->SetRadius(0.25f);
    m_app.Step(20);
    EXPECT_EQ(cart->GetTransform().Position().y, 2.0f);

    auto* body = cart->AddComponent<RigidBody>();
    EXPECT_EQ(left->GetComponent<BoxCollider>()->AttachedRigidBody(), body);
    EXPECT_EQ(right->GetComponent<SphereCollider>()->AttachedRigidBody(), body);
    // Bounding volumes 1 and 1/8: (-1 * 1 + 1 * 0.125) / 1.125.
    EXPECT_NEAR(body->CenterOfMass().x, -0.7778f, 0.001f);
    m_app.Step(100);
    EXPECT_NEAR(left->GetTransform().Position().y, 0.5f, 0.05f);

    const float restingY = cart->GetTransform().Position().y;
    // Disabling the body leaves the colliders behind as static ones where the cart came to rest:
    // the ray still finds Left, and the height stays exactly the same.
    body->SetEnabled(false);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->AttachedRigidBody(), nullptr);
    auto hit = World().Raycast(glm::vec3(-1.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Left");
    m_app.Step(20);
    EXPECT_EQ(cart->GetTransform().Position().y, restingY);
}

TEST_F(PhysicsWorldScene, RigidBodyValuesSetBeforeItEntersTheWorldApply)
{
    SceneObject* object = MakeObject("Late", glm::vec3(0.0f));
    // While the object is inactive no simulation body exists, so the component has to keep the
    // values below and apply them on activation.
    object->SetActive(false);
    object->AddComponent<SphereCollider>();
    auto* body = object->AddComponent<RigidBody>();
    body->SetMass(7.0f);
    body->SetUseGravity(false);
    body->SetCenterOfMass(glm::vec3(0.0f, -0.25f, 0.0f));
    EXPECT_EQ(body->SimulationBody(), nullptr);
    object->SetActive(true);
    ASSERT_NE(body->SimulationBody(), nullptr);
    EXPECT_FLOAT_EQ(body->SimulationBody()->Mass(), 7.0f);
    EXPECT_EQ(body->CenterOfMass(), glm::vec3(0.0f, -0.25f, 0.0f));
    // An impulse of 7 on a mass of 7 gives 1 m/s, so this shows that the stored mass is in use;
    // the zero y velocity does the same for gravity.
    body->AddForce(glm::vec3(7.0f, 0.0f, 0.0f), ForceMode::Impulse);
    m_app.Step();
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1.0e-5f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1.0e-6f);
}

// The objects stand far apart at 50 and -50, so an overlap can only come from the poses passed in.
TEST_F(PhysicsWorldScene, APenetrationTestUsesTheGivenPoses)
{
    SceneObject* a = MakeObject("A", glm::vec3(50.0f));
    a->AddComponent<BoxCollider>();
    SceneObject* b = MakeObject("B", glm::vec3(-50.0f));
    b->AddComponent<SphereCollider>()->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    const auto result = World().ComputePenetration(*a->GetComponent<BoxCollider>(), glm::vec3(0.0f, 1.2f, 0.0f), identity,
                                                   *b->GetComponent<SphereCollider>(), glm::vec3(0.0f), identity);
    ASSERT_TRUE(result.has_value());
    // The ball's centre is at y 1 (its collider centre), the box reaches down to 0.7: 0.8 of overlap.
    EXPECT_NEAR(result->distance, 0.8f, 0.01f);
    EXPECT_NEAR(result->direction.y, 1.0f, 1.0e-3f);
    EXPECT_FALSE(World()
                     .ComputePenetration(*a->GetComponent<BoxCollider>(), glm::vec3(0.0f, 5.0f, 0.0f), identity,
                                         *b->GetComponent<SphereCollider>(), glm::vec3(0.0f), identity)
                     .has_value());
}

TEST_F(PhysicsWorldScene, AMeshColliderRebuiltEveryFrameForTenThousandFramesLeaksNoShapes)
{
    SceneObject* surface = MakeObject("Surface", glm::vec3(-4.0f, 0.0f, -4.0f));
    auto* mesh = surface->AddComponent<MeshCollider>();
    SceneObject* box = MakeBody("Box", glm::vec3(0.0f, 1.0f, 0.0f));
    const TriangleMeshShapeDesc grid = Grid(8, 8.0f, 0.0f);
    mesh->SetMesh(grid.vertices, grid.indices);
    // Counted after the first mesh is set, so box and mesh are both in it. A rebuild must free the
    // shape it replaces, or the count grows by one per frame.
    const int64_t shapes = PhysicsShape::LiveCount();
    for (int frame = 0; frame < 10000; ++frame)
    {
        mesh->SetMesh(grid.vertices, grid.indices);
        m_app.Step();
        ASSERT_EQ(PhysicsShape::LiveCount(), shapes) << "frame " << frame;
    }
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
    mesh->ClearMesh();
    EXPECT_FALSE(mesh->HasShape());
    EXPECT_EQ(PhysicsShape::LiveCount(), shapes - 1);
    m_app.Step(30);
    EXPECT_LT(box->GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsWorldScene, AJointHoldsABodyUntilItsComponentGoes)
{
    SceneObject* slat = MakeBody("Slat", glm::vec3(0.0f, 5.0f, 0.0f));
    // Made before the body is, so it waits for it.
    SceneObject* hanging = MakeObject("Hanging", glm::vec3(3.0f, 5.0f, 0.0f));
    auto* joint = hanging->AddComponent<ConfigurableJoint>();
    hanging->AddComponent<CapsuleCollider>();
    hanging->AddComponent<RigidBody>();
    for (auto* j : {slat->AddComponent<ConfigurableJoint>(), joint})
    {
        j->SetXMotion(JointMotion::Locked);
        j->SetYMotion(JointMotion::Locked);
        j->SetZMotion(JointMotion::Locked);
    }
    m_app.Step(50);
    EXPECT_NEAR(slat->GetTransform().Position().y, 5.0f, 0.01f);
    EXPECT_NEAR(hanging->GetTransform().Position().y, 5.0f, 0.01f);
    EXPECT_TRUE(joint->SimulationId());

    // Releases only this body: the slat hangs on its own joint and must stay.
    joint->SetEnabled(false);
    m_app.Step(100);
    EXPECT_LT(hanging->GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(slat->GetTransform().Position().y, 5.0f, 0.01f);
}

// Makes its own app, so each call starts afresh. Returns seven floats per body, 42 in all, copied
// out before the app goes.
std::vector<float> RunAppScene()
{
    TestSupport::TestApp app;
    MakeTerrain();
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 6; ++i)
    {
        // Even indices are boxes and odd ones balls, each starting 1 higher than the last: index 3
        // is a ball at (-0.2, 5, 0.6), index 4 a box at (1.2, 6, 0.1).
        SceneObject* body = i % 2 == 0 ? MakeBody("B", glm::vec3(0.3f * static_cast<float>(i), 2.0f + static_cast<float>(i), 0.1f))
                                       : MakeBody<SphereCollider>("S", glm::vec3(-0.2f, 2.0f + static_cast<float>(i), 0.2f * static_cast<float>(i)));
        bodies.push_back(body);
    }
    bodies[1]->GetComponent<RigidBody>()->AddTorque(glm::vec3(0.0f, 0.0f, 3.0f), ForceMode::Impulse);
    app.Step(150);
    std::vector<float> values;
    for (SceneObject* body : bodies)
    {
        const glm::vec3 p = body->GetTransform().Position();
        const glm::quat q = body->GetTransform().Rotation();
        // The order is part of the pinned hash below: swapping two values here changes it even if
        // the bodies move as before.
        values.insert(values.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return values;
}

TEST(PhysicsWorldDeterminism, TwoRunsOfTheSameSceneGiveBitIdenticalTransforms)
{
    const std::vector<float> first = RunAppScene();
    const std::vector<float> second = RunAppScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than comparing floats: 0 and -0 would differ. The size
    // check above keeps the read inside both buffers.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

// The scene above through the scene binding, pinned: the same in every process and build (see
// StateHash). A change that is meant to move the bodies changes this constant.
TEST(PhysicsWorldDeterminism, TheSceneEndsInItsPinnedState)
{
    constexpr uint64_t PINNED = 0x8a75f44668f2570aull;
    StateHash hash;
    for (float value : RunAppScene())
    {
        // Rounds to steps of 1e-4 first, so 1.50004 and 1.5 both count as 15000.
        hash.Add(value);
    }
    EXPECT_EQ(hash.Value(), PINNED) << std::hex << "state hash 0x" << hash.Value();
}
}
