#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsSceneBuilders.h"
#include "platform/engine/Application.h"
#include "support/TestApp.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

class PhysicsContactHooks : public ::testing::Test
{
protected:
    PhysicsContactHooks()
    {
        m_ground = MakeGround();
        m_ground->AddComponent<ContactRecorder>(m_groundLog);
    }

    TestSupport::TestApp m_app;
    std::shared_ptr<ContactLog> m_groundLog = std::make_shared<ContactLog>();
    SceneObject* m_ground = nullptr;
};

TEST_F(PhysicsContactHooks, ATriggerReportsEnterStayAndExitOnBothSidesOncePerStep)
{
    auto triggerLog = std::make_shared<ContactLog>();
    auto ballLog = std::make_shared<ContactLog>();
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 4.0f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    water->AddComponent<ContactRecorder>(triggerLog);
    SceneObject* ball = MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 6.0f, 0.0f));
    ball->GetComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<ContactRecorder>(ballLog);

    m_app.Step(120);

    EXPECT_EQ(CountCalls(*triggerLog, "trigger enter", "Ball"), 1u);
    EXPECT_EQ(CountCalls(*triggerLog, "trigger exit", "Ball"), 1u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger enter", "Water"), 1u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger exit", "Water"), 1u);
    const size_t stays = CountCalls(*triggerLog, "trigger stay", "Ball");
    EXPECT_GT(stays, 3u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger stay", "Water"), stays);
    // Enter, then a stay in each later frame inside, then the exit, never two in one frame.
    ASSERT_EQ(triggerLog->size(), stays + 2);
    for (size_t i = 1; i < triggerLog->size(); ++i)
    {
        EXPECT_EQ((*triggerLog)[i].frame, (*triggerLog)[i - 1].frame + 1);
    }
    EXPECT_EQ(triggerLog->front().hook, "trigger enter");
    EXPECT_EQ(triggerLog->back().hook, "trigger exit");
}

TEST_F(PhysicsContactHooks, ALandingReportsItsImpulseAndALiftReportsTheExit)
{
    auto ballLog = std::make_shared<ContactLog>();
    SceneObject* ball = MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 3.0f, 0.0f), 2.0f);
    ball->AddComponent<ContactRecorder>(ballLog);
    m_app.Step(100);

    ASSERT_EQ(CountCalls(*ballLog, "collision enter", "Ground"), 1u);
    const Collision& landing = ballLog->front().collision;
    EXPECT_EQ(landing.collider->Owner().Name(), "Ground");
    EXPECT_FALSE(landing.body) << "the ground is static";
    EXPECT_GT(landing.impulse.y, 2.0f * 5.0f) << "at least the momentum of a 2 kg ball falling 2.5 m";
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1.0e-3f);
    EXPECT_LT(landing.relativeVelocity.y, -5.0f);

    ASSERT_EQ(CountCalls(*m_groundLog, "collision enter", "Ball"), 1u);
    const Collision& seenByGround = m_groundLog->front().collision;
    EXPECT_EQ(seenByGround.body.Get(), ball->GetComponent<RigidBody>());
    EXPECT_NEAR(seenByGround.impulse.y, -landing.impulse.y, 1.0e-4f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1.0e-3f);

    ball->GetComponent<RigidBody>()->SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(ball->GetTransform().Position().y, 10.0f);
    m_app.Step();
    EXPECT_EQ(CountCalls(*ballLog, "collision exit", "Ground"), 1u);
    EXPECT_EQ(CountCalls(*m_groundLog, "collision exit", "Ball"), 1u);
}

TEST_F(PhysicsContactHooks, EachColliderOfABodyReachesTheBodysObjectAsItsOwnPair)
{
    auto truckLog = std::make_shared<ContactLog>();
    auto finishLog = std::make_shared<ContactLog>();
    SceneObject* finish = MakeObject("Finish", glm::vec3(0.0f, 1.0f, 0.0f));
    auto* gate = finish->AddComponent<BoxCollider>();
    gate->SetSize(glm::vec3(6.0f, 2.0f, 1.0f));
    gate->SetTrigger(true);
    finish->AddComponent<ContactRecorder>(finishLog);

    SceneObject* truck = MakeObject("Truck", glm::vec3(0.0f, 1.0f, -3.0f));
    truck->SetTag("Vehicle");
    MakeObject("Cab", glm::vec3(-1.0f, 1.0f, -3.0f), truck)->AddComponent<BoxCollider>();
    MakeObject("Bed", glm::vec3(1.0f, 1.0f, -3.0f), truck)->AddComponent<BoxCollider>();
    auto* body = truck->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    truck->AddComponent<ContactRecorder>(truckLog);
    body->SetVelocity(glm::vec3(0.0f, 0.0f, 5.0f));

    m_app.Step(30);
    // Both parts cross the gate in the same step: two pairs, one call each.
    EXPECT_EQ(CountCalls(*finishLog, "trigger enter", "Cab"), 1u);
    EXPECT_EQ(CountCalls(*finishLog, "trigger enter", "Bed"), 1u);
    EXPECT_EQ(CountCalls(*truckLog, "trigger enter", "Finish"), 2u);
    for (const ContactCall& call : *finishLog)
    {
        if (call.hook == "trigger enter")
        {
            EXPECT_EQ(call.frame, finishLog->front().frame);
        }
    }
}

TEST_F(PhysicsContactHooks, TheTagOfTheTouchingBodyIsThereForTheHook)
{
    class VehicleGate : public Component
    {
    public:
        void OnTriggerEnter(Collider& other) override
        {
            RigidBody* body = other.AttachedRigidBody();
            if (body && body->Owner().CompareTag("Vehicle"))
            {
                ++vehicles;
            }
            else
            {
                ++others;
            }
        }
        int vehicles = 0;
        int others = 0;
    };
    SceneObject* gate = MakeObject("Gate", glm::vec3(0.0f, 3.0f, 0.0f));
    gate->AddComponent<BoxCollider>()->SetSize(glm::vec3(10.0f, 1.0f, 10.0f));
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* recorder = gate->AddComponent<VehicleGate>();
    MakeBody("Truck", glm::vec3(-2.0f, 5.0f, 0.0f))->SetTag("Vehicle");
    MakeBody("Rock", glm::vec3(2.0f, 5.0f, 0.0f));
    MakeObject("Pole", glm::vec3(0.0f, 3.0f, 3.0f))->AddComponent<BoxCollider>();
    m_app.Step(60);
    EXPECT_EQ(recorder->vehicles, 1);
    EXPECT_EQ(recorder->others, 1) << "the rock; the static pole never reports against a static trigger";
}

TEST_F(PhysicsContactHooks, APartnerDestroyedWhileTouchingGivesACollisionExitWithEmptyHandles)
{
    auto ballLog = std::make_shared<ContactLog>();
    SceneObject* ball = MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 1.0f, 0.0f));
    ball->AddComponent<ContactRecorder>(ballLog);
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 0.25f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    m_app.Step(60);
    ASSERT_EQ(CountCalls(*ballLog, "collision enter", "Ground"), 1u);
    ASSERT_EQ(CountCalls(*ballLog, "trigger enter", "Water"), 1u);

    DestroyNow(m_ground);
    DestroyNow(water);
    m_app.Step();
    EXPECT_EQ(CountCalls(*ballLog, "collision exit", ""), 1u);
    EXPECT_FALSE(ballLog->back().collision.collider);
    EXPECT_EQ(CountCalls(*ballLog, "trigger exit", "Water"), 0u);
}

TEST_F(PhysicsContactHooks, AThrowingHookIsReportedAndTheOthersStillRun)
{
    auto firstLog = std::make_shared<ContactLog>();
    auto secondLog = std::make_shared<ContactLog>();
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 2.0f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    water->AddComponent<ContactRecorder>(firstLog, true);
    water->AddComponent<ContactRecorder>(secondLog);
    MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 3.0f, 0.0f));
    m_app.ExpectError("recorder refuses");
    m_app.Step(30);
    EXPECT_EQ(CountCalls(*firstLog, "trigger enter", "Ball"), 1u);
    EXPECT_EQ(CountCalls(*secondLog, "trigger enter", "Ball"), 1u);
    ASSERT_FALSE(m_app.Errors().empty());
    EXPECT_NE(m_app.Errors().front().find("recorder refuses"), std::string::npos);
}

TEST_F(PhysicsContactHooks, ADisabledColliderLeavesTheWorldAndItsPartnersGetTheirExit)
{
    auto triggerLog = std::make_shared<ContactLog>();
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 0.5f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    water->AddComponent<ContactRecorder>(triggerLog);
    SceneObject* ball = MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 0.6f, 0.0f));
    m_app.Step(10);
    ASSERT_EQ(CountCalls(*triggerLog, "trigger enter", "Ball"), 1u);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    m_app.Step();
    EXPECT_EQ(CountCalls(*triggerLog, "trigger exit", "Ball"), 1u);
    const auto hit = PhysicsWorld::Current()->Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), 100.0f,
                                                       ALL_LAYERS_MASK, TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Ground");
}

}
