#include "gameplay/Experience/Experience.h"

#include <algorithm>

namespace QVGameplay
{

void Experience::OnCreated()
{
    if (!m_initialized)
    {
        Init(0, 0);
    }
}

void Experience::SetXPData(std::shared_ptr<const ExpData> data)
{
    m_xpData = std::move(data);
    Init(m_level, m_currentXP);
}

std::int32_t Experience::Threshold(std::int32_t level) const
{
    if (!m_xpData || level < 0 || level >= m_maxLevel)
    {
        return 0;
    }
    return m_xpData->levelData[static_cast<std::size_t>(level)].nextLevelXP;
}

void Experience::Init(std::int32_t level, std::int32_t currentXP)
{
    m_maxLevel = m_xpData ? static_cast<std::int32_t>(m_xpData->levelData.size()) : 0;
    // A saved level from a longer table, or a damaged one, must still index the table.
    m_level = std::clamp(level, 0, std::max(m_maxLevel - 1, 0));
    m_currentXP = currentXP;
    m_currentXPTarget = Threshold(m_level);
    m_lastXPTarget = m_level > 0 ? Threshold(m_level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(std::int32_t xp)
{
    if (m_maxLevel == 0)
    {
        return false;
    }
    m_currentXP += xp;
    if (m_currentXP < m_currentXPTarget || AtTop())
    {
        // The top level's threshold only fills the bar: there is no entry to rise to.
        return false;
    }
    if (!m_accumulativeXP)
    {
        m_currentXP -= m_currentXPTarget;
    }
    m_level += 1;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = Threshold(m_level);
    return true;
}

std::int32_t Experience::GetReward(std::int32_t level) const
{
    if (!m_xpData || level < 0 || level >= m_maxLevel)
    {
        return 0;
    }
    return m_xpData->levelData[static_cast<std::size_t>(level)].reward;
}

float Experience::CurrentXPNormalized() const
{
    const float base = m_accumulativeXP ? static_cast<float>(m_lastXPTarget) : 0.0f;
    const float span = static_cast<float>(m_currentXPTarget) - base;
    const float progress = static_cast<float>(m_currentXP) - base;
    if (span <= 0.0f)
    {
        // An empty table or a level whose threshold does not rise: nothing left to fill.
        return progress >= 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp(progress / span, 0.0f, 1.0f);
}

}
