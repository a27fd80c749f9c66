#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVGameplay
{

// A designer's table of stage difficulties (a data asset): the names of the difficulty steps and,
// per level, one difficulty index per stage. It has no behaviour of its own.
struct StageDifficultyData
{
    struct LevelDifficulty
    {
        std::vector<std::int32_t> difficulties;
    };

    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;
};

}
