#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RigidBody.h"

namespace QVGameplay
{

// A follower of the flock's leader beside a rigid body: each frame it sets the body's velocity to
// the leader's velocity x the match weight + the pull towards the leader (none within the minimum
// range, full beyond the maximum) x the attraction weight + the push of the other agents x the
// repulsion weight x its own personal-space weight, limited to the flock's maximum speed. An agent
// that may not move is held still. Main thread only.
class FlockAgent : public Platform::Component
{
public:
    enum class FollowMode : std::int32_t
    {
        NORMAL = 0,
        DONT_MOVE_TOWARDS_LEADER = 1,  // only matches the leader, pushed apart at a twentieth
    };

    void SetId(std::int32_t id) { m_idNumber = id; }
    std::int32_t IdNumber() const { return m_idNumber; }
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    bool CanMove() const { return m_canMove; }
    void SetFollowMode(FollowMode followMode) { m_followMode = followMode; }
    void SetPersonalSpaceWeighting(float weighting) { m_personalSpaceWeighting = weighting; }
    float PersonalSpaceWeighting() const { return m_personalSpaceWeighting; }
    glm::vec3 LastKnownVelocity() const { return m_lastKnownVelocity; }
    Platform::RigidBody* Body() const { return m_rigidbody.Get(); }
    // Where the agent is: its body's position, else its object's.
    glm::vec3 Position() const;

    // The unlimited velocity of the three pulls.
    glm::vec3 CalculateFlockVelocity() const;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;

private:
    float m_personalSpaceWeighting = 1.0f;
    bool m_canMove = true;
    glm::vec3 m_lastKnownVelocity{0.0f};
    std::int32_t m_idNumber = 0;
    Platform::Ref<Platform::RigidBody> m_rigidbody;
    FollowMode m_followMode = FollowMode::NORMAL;
};

// A longer vector scaled down to `maximum`; a shorter or equal one unchanged.
glm::vec3 LimitMagnitude(const glm::vec3& vector, float maximum);

}
