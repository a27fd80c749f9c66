#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsSceneBuilders.h"
#include "support/TestApp.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

const glm::vec3 DOWN(0.0f, -1.0f, 0.0f);

// The world reads a transform again only when it, or a parent, has changed since it last read it;
// these scenes change the scene in the ways that must still reach the simulation.
class PhysicsBinding : public ::testing::Test
{
protected:
    PhysicsWorld& World() { return m_app->Service<PhysicsWorld>(); }

    // The name of the object whose collider a ray straight down through (x, z) meets first, or ""
    // when it meets nothing.
    std::string HitBelow(float x, float z)
    {
        const auto hit = World().Raycast(glm::vec3(x, 50.0f, z), DOWN, 100.0f);
        return hit ? hit->collider->Owner().Name() : "";
    }

    // A body that floats where it is put.
    SceneObject* MakeFloatingBody(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr)
    {
        SceneObject* object = MakeObject(name, position, parent);
        object->AddComponent<BoxCollider>();
        object->AddComponent<RigidBody>()->SetUseGravity(false);
        return object;
    }

    TestSupport::TestApp m_app;
};

TEST_F(PhysicsBinding, AStaticColliderFollowsWhicheverOfItsObjectsMoves)
{
    SceneObject* root = MakeObject("Root", glm::vec3(0.0f));
    SceneObject* arm = MakeObject("Arm", glm::vec3(0.0f), root);
    SceneObject* post = MakeObject("Post", glm::vec3(0.0f), arm);
    post->AddComponent<BoxCollider>();
    m_app.Step(3);
    ASSERT_EQ(HitBelow(0.0f, 0.0f), "Post");

    // Each move is taken by the next step, or at once by SyncTransforms; every one builds on the
    // last, so a stale reading of any of them shows.
    float x = 0.0f;
    for (SceneObject* moved : {post, arm, root, arm, post, root})
    {
        SCOPED_TRACE(moved->Name());
        moved->GetTransform().SetLocalPosition(moved->GetTransform().LocalPosition() + glm::vec3(4.0f, 0.0f, 0.0f));
        x += 4.0f;
        if (moved == arm)
        {
            World().SyncTransforms();
        }
        else
        {
            m_app.Step();
        }
        EXPECT_EQ(HitBelow(x, 0.0f), "Post");
        EXPECT_EQ(HitBelow(x - 4.0f, 0.0f), "");
    }

    // A turn of a parent swings the collider round it, and a layer change of the object is taken.
    root->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    post->SetLayer(World().Layers().NameToLayer("terrain"));
    m_app.Step();
    const glm::vec3 swung = post->GetTransform().Position();
    EXPECT_EQ(HitBelow(swung.x, swung.z), "Post");
    EXPECT_TRUE(
        World().Raycast(swung + glm::vec3(0.0f, 5.0f, 0.0f), DOWN, 10.0f, World().Layers().GetMask({"terrain"})));
}

TEST_F(PhysicsBinding, ReparentingMovesAColliderIntoAndOutOfBodies)
{
    SceneObject* cart = MakeFloatingBody("Cart", glm::vec3(0.0f, 2.0f, 0.0f));
    SceneObject* wagon = MakeFloatingBody("Wagon", glm::vec3(0.0f, 2.0f, 20.0f));
    SceneObject* plank = MakeObject("Plank", glm::vec3(2.0f, 2.0f, 0.0f));
    auto* collider = plank->AddComponent<BoxCollider>();
    auto* cartBody = cart->GetComponent<RigidBody>();
    m_app.Step(2);
    ASSERT_EQ(collider->AttachedRigidBody(), nullptr);

    plank->SetParent(cart);
    m_app.Step();
    EXPECT_EQ(collider->AttachedRigidBody(), cartBody);
    // Two equal boxes: the centre of mass is half way between them.
    EXPECT_NEAR(cartBody->CenterOfMass().x, 1.0f, 1.0e-4f);
    cartBody->SetVelocity(glm::vec3(0.0f, 0.0f, 5.0f));
    m_app.Step(10);
    const glm::vec3 carried = plank->GetTransform().Position();
    EXPECT_NEAR(carried.z, 1.0f, 1.0e-3f);
    EXPECT_EQ(HitBelow(carried.x, carried.z), "Plank") << "the collider moved with the body";
    EXPECT_EQ(HitBelow(2.0f, 0.0f), "");

    // Out to the root: static again, where it is now, and the cart is one box again.
    plank->SetParent(nullptr);
    cartBody->SetVelocity(glm::vec3(0.0f));
    m_app.Step();
    EXPECT_EQ(collider->AttachedRigidBody(), nullptr);
    EXPECT_NEAR(cartBody->CenterOfMass().x, 0.0f, 1.0e-4f);
    m_app.Step(10);
    EXPECT_EQ(HitBelow(carried.x, carried.z), "Plank");

    // Straight from one body into another, keeping its local pose: nothing of its own transform
    // changes but its parent.
    plank->SetParent(cart);
    m_app.Step();
    const glm::vec3 local = plank->GetTransform().LocalPosition();
    plank->SetParent(wagon, false);
    m_app.Step();
    EXPECT_EQ(collider->AttachedRigidBody(), wagon->GetComponent<RigidBody>());
    EXPECT_NEAR(cartBody->CenterOfMass().x, 0.0f, 1.0e-4f);
    EXPECT_NEAR(wagon->GetComponent<RigidBody>()->CenterOfMass().x, local.x * 0.5f, 1.0e-4f);
    EXPECT_EQ(HitBelow(local.x, 20.0f + local.z), "Plank");
}

TEST_F(PhysicsBinding, AColliderMovedInsideItsBodyReshapesTheBody)
{
    SceneObject* cart = MakeFloatingBody("Cart", glm::vec3(0.0f, 2.0f, 0.0f));
    SceneObject* bumper = MakeObject("Bumper", glm::vec3(1.5f, 2.0f, 0.0f), cart);
    bumper->AddComponent<SphereCollider>();
    auto* body = cart->GetComponent<RigidBody>();
    // Long enough for the still body to fall asleep, so that the world has stopped writing it.
    m_app.Step(150);
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_EQ(HitBelow(1.5f, 0.0f), "Bumper");

    bumper->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    m_app.Step();
    EXPECT_EQ(HitBelow(0.0f, 3.0f), "Bumper");
    EXPECT_EQ(HitBelow(1.5f, 0.0f), "");
    EXPECT_LT(glm::length(cart->GetTransform().Position() - glm::vec3(0.0f, 2.0f, 0.0f)), 1.0e-5f)
        << "the body stays where it was";
}

TEST_F(PhysicsBinding, EntriesLeavingFromTheMiddleLeaveTheOthersBoundRight)
{
    std::vector<SceneObject*> posts;
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 6; ++i)
    {
        SceneObject* post = MakeObject("Post" + std::to_string(i), glm::vec3(3.0f * static_cast<float>(i), 0.0f, 0.0f));
        post->AddComponent<BoxCollider>();
        posts.push_back(post);
        bodies.push_back(
            MakeFloatingBody("Body" + std::to_string(i), glm::vec3(3.0f * static_cast<float>(i), 0.0f, 10.0f)));
    }
    m_app.Step(2);

    posts[1]->GetComponent<BoxCollider>()->SetEnabled(false);
    DestroyNow(posts[3]);
    bodies[1]->GetComponent<RigidBody>()->SetEnabled(false);
    DestroyNow(bodies[3]);
    // Newcomers take the freed slots; casts must still name the right components.
    SceneObject* late = MakeObject("Late", glm::vec3(0.0f, 0.0f, -10.0f));
    late->AddComponent<BoxCollider>();
    m_app.Step();
    EXPECT_EQ(HitBelow(3.0f, 0.0f), "");
    EXPECT_EQ(HitBelow(9.0f, 0.0f), "");
    EXPECT_EQ(HitBelow(0.0f, -10.0f), "Late");

    // Every binding left is still its own: each moved object is found where it went, and each
    // body written through its component moves its own transform.
    for (int i : {0, 2, 4, 5})
    {
        const float x = 3.0f * static_cast<float>(i);
        posts[static_cast<size_t>(i)]->GetTransform().SetPosition(glm::vec3(x, 0.0f, 5.0f));
        bodies[static_cast<size_t>(i)]->GetTransform().SetPosition(glm::vec3(x, 0.0f, 15.0f));
    }
    m_app.Step();
    for (int i : {0, 2, 4, 5})
    {
        SCOPED_TRACE(i);
        const float x = 3.0f * static_cast<float>(i);
        EXPECT_EQ(HitBelow(x, 5.0f), "Post" + std::to_string(i));
        EXPECT_EQ(HitBelow(x, 15.0f), "Body" + std::to_string(i));
        EXPECT_EQ(HitBelow(x, 10.0f), "");
        RigidBody* body = bodies[static_cast<size_t>(i)]->GetComponent<RigidBody>();
        body->SetPosition(glm::vec3(x, 5.0f, 15.0f));
        EXPECT_EQ(bodies[static_cast<size_t>(i)]->GetTransform().Position(), glm::vec3(x, 5.0f, 15.0f));
    }

    // Back in the world, they start from where their objects are now.
    posts[1]->GetTransform().SetPosition(glm::vec3(3.0f, 0.0f, 5.0f));
    posts[1]->GetComponent<BoxCollider>()->SetEnabled(true);
    bodies[1]->GetTransform().SetPosition(glm::vec3(3.0f, 0.0f, 15.0f));
    bodies[1]->GetComponent<RigidBody>()->SetEnabled(true);
    m_app.Step();
    EXPECT_EQ(HitBelow(3.0f, 5.0f), "Post1");
    EXPECT_EQ(HitBelow(3.0f, 15.0f), "Body1");
    EXPECT_EQ(HitBelow(3.0f, 10.0f), "");
}

TEST_F(PhysicsBinding, ObjectsDeactivatedAndMovedComeBackWhereTheyAre)
{
    SceneObject* group = MakeObject("Group", glm::vec3(0.0f));
    MakeObject("Post", glm::vec3(0.0f), group)->AddComponent<BoxCollider>();
    MakeFloatingBody("Body", glm::vec3(0.0f, 0.0f, 5.0f), group);
    m_app.Step(2);
    group->SetActive(false);
    m_app.Step();
    EXPECT_EQ(HitBelow(0.0f, 0.0f), "");
    EXPECT_EQ(HitBelow(0.0f, 5.0f), "");

    group->GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    m_app.Step();
    group->SetActive(true);
    m_app.Step();
    EXPECT_EQ(HitBelow(10.0f, 0.0f), "Post");
    EXPECT_EQ(HitBelow(10.0f, 5.0f), "Body");
    EXPECT_EQ(HitBelow(0.0f, 0.0f), "");
}

}
