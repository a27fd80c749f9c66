/*
 * Answers the agents' questions about their neighbours and leader. The repulsion sum and the
 * nearest-agent search both walk `Members`, a cached list of the live agents with their positions,
 * so the queries of one frame can share one gathering pass. The cache is rebuilt when the frame,
 * the transform change stamp or the number of registered entries differs from the last build.
 */
#include "gameplay/Flocking/FlockManager.h"

#include <limits>

#include <glm/geometric.hpp>

#include "gameplay/Flocking/FlockAgent.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

glm::vec3 HorizontalOffset(const glm::vec3& from, const glm::vec3& to)
{
    glm::vec3 offset = to - from;
    offset.y = 0.0f;
    return offset;
}

glm::vec3 FlockManager::GetLeaderVelocity() const
{
    const Platform::RigidBody* leader = m_leader.Get();
    return leader != nullptr ? leader->Velocity() : glm::vec3(0.0f);
}

int FlockManager::RegisterFlockAgent(FlockAgent* agent)
{
    // Register an agent once: a second entry would double its push on the others.
    if (agent != nullptr)
    {
        agent->SetId(static_cast<std::int32_t>(agent->Owner().Id().index));
        m_flockAgentPawns.emplace_back(agent);
        // Forces a rebuild. Clearing 3 agents and registering 3 others within a frame leaves the
        // count as it was, so the count test alone would keep the old list.
        m_membersFrame = -1;
    }
    return SizeOfFlock();
}

const std::vector<FlockManager::Member>& FlockManager::Members() const
{
    const std::int32_t frame = Platform::Time::FrameCount();
    const std::uint64_t stamp = Platform::Transform::LatestChangeStamp();
    if (frame == m_membersFrame && stamp == m_membersStamp && m_membersCount == m_flockAgentPawns.size())
    {
        return m_members;
    }
    m_members.clear();
    for (const Platform::Ref<FlockAgent>& ref : m_flockAgentPawns)
    {
        if (FlockAgent* agent = ref.Get())
        {
            m_members.push_back({agent, agent->Position()});
        }
    }
    m_membersFrame = frame;
    m_membersStamp = stamp;
    m_membersCount = m_flockAgentPawns.size();
    return m_members;
}

glm::vec3 FlockManager::CumulativeRepulsiveForce(const FlockAgent& fromAgent) const
{
    const float r = m_tuning.repulsiveRange;
    // The square of 10 r, compared without taking a root: r = 1.5 gives 225, so agents nearer than
    // 15 units push.
    const float reach = 100.0f * r * r;
    const glm::vec3 own = fromAgent.Position();
    glm::vec3 sum(0.0f);
    for (const Member& member : Members())
    {
        if (member.agent == &fromAgent)
        {
            continue;
        }
        const glm::vec3 offset = HorizontalOffset(own, member.position);
        const float squared = glm::dot(offset, offset);
        // On the same spot there is no direction to push in; such a pair adds nothing.
        if (squared < reach && squared > 0.0f)
        {
            const float distance = std::sqrt(squared);
            // The offset points at the other agent, so the minus sign pushes away from it; at 3
            // units with r = 1.5 the strength is 0.5.
            sum += offset / distance * -RepulsiveForce(distance);
        }
    }
    return sum;
}

FlockAgent* FlockManager::GetClosestAgent(const FlockAgent& fromTarget) const
{
    // An empty function means no test, and the infinite limit rules out no finite distance.
    return GetClosestAgentThatCanDoSomething(fromTarget, {}, std::numeric_limits<float>::infinity());
}

FlockAgent* FlockManager::GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent,
                                                            const CanAgentDoSomething& canDoDelegate,
                                                            float radius) const
{
    const glm::vec3 own = fromAgent.Position();
    FlockAgent* closest = nullptr;
    float best = radius;
    for (const Member& member : Members())
    {
        if (member.agent == &fromAgent || (canDoDelegate && !canDoDelegate(*member.agent)))
        {
            continue;
        }
        const glm::vec3 offset = HorizontalOffset(own, member.position);
        const float squared = glm::dot(offset, offset);
        // A radius of 25 finds agents nearer than 5 units. The comparison is strict, so on a tie
        // the agent registered first stays.
        if (squared < best)
        {
            best = squared;
            closest = member.agent;
        }
    }
    return closest;
}

}
