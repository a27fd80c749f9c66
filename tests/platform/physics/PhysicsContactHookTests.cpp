/*
 * Plays small scenes through the running application and checks which contact hooks reach which
 * components, how often and in which frame. A ContactRecorder on an object writes its calls into a
 * shared ContactLog, and the tests count or walk the entries after stepping. The fixture supplies
 * the ground and its log; each test adds its own objects before its first step. Some tests change
 * the world from inside a hook, by disabling a collider or by stepping again, and the last one
 * repeats the same fall to compare the recorded sequences.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsSceneBuilders.h"
#include "platform/engine/Application.h"
#include "support/TestApp.h"

namespace
{

using namespace Platform;
using namespace PhysicsTest;

// m_app is declared first, so it exists before the constructor body builds the ground and is
// destroyed after the other members. The log is held by shared pointer, so a test can read it even
// when the object that carried the recorder is gone.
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

    // Long enough for the ball to fall right through the water and out below it. A run that ended
    // inside would have no exit to count.
    m_app.Step(120);

    EXPECT_EQ(CountCalls(*triggerLog, "trigger enter", "Ball"), 1u);
    EXPECT_EQ(CountCalls(*triggerLog, "trigger exit", "Ball"), 1u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger enter", "Water"), 1u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger exit", "Water"), 1u);
    // How many stays there are depends on how the fall divides into steps, so the number is
    // measured on one side and has to match on the other.
    const size_t stays = CountCalls(*triggerLog, "trigger stay", "Ball");
    EXPECT_GT(stays, 3u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger stay", "Water"), stays);
    // Enter, then a stay in each later frame inside, then the exit, never two in one frame.
    ASSERT_EQ(triggerLog->size(), stays + 2);
    // The trigger's log suits this check because the ball is the one thing that falls through the
    // water; the ball's own log can also hold calls about the ground.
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
    // The bound is 2 kg times 5 m/s, or 10. Under ordinary gravity a fall of 2.5 m ends at about 7
    // m/s, hence about 14, which leaves room for the error of stepping.
    EXPECT_GT(landing.impulse.y, 2.0f * 5.0f) << "at least the momentum of a 2 kg ball falling 2.5 m";
    ASSERT_FALSE(landing.contacts.empty());
    // Each side gets the collision from its own view. Here the normal points up, from the ground
    // to the ball; in the ground's entry below, normal and impulse are turned round.
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1.0e-3f);
    EXPECT_LT(landing.relativeVelocity.y, -5.0f);

    ASSERT_EQ(CountCalls(*m_groundLog, "collision enter", "Ball"), 1u);
    // Like landing, this refers to an entry inside a log, so both are read before the next step
    // adds calls.
    const Collision& seenByGround = m_groundLog->front().collision;
    EXPECT_EQ(seenByGround.body.Get(), ball->GetComponent<RigidBody>());
    EXPECT_NEAR(seenByGround.impulse.y, -landing.impulse.y, 1.0e-4f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1.0e-3f);

    // The move reaches the transform at once, without a step. The exits come with the step after
    // it, when the pair no longer touches.
    ball->GetComponent<RigidBody>()->SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(ball->GetTransform().Position().y, 10.0f);
    m_app.Step();
    EXPECT_EQ(CountCalls(*ballLog, "collision exit", "Ground"), 1u);
    EXPECT_EQ(CountCalls(*m_groundLog, "collision exit", "Ball"), 1u);
}

// The recorder sits on the truck while the colliders sit on its children, so the calls reach it
// through the body. The gate sees Cab and Bed by name; the truck sees Finish twice, once for each
// of its colliders.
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
    // A step is 0.02 s, so 30 steps at 5 units a second carry the truck 3 units, from z = -3 to
    // the middle of the gate at 0. Cab and Bed share the same z and, at x = -1 and 1, both lie
    // within the gate's span of -3 to 3.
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
            // Null for a collider without a body, which then counts under others. The pole would
            // raise that count to 2 if it reported.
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
    // Stands inside the gate from the start: the gate reaches from -5 to 5 along z and the pole is
    // at 3.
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
    // Low enough that the ball resting on the ground is still inside it, so both partners are
    // being touched when they are destroyed.
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 0.25f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    m_app.Step(60);
    ASSERT_EQ(CountCalls(*ballLog, "collision enter", "Ground"), 1u);
    ASSERT_EQ(CountCalls(*ballLog, "trigger enter", "Water"), 1u);

    // Both go without a step between them, so the single step below has to deal with both losses.
    DestroyNow(m_ground);
    DestroyNow(water);
    m_app.Step();
    EXPECT_EQ(CountCalls(*ballLog, "collision exit", ""), 1u);
    EXPECT_FALSE(ballLog->back().collision.collider);
    // A Collision holds handles, which can be empty, so its exit can still be delivered. A trigger
    // hook such as OnTriggerEnter takes a Collider reference, which needs a living collider.
    EXPECT_EQ(CountCalls(*ballLog, "trigger exit", "Water"), 0u);
}

TEST_F(PhysicsContactHooks, AThrowingHookIsReportedAndTheOthersStillRun)
{
    auto firstLog = std::make_shared<ContactLog>();
    auto secondLog = std::make_shared<ContactLog>();
    SceneObject* water = MakeObject("Water", glm::vec3(0.0f, 2.0f, 0.0f));
    water->AddComponent<BoxCollider>()->SetTrigger(true);
    // This recorder throws, yet its own log still has to show the enter. The second one, on the
    // same object, must get its call despite the exception.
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
    // Unlike a destroyed partner, the ball object still exists, so the exit can name it.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    m_app.Step();
    EXPECT_EQ(CountCalls(*triggerLog, "trigger exit", "Ball"), 1u);
    // The water lies above the ground on this line, so the ray has to ignore triggers. With the
    // ball's collider out of the world, the ground is then the first thing to hit.
    const auto hit = PhysicsWorld::Current()->Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0, -1, 0), 100.0f,
                                                       ALL_LAYERS_MASK, TriggerQuery::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Owner().Name(), "Ground");
}

// Runs `action` on the first trigger enter it receives.
class OnFirstTriggerEnter : public Component
{
public:
    explicit OnFirstTriggerEnter(std::function<void(Collider& other)> action) : m_action(std::move(action)) {}

    void OnTriggerEnter(Collider& other) override
    {
        // The member is emptied before the action runs. If the action steps the world and another
        // enter arrives during the call, that enter finds nothing to run, and the local copy keeps
        // the running function alive.
        if (auto action = std::exchange(m_action, nullptr))
        {
            action(other);
        }
    }

private:
    std::function<void(Collider& other)> m_action;
};

// A pickup taken in its own enter hook leaves the world then and there; the one that took it still
// gets its exit at the next step, naming it.
TEST_F(PhysicsContactHooks, AColliderDisabledByAContactHookStillGivesItsPartnerTheExit)
{
    auto ballLog = std::make_shared<ContactLog>();
    SceneObject* coin = MakeObject("Coin", glm::vec3(0.0f, 2.0f, 0.0f));
    coin->AddComponent<BoxCollider>()->SetTrigger(true);
    coin->AddComponent<OnFirstTriggerEnter>(
        [coinRef = Ref<SceneObject>(coin)](Collider&) { coinRef->GetComponent<BoxCollider>()->SetEnabled(false); });
    SceneObject* ball = MakeBody<SphereCollider>("Ball", glm::vec3(0.0f, 3.0f, 0.0f));
    ball->AddComponent<ContactRecorder>(ballLog);
    m_app.Step(60);
    // The coin is switched off while the calls of the step are still being handed out. The ball's
    // enter has to arrive whichever of the two sides is called first.
    EXPECT_EQ(CountCalls(*ballLog, "trigger enter", "Coin"), 1u);
    EXPECT_EQ(CountCalls(*ballLog, "trigger exit", "Coin"), 1u);
}

TEST_F(PhysicsContactHooks, AHookThatStepsTheWorldLosesNoneOfTheStepItWasCalledFrom)
{
    auto logA = std::make_shared<ContactLog>();
    auto logB = std::make_shared<ContactLog>();
    for (float x : {0.0f, 3.0f})
    {
        SceneObject* zone = MakeObject(x == 0.0f ? "ZoneA" : "ZoneB", glm::vec3(x, 4.0f, 0.0f));
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
    }
    // Both balls start one unit above their zones, so they enter in the same step. The hook of
    // ZoneA then runs a whole further step from inside the outer one, and the calls for ZoneB must
    // neither be lost nor come twice.
    SceneObject::Find("ZoneA")->AddComponent<OnFirstTriggerEnter>(
        [](Collider&) { PhysicsWorld::Current()->FixedStep(TestSupport::TestApp::FRAME_SECONDS); });
    MakeBody<SphereCollider>("BallA", glm::vec3(0.0f, 5.0f, 0.0f))->AddComponent<ContactRecorder>(logA);
    MakeBody<SphereCollider>("BallB", glm::vec3(3.0f, 5.0f, 0.0f))->AddComponent<ContactRecorder>(logB);
    m_app.Step(60);
    for (const auto& [log, zone] : {std::pair{logA, "ZoneA"}, std::pair{logB, "ZoneB"}})
    {
        SCOPED_TRACE(zone);
        EXPECT_EQ(CountCalls(*log, "trigger enter", zone), 1u);
        EXPECT_EQ(CountCalls(*log, "trigger exit", zone), 1u);
        EXPECT_GT(CountCalls(*log, "trigger stay", zone), 3u);
    }
}

// The same fall, landing, rest and lift five times over: each time must report the same, whether
// the box fell asleep on the ground (its pairs then carried over unread) or was lifted awake.
TEST_F(PhysicsContactHooks, EveryLandingAndLiftReportsTheSameWhetherTheBoxSleptOrNot)
{
    SceneObject* zone = MakeObject("Zone", glm::vec3(0.0f, 4.0f, 0.0f));
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* puddle = MakeObject("Puddle", glm::vec3(0.0f, 0.1f, 0.0f));
    // Centred at y = 0.1 and 0.2 high, it reaches from the ground at 0 up to 0.2, so a box at rest
    // on the ground stands in it.
    puddle->AddComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, 0.2f, 4.0f));
    puddle->GetComponent<BoxCollider>()->SetTrigger(true);
    auto boxLog = std::make_shared<ContactLog>();
    SceneObject* box = MakeBody("Box", glm::vec3(0.0f, 6.0f, 0.0f), 3.0f);
    box->AddComponent<ContactRecorder>(boxLog);
    auto* body = box->GetComponent<RigidBody>();

    std::vector<std::vector<std::string>> cycles;
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // Clearing here, after the lift step of the cycle before, keeps that cycle's exits out of
        // this one.
        boxLog->clear();
        m_groundLog->clear();
        // Cycles 0, 2 and 4 rest long enough in 250 steps to fall asleep; cycles 1 and 3 are
        // lifted after 80, still awake.
        const bool sleeps = cycle % 2 == 0;
        m_app.Step(sleeps ? 250 : 80);
        EXPECT_EQ(body->IsSleeping(), sleeps);
        body->SetPosition(glm::vec3(0.0f, 6.0f, 0.0f));
        m_app.Step();

        ASSERT_EQ(CountCalls(*boxLog, "collision enter", "Ground"), 1u);
        // The assertion above, that there is exactly one such call, lets the result of find_if be
        // used without comparing it to end().
        const Collision& landing = std::find_if(boxLog->begin(), boxLog->end(), [](const ContactCall& call) {
                                       return call.hook == "collision enter";
                                   })->collision;
        EXPECT_FALSE(landing.contacts.empty());
        EXPECT_LE(landing.contacts.size(), 4u) << "points of an earlier event left over";
        EXPECT_GT(landing.impulse.y, 0.0f);
        EXPECT_EQ(CountCalls(*boxLog, "collision exit", "Ground"), 1u);
        EXPECT_EQ(CountCalls(*m_groundLog, "collision enter", "Box"), 1u);
        EXPECT_EQ(CountCalls(*m_groundLog, "collision exit", "Box"), 1u);
        EXPECT_EQ(CountCalls(*boxLog, "trigger enter", "Zone"), 1u);
        EXPECT_EQ(CountCalls(*boxLog, "trigger exit", "Zone"), 1u);
        EXPECT_EQ(CountCalls(*boxLog, "trigger enter", "Puddle"), 1u);
        EXPECT_EQ(CountCalls(*boxLog, "trigger exit", "Puddle"), 1u);
        // Resting in the puddle, asleep or not, it stays there every frame until it is lifted.
        int lastPuddleFrame = -1;
        // The enter sets the starting frame, and each later puddle call has to follow by one. An
        // enter in frame 60 must be followed by a stay in 61, then 62, up to the exit. Calls about
        // other objects leave the remembered frame as it is.
        for (const ContactCall& call : *boxLog)
        {
            if (call.other == "Puddle" && call.hook != "trigger enter")
            {
                EXPECT_EQ(call.frame, lastPuddleFrame + 1) << call.hook;
            }
            lastPuddleFrame = call.other == "Puddle" ? call.frame : lastPuddleFrame;
        }
        std::vector<std::string> hooks;
        for (const ContactCall& call : *boxLog)
        {
            // Stays in the puddle differ in number between 250 and 80 steps, so they are left out.
            // Stays in the zone are kept, since the fall through it should take equally many steps
            // in the cycles compared.
            if (call.hook != "trigger stay" || call.other != "Puddle")
            {
                hooks.push_back(call.hook + " " + call.other);
            }
        }
        cycles.push_back(hooks);
    }
    // The first cycle starts at rest from its creation; the others each fall from the lift before.
    for (size_t cycle = 2; cycle < cycles.size(); ++cycle)
    {
        // Cycle 1 was lifted awake. Cycles 2 and 4 therefore set a sleeping box against an awake
        // one, and cycle 3 sets awake against awake.
        EXPECT_EQ(cycles[cycle], cycles[1]) << "cycle " << cycle;
    }
}
}
