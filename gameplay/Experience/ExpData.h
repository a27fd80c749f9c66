#pragma once

#include <cstdint>
#include <vector>

namespace QVGameplay
{

// The experience table (a data asset): one entry per level, 0-based.
struct ExpData
{
    struct LevelData
    {
        std::int32_t nextLevelXP = 0;  // XP threshold that completes this level; rising down the table
        std::int32_t reward = 0;       // reward given on reaching this level
    };

    std::vector<LevelData> levelData;
};

}
