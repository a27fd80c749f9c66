#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/Experience/ExpData.h"
#include "platform/engine/Component.h"

namespace QVGameplay
{

// Counts experience points against an `ExpData` table. With accumulative XP (the default) the count
// keeps rising across levels; without it each level starts from the overflow of the last. At most
// one level is gained per `GiveXP`, whatever the amount. The last table entry is the top: reaching
// its threshold gains nothing more and the normalised value stays at 1. Main thread only.
class Experience : public Platform::Component
{
public:
    // Without a table every level is the top one and no XP is counted.
    void SetXPData(std::shared_ptr<const ExpData> data);
    void SetAccumulativeXP(bool accumulative) { m_accumulativeXP = accumulative; }
    bool AccumulativeXP() const { return m_accumulativeXP; }

    // Restores a level (clamped to the table) and its XP count.
    void Init(std::int32_t level, std::int32_t currentXP);
    // Adds XP; true when a level was gained.
    bool GiveXP(std::int32_t xp);
    // The reward of `level`'s entry (callers pass the current level); 0 outside the table.
    std::int32_t GetReward(std::int32_t level) const;

    std::int32_t Level() const { return m_level; }
    std::int32_t CurrentXP() const { return m_currentXP; }
    std::int32_t MaxLevel() const { return m_maxLevel; }
    // Progress through the current level, always within 0..1.
    float CurrentXPNormalized() const;

    void OnCreated() override;

private:
    std::int32_t Threshold(std::int32_t level) const;
    bool AtTop() const { return m_level >= m_maxLevel - 1; }

    std::shared_ptr<const ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    std::int32_t m_level = 0;
    std::int32_t m_currentXP = 0;
    std::int32_t m_currentXPTarget = 0;
    std::int32_t m_lastXPTarget = 0;
    std::int32_t m_maxLevel = 0;
};

}
