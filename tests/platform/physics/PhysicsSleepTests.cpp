#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsSceneBuilders.h"
#include "PhysicsTestScene.h"
#include "platform/physics/MeshCollider.h"
#include "support/TestApp.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

// Bullet puts a body to sleep after two seconds below its speed thresholds; this is that with
// room for a box to land and settle first.
constexpr int FRAMES_TO_SLEEP = 200;

class PhysicsSleep : public ::testing::Test
{
protected:
    PhysicsWorld& World() { return m_app->Service<PhysicsWorld>(); }

    // Whether Bullet would test any pair of the world in the next step: it tests only pairs with
    // an awake side, so a stage at rest has none.
    bool AnyBulletObjectAwake()
    {
        const btCollisionObjectArray& objects = World().Simulation().BulletWorld().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
        {
            if (objects[i]->isActive())
            {
                return true;
            }
        }
        return false;
    }

    TestSupport::TestApp m_app;
};

struct GroundCase
{
    const char* name;
    std::function<SceneObject*()> make;  // a ground whose top is at y 0 around the origin
};

TEST_F(PhysicsSleep, ABodyAtRestOnStaticGroundFallsAsleepAndNothingWakesIt)
{
    const GroundCase grounds[] = {
        {"box", [] { return MakeGround(); }},
        {"heightfield", [] { return MakeTerrain(0.0f); }},
        {"mesh",
         [] {
             SceneObject* surface = MakeObject("Surface", glm::vec3(-4.0f, 0.0f, -4.0f));
             const TriangleMeshShapeDesc grid = Grid(8, 8.0f, 0.0f);
             surface->AddComponent<MeshCollider>()->SetMesh(grid.vertices, grid.indices);
             return surface;
         }},
    };
    for (const GroundCase& ground : grounds)
    {
        SCOPED_TRACE(ground.name);
        SceneObject* floor = ground.make();
        SceneObject* box = MakeBody("Box", glm::vec3(0.3f, 1.0f, -0.2f));
        // Standing on its own from the start, so it too falls asleep; it must not wake the box.
        SceneObject* fence = MakeBody("Fence", glm::vec3(3.0f, 0.5f, 0.0f));
        fence->GetComponent<RigidBody>()->SetKinematic(true);
        m_app.Step(FRAMES_TO_SLEEP);
        auto* body = box->GetComponent<RigidBody>();
        ASSERT_TRUE(body->IsSleeping());
        EXPECT_TRUE(fence->GetComponent<RigidBody>()->IsSleeping());
        EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
        EXPECT_FALSE(AnyBulletObjectAwake()) << "a static or kinematic collider keeps its pairs tested";

        const glm::vec3 position = box->GetTransform().Position();
        const glm::quat rotation = box->GetTransform().Rotation();
        const uint64_t stamp = box->GetTransform().ChangeStamp();
        for (int frame = 0; frame < 300; ++frame)
        {
            m_app.Step();
            ASSERT_TRUE(body->IsSleeping()) << "woke at frame " << frame;
        }
        const glm::vec3 positionAfter = box->GetTransform().Position();
        const glm::quat rotationAfter = box->GetTransform().Rotation();
        EXPECT_EQ(std::memcmp(&position, &positionAfter, sizeof(position)), 0);
        EXPECT_EQ(std::memcmp(&rotation, &rotationAfter, sizeof(rotation)), 0);
        EXPECT_EQ(box->GetTransform().ChangeStamp(), stamp) << "the world rewrote a sleeping body's transform";

        DestroyNow(box);
        DestroyNow(fence);
        DestroyNow(floor);
    }
}

struct GroundMove
{
    const char* name;
    // Changes the ground (or what it hangs from) under the sleeping box.
    std::function<void(SceneObject& ground, SceneObject& stand)> change;
    float expectedY;  // where the box ends up, or below this when falling
    bool falls;
};

// The ground is a 4 m static box under a stand object, with a block far off beside it; the box
// sleeps on the ground at y 0.5.
TEST_F(PhysicsSleep, MovingAStaticColliderUnderASleepingBodyWakesIt)
{
    const GroundMove moves[] = {
        {"lowered",
         [](SceneObject& ground, SceneObject&) { ground.GetTransform().SetPosition(glm::vec3(0.0f, -1.5f, 0.0f)); },
         -0.5f, false},
        {"its parent lowered",
         [](SceneObject&, SceneObject& stand) { stand.GetTransform().SetPosition(glm::vec3(0.0f, -1.0f, 0.0f)); },
         -0.5f, false},
        {"tilted",
         [](SceneObject& ground, SceneObject&) {
             ground.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 45.0f));
         },
         -1.0f, true},
        {"slid away",
         [](SceneObject& ground, SceneObject&) { ground.GetTransform().SetPosition(glm::vec3(10.0f, -0.5f, 0.0f)); },
         -1.0f, true},
        {"disabled", [](SceneObject& ground, SceneObject&) { ground.GetComponent<BoxCollider>()->SetEnabled(false); },
         -1.0f, true},
        {"shrunk",
         [](SceneObject& ground, SceneObject&) { ground.GetTransform().SetLocalScale(glm::vec3(0.1f, 1.0f, 0.1f)); },
         -1.0f, true},
        // Far from the box until now, so only the move itself can wake it.
        {"a block slid in under it",
         [](SceneObject&, SceneObject& stand) {
             stand.Child(1)->GetTransform().SetPosition(glm::vec3(0.6f, 0.25f, 0.0f));
         },
         1.25f, false},
    };
    for (const GroundMove& move : moves)
    {
        SCOPED_TRACE(move.name);
        SceneObject* stand = MakeObject("Stand", glm::vec3(0.0f));
        SceneObject* ground = MakeObject("Ground", glm::vec3(0.0f, -0.5f, 0.0f), stand);
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, 1.0f, 4.0f));
        MakeObject("Block", glm::vec3(20.0f, 0.5f, 0.0f), stand)->AddComponent<BoxCollider>();
        SceneObject* box = MakeBody("Box", glm::vec3(0.6f, 1.0f, 0.0f));
        m_app.Step(FRAMES_TO_SLEEP);
        ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());

        move.change(*ground, *stand);
        m_app.Step();
        EXPECT_FALSE(box->GetComponent<RigidBody>()->IsSleeping());
        m_app.Step(100);
        if (move.falls)
        {
            EXPECT_LT(box->GetTransform().Position().y, move.expectedY);
        }
        else
        {
            EXPECT_NEAR(box->GetTransform().Position().y, move.expectedY, 0.03f);
        }
        DestroyNow(box);
        DestroyNow(stand);
    }
}

TEST_F(PhysicsSleep, ASleepingKinematicLiftMovedByItsTransformCarriesTheSleepingBoxUp)
{
    SceneObject* lift = MakeObject("Lift", glm::vec3(0.0f, -0.5f, 0.0f));
    lift->AddComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, 1.0f, 4.0f));
    auto* liftBody = lift->AddComponent<RigidBody>();
    liftBody->SetKinematic(true);
    SceneObject* box = MakeBody("Box", glm::vec3(0.0f, 1.0f, 0.0f));
    // An awake kinematic body keeps what touches it awake: the box's two seconds start only once
    // the lift has fallen asleep.
    m_app.Step(FRAMES_TO_SLEEP + 100);
    ASSERT_TRUE(liftBody->IsSleeping());
    ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());

    for (int frame = 1; frame <= 100; ++frame)
    {
        lift->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f + 0.01f * static_cast<float>(frame), 0.0f));
        m_app.Step();
    }
    EXPECT_NEAR(lift->GetTransform().Position().y, 0.5f, 1.0e-5f);
    EXPECT_NEAR(box->GetTransform().Position().y, 1.5f, 0.05f);
}

// The pusher stands still long enough to fall asleep, then is moved by its parent's transform.
TEST_F(PhysicsSleep, ASleepingKinematicPusherMovedByItsParentPushesASleepingBoxAndIsReported)
{
    MakeGround();
    SceneObject* rail = MakeObject("Rail", glm::vec3(-3.0f, 0.0f, 0.0f));
    SceneObject* pusher = MakeObject("Pusher", glm::vec3(-3.0f, 0.5f, 0.0f), rail);
    pusher->AddComponent<BoxCollider>();
    pusher->AddComponent<RigidBody>()->SetKinematic(true);
    SceneObject* box = MakeBody("Box", glm::vec3(-1.4f, 0.5f, 0.0f));
    auto log = std::make_shared<ContactLog>();
    box->AddComponent<ContactRecorder>(log);
    m_app.Step(FRAMES_TO_SLEEP);
    ASSERT_TRUE(pusher->GetComponent<RigidBody>()->IsSleeping());
    ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
    EXPECT_EQ(CountCalls(*log, "collision enter", "Pusher"), 0u);

    for (int frame = 1; frame <= 40; ++frame)
    {
        rail->GetTransform().SetPosition(glm::vec3(-3.0f + 0.05f * static_cast<float>(frame), 0.0f, 0.0f));
        m_app.Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, -1.0f, 1.0e-5f);
    EXPECT_GT(box->GetTransform().Position().x, -1.0f + 0.9f);
    EXPECT_EQ(CountCalls(*log, "collision enter", "Pusher"), 1u);
}

TEST_F(PhysicsSleep, ASleepingBodyMovedByCodeIsSeenThereAtOnceAndFallsBack)
{
    MakeGround();
    SceneObject* trailer = MakeObject("Trailer", glm::vec3(0.0f));
    SceneObject* box = MakeBody("Box", glm::vec3(0.0f, 1.0f, 0.0f));
    box->SetParent(trailer);
    m_app.Step(FRAMES_TO_SLEEP);
    ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());

    // Moved through its parent: the body is teleported with it, and casts see it there.
    trailer->GetTransform().SetPosition(glm::vec3(5.0f, 3.0f, 0.0f));
    World().SyncTransforms();
    const auto hit = World().Raycast(glm::vec3(5.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Box");
    EXPECT_NEAR(hit->point.y, 4.0f, 1.0e-3f);
    EXPECT_FALSE(World().Raycast(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 9.5f).has_value());

    m_app.Step(150);
    EXPECT_NEAR(box->GetTransform().Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
}

}
