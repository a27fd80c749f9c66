#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RigidBody.h"

namespace QVGameplay
{

class FlockAgent;

// The flock of a leader: the registered agents, the tuning of their three pulls and nearest-agent
// queries. All distances are horizontal (the vertical part of every offset is dropped). Agents do
// not register themselves; destroyed ones stay listed (and are skipped) until `ClearAgentList`.
// Agent positions are read once per frame and reused by every agent's pull of that frame. Main
// thread only.
class FlockManager : public QVCore::Utils::MonoSingleton<FlockManager>
{
public:
    using CanAgentDoSomething = std::function<bool(const FlockAgent&)>;

    struct Tuning
    {
        float repulsiveRange = 1.5f;      // r: an agent within 10 r pushes with strength r / distance
        float minAttractionRange = 2.0f;  // units from the leader below which there is no attraction
        float maxAttractionRange = 8.0f;  // units at which attraction is full
        float repulsionWeighting = 2.0f;
        float velocityMatchWeighting = 0.5f;
        float attractionWeighting = 46.8f;
        float maxVelocity = 10.0f;  // units per second
    };

    void SetTuning(const Tuning& tuning) { m_tuning = tuning; }
    const Tuning& GetTuning() const { return m_tuning; }

    void RegisterLeader(Platform::RigidBody* leader) { m_leader = leader; }
    Platform::RigidBody* GetLeader() const { return m_leader.Get(); }
    // Zero without a leader.
    glm::vec3 GetLeaderVelocity() const;
    // Gives the agent the instance number of its object, appends it and returns the flock's size.
    int RegisterFlockAgent(FlockAgent* agent);
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    int SizeOfFlock() const { return static_cast<int>(m_flockAgentPawns.size()); }
    float MaxVelocity() const { return m_tuning.maxVelocity; }

    float RepulsiveForce(float distance) const { return m_tuning.repulsiveRange / distance; }
    // The summed push of every other agent within 10 r; agents on the same spot push nothing.
    glm::vec3 CumulativeRepulsiveForce(const FlockAgent& fromAgent) const;
    FlockAgent* GetClosestAgent(const FlockAgent& fromTarget) const;
    // Among the others that pass the test, the nearest whose squared distance is below `radius`
    // (compared with the squared distance, as tuned scenes expect).
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent, const CanAgentDoSomething& canDoDelegate,
                                                  float radius) const;

protected:
    void Init() override {}

private:
    struct Member
    {
        FlockAgent* agent;
        glm::vec3 position;
    };
    // The live agents and their positions, gathered once per frame and pose change.
    const std::vector<Member>& Members() const;

    Tuning m_tuning;
    Platform::Ref<Platform::RigidBody> m_leader;
    std::vector<Platform::Ref<FlockAgent>> m_flockAgentPawns;

    mutable std::vector<Member> m_members;
    mutable std::int32_t m_membersFrame = -1;
    mutable std::uint64_t m_membersStamp = 0;
    mutable std::size_t m_membersCount = 0;
};

// The horizontal offset from `from` to `to`.
glm::vec3 HorizontalOffset(const glm::vec3& from, const glm::vec3& to);

}
