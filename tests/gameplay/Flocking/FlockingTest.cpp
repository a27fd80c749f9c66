/*
 * Checks the steering of a flock: attraction to a leader, repulsion between agents, searches for
 * the nearest agent, and finally the resulting motion through the physics. Most tests call the
 * calculations directly on agents placed by hand, so the expected numbers follow from the
 * distances alone. Agents register with the manager instance, so a FlockRig must be alive before
 * MakeAgent is called.
 */
#include "gameplay/Flocking/FlockManager.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "gameplay/Flocking/FlockAgent.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::FlockAgent;
using QVGameplay::FlockManager;

// Gravity is off so that a body does not fall while the flock velocities are being tested.
Platform::RigidBody* MakeBody(const char* name, glm::vec3 position)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto* body = object->AddComponent<Platform::RigidBody>();
    body->SetUseGravity(false);
    object->AddComponent<Platform::SphereCollider>()->SetRadius(0.4f);
    return body;
}

FlockAgent* MakeAgent(glm::vec3 position)
{
    FlockAgent* agent = MakeBody("Agent", position)->Owner().AddComponent<FlockAgent>();
    FlockManager::Instance()->RegisterFlockAgent(agent);
    return agent;
}

struct FlockRig
{
    // Must stay ahead of the manager and the leader, whose initialisers need a running
    // application.
    TestSupport::TestApp app;
    FlockManager& manager = *FlockManager::Instance();
    Platform::RigidBody* leader = MakeBody("Leader", {0, 0, 0});

    FlockRig() { manager.RegisterLeader(leader); }
};

TEST(FlockingTest, AttractionGrowsFromTheMinimumToTheMaximumRange)
{
    // Strength rises linearly from 0 at distance 2 to 1 at distance 8, so 5 gives (5 - 2) / (8 -
    // 2) = 0.5. Outside that span it stays at 0 or 1.
    const std::vector<std::pair<float, float>> cases = {{1.0f, 0.0f},
                                                        {2.0f, 0.0f},
                                                        {5.0f, 0.5f},
                                                        {8.0f, 1.0f},
                                                        {20.0f, 1.0f}};
    for (const auto& [distance, strength] : cases)
    {
        FlockRig rig;
        // The agent is alone, so no repulsion mixes into the result. Its height of 3 must not
        // count towards the distance.
        FlockAgent* agent = MakeAgent({distance, 3.0f, 0.0f});
        const glm::vec3 velocity = agent->CalculateFlockVelocity();
        EXPECT_NEAR(glm::length(velocity), 46.8f * strength, 1e-3f) << distance;
        EXPECT_EQ(velocity.y, 0.0f) << "heights play no part";
        if (strength > 0.0f)
        {
            EXPECT_LT(velocity.x, 0.0f) << "towards the leader";
        }
    }

    FlockRig equalRanges;
    FlockManager::Tuning tuning;
    // Equal ranges leave a ramp of zero width, which would mean dividing by zero; an agent beyond
    // it must still get the full strength.
    tuning.minAttractionRange = tuning.maxAttractionRange = 4.0f;
    equalRanges.manager.SetTuning(tuning);
    EXPECT_NEAR(glm::length(MakeAgent({4.5f, 0, 0})->CalculateFlockVelocity()), 46.8f, 1e-3f);
}

TEST(FlockingTest, RepulsionWithinTenRangesAndNoneFromTheSameSpot)
{
    FlockRig rig;
    FlockAgent* agent = MakeAgent({0, 0, 100});
    FlockAgent* far = MakeAgent({0, 0, 120});
    EXPECT_EQ(rig.manager.CumulativeRepulsiveForce(*agent), glm::vec3(0.0f));
    Platform::DestroyNow(&far->Owner());

    // The offset is 3 across and 5 up, and only the 3 counts.
    FlockAgent* near = MakeAgent({3, 5, 100});
    const glm::vec3 push = rig.manager.CumulativeRepulsiveForce(*agent);
    EXPECT_NEAR(push.x, -0.5f, 1e-5f) << "strength 1.5 / 3, away from the other";
    EXPECT_NEAR(push.z, 0.0f, 1e-5f);

    // An agent on the same spot has no direction to push in, and dividing by its zero distance
    // would spoil the sum. It adds nothing, so the push from the other agent is unchanged.
    MakeAgent({0, 0, 100});
    const glm::vec3 withTwin = rig.manager.CumulativeRepulsiveForce(*agent);
    EXPECT_TRUE(std::isfinite(withTwin.x) && std::isfinite(withTwin.z));
    EXPECT_NEAR(withTwin.x, -0.5f, 1e-5f);
    EXPECT_EQ(rig.manager.GetClosestAgent(*near), agent) << "the first of two at the same distance";
}

TEST(FlockingTest, FollowOnlyAgentsMatchTheLeaderAndKeepApartWeakly)
{
    FlockRig rig;
    rig.leader->SetVelocity({4, 0, 0});
    FlockAgent* agent = MakeAgent({20, 0, 0});
    MakeAgent({23, 0, 0});
    agent->SetFollowMode(FlockAgent::FollowMode::DONT_MOVE_TOWARDS_LEADER);
    // Fixes the weighting so that the repulsion term can be worked out exactly.
    agent->SetPersonalSpaceWeighting(1.0f);
    const glm::vec3 velocity = agent->CalculateFlockVelocity();
    // Half the leader's speed of 4 gives 2, and the neighbour 3 away pushes back by 0.5 * 2 * 0.05
    // = 0.05, leaving 1.95. At distance 20 the usual attraction would swamp this, so the test also
    // shows that it is left out.
    EXPECT_NEAR(velocity.x, 4.0f * 0.5f - 0.5f * 2.0f * 0.05f, 1e-5f);
}

TEST(FlockingTest, NearestAgentThatCanActWithinASquaredRadius)
{
    FlockRig rig;
    FlockAgent* from = MakeAgent({0, 0, 0});
    FlockAgent* busy = MakeAgent({1, 0, 0});
    FlockAgent* idle = MakeAgent({3, 0, 0});
    busy->SetCanMove(false);
    auto canMove = [](const FlockAgent& agent) { return agent.CanMove(); };
    // The limit is compared with the squared distance: the idle agent is 3 away, so 9 passes under
    // 10 but not under 8. The nearer agent is passed over because it fails the predicate.
    EXPECT_EQ(rig.manager.GetClosestAgentThatCanDoSomething(*from, canMove, 10.0f), idle);
    EXPECT_EQ(rig.manager.GetClosestAgentThatCanDoSomething(*from, canMove, 8.0f), nullptr) << "9 is not below 8";
    EXPECT_EQ(rig.manager.GetClosestAgent(*from), busy);
    EXPECT_EQ(rig.manager.SizeOfFlock(), 3);
    EXPECT_EQ(idle->IdNumber(), static_cast<std::int32_t>(idle->Owner().Id().index));
    rig.manager.ClearAgentList();
    EXPECT_EQ(rig.manager.GetClosestAgent(*from), nullptr);
}

TEST(FlockingTest, AgentsFollowAMovingLeaderThroughThePhysicsAtTheSpeedLimit)
{
    FlockRig rig;
    // A kinematic leader is not shoved aside when the agents crowd in on it.
    rig.leader->SetKinematic(true);
    std::vector<FlockAgent*> agents;
    for (int i = 0; i < 6; ++i)
    {
        // The agents start 30 to 40 away, in two rows one unit apart so that they do not form a
        // single line.
        agents.push_back(MakeAgent({30.0f + 2.0f * static_cast<float>(i), 0.0f, static_cast<float>(i % 2)}));
    }
    rig.app.Step();
    for (FlockAgent* agent : agents)
    {
        EXPECT_NEAR(glm::length(agent->Body()->Velocity()), 10.0f, 1e-3f) << "limited from far beyond";
        EXPECT_GE(agent->PersonalSpaceWeighting(), 0.8f);
        EXPECT_LE(agent->PersonalSpaceWeighting(), 1.25f);
    }
    // Long enough to cover the distance at speed 10 and settle around the leader.
    rig.app.Step(300);
    for (FlockAgent* agent : agents)
    {
        const glm::vec3 offset = QVGameplay::HorizontalOffset(rig.leader->Position(), agent->Position());
        EXPECT_LT(glm::length(offset), 12.0f) << "drawn in towards the leader";
    }
    // An agent that may not move has to be brought to rest, not left to drift on with its last
    // velocity.
    agents[0]->SetCanMove(false);
    rig.app.Step(2);
    EXPECT_LT(glm::length(agents[0]->Body()->Velocity()), 1e-3f);
}

}
