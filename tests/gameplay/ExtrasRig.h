/*
 * Extends the shared gameplay rig with more save keys, and checks at compile time that the
 * experience module and the key list give the two experience values the same names.
 */
#pragma once

#include <string>
#include <vector>

#include "gameplay/Experience/ExperienceManager.h"
#include "gameplay/GameplayRig.h"
#include "gameplay/SaveData/GameplaySaveKeys.h"

namespace GameplayTest
{

static_assert(QVGameplay::GameplaySaveKeys::CURRENT_LEVEL == QVGameplay::ExperienceManager::CURRENT_LEVEL);
static_assert(QVGameplay::GameplaySaveKeys::CURRENT_XP == QVGameplay::ExperienceManager::CURRENT_XP);

// `GameplayRig` with the game bucket also declaring the saved values of the experience module and
// the prize box.
class ExtrasRig : public GameplayRig
{
public:
    // The base constructor already starts the application with these options, so the keys must be
    // complete before it runs. Keys is static because the object does not exist yet at that point.
    ExtrasRig() : GameplayRig(Options{.extraKeys = Keys()}) {}

    static std::vector<std::string> Keys()
    {
        using K = QVGameplay::GameplaySaveKeys;
        return {std::string(K::CURRENT_LEVEL),
                std::string(K::CURRENT_XP),
                std::string(K::PRIZE_BOX_KEYS),
                std::string(K::PRIZE_BOX_CURRENT_INDEX),
                std::string(K::VISITS_TO_PRIZE_BOX_SCREEN),
                std::string(K::VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC)};
    }
};

}
