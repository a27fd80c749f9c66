/*
 * Steers one follower by writing a fresh velocity into its rigid body each frame. `OnFrame` takes
 * the weighted sum of leader velocity, attraction and repulsion from `CalculateFlockVelocity` and
 * cuts it to the flock's maximum speed. Tuning, leader and neighbours come from the
 * `FlockManager`; without one the velocity is zero. Attraction and repulsion are horizontal, so
 * vertical speed comes from the leader alone.
 */
#include "gameplay/Flocking/FlockAgent.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/Debugging/Debugger.h"
#include "gameplay/Flocking/FlockManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

namespace
{

constexpr float MIN_PERSONAL_SPACE = 0.8f;
constexpr float MAX_PERSONAL_SPACE = 1.25f;
// Agents that only match the leader keep apart at a twentieth of the usual push.
constexpr float FOLLOW_ONLY_REPULSION = 0.05f;

}

glm::vec3 LimitMagnitude(const glm::vec3& vector, float maximum)
{
    const float length = glm::length(vector);
    // Length 20 with a maximum of 10 is halved. The second test matters for a negative maximum,
    // where a zero vector would otherwise be divided by its length.
    return length > maximum && length > 0.0f ? vector * (maximum / length) : vector;
}

void FlockAgent::OnCreated()
{
    m_rigidbody = GetComponent<Platform::RigidBody>();
}

void FlockAgent::OnStart()
{
    Platform::Application* app = Platform::Application::Current();
    const auto random = app != nullptr ? static_cast<float>(app->RandomValue()) : 0.0f;
    // A random value of 0 gives 0.8 and 0.5 gives 1.025. A weighting set before `OnStart` is
    // replaced here.
    m_personalSpaceWeighting = glm::mix(MIN_PERSONAL_SPACE, MAX_PERSONAL_SPACE, random);
}

glm::vec3 FlockAgent::Position() const
{
    const Platform::RigidBody* body = m_rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform().Position();
}

glm::vec3 FlockAgent::CalculateFlockVelocity() const
{
    FlockManager* manager = FlockManager::Instance();
    if (manager == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const FlockManager::Tuning& tuning = manager->GetTuning();
    const glm::vec3 leaderVelocity = manager->GetLeaderVelocity();
    const glm::vec3 repulsion = manager->CumulativeRepulsiveForce(*this);
    float repulsionWeight = tuning.repulsionWeighting;
    glm::vec3 attraction(0.0f);
    if (m_followMode == FollowMode::NORMAL)
    {
        if (const Platform::RigidBody* leader = manager->GetLeader())
        {
            const glm::vec3 offset = HorizontalOffset(Position(), leader->Position());
            const float distance = glm::length(offset);
            const float span = tuning.maxAttractionRange - tuning.minAttractionRange;
            // Equal ranges leave no span to ease over: beyond them the pull is full.
            const float strength = span > 0.0f ? std::clamp((distance - tuning.minAttractionRange) / span, 0.0f, 1.0f)
                                               : (distance > tuning.minAttractionRange ? 1.0f : 0.0f);
            // With the default ranges of 2 and 8, a distance of 5 gives strength (5 - 2) / 6 = 0.5
            // along the unit vector to the leader. A distance of 0 has no direction and would
            // divide by zero.
            attraction = distance > 0.0f ? offset / distance * strength : glm::vec3(0.0f);
        }
    }
    else
    {
        repulsionWeight *= FOLLOW_ONLY_REPULSION;
    }
    return leaderVelocity * tuning.velocityMatchWeighting + attraction * tuning.attractionWeighting +
           repulsion * repulsionWeight * m_personalSpaceWeighting;
}

void FlockAgent::OnFrame()
{
    Platform::RigidBody* body = m_rigidbody.Get();
    if (body == nullptr)
    {
        return;
    }
    glm::vec3 velocity(0.0f);
    if (m_canMove)
    {
        FlockManager* manager = FlockManager::Instance();
        velocity = LimitMagnitude(CalculateFlockVelocity(), manager != nullptr ? manager->MaxVelocity() : 0.0f);
        // Holding the agent still does not clear this; it keeps the velocity of the last frame in
        // which it could move.
        m_lastKnownVelocity = velocity;
    }
    // Written even for a held agent, since skipping it would leave the body its previous velocity.
    body->SetVelocity(velocity);
    if constexpr (QVCore::Debugging::Debugger::DEVELOPMENT_OUTPUT)
    {
        QVCore::Debugging::Debugger::Log("Flock agent velocity " + std::to_string(velocity.x) + ", " +
                                         std::to_string(velocity.y) + ", " + std::to_string(velocity.z));
    }
}

}
