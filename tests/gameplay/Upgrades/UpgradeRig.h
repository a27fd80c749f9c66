#pragma once

#include <string>
#include <vector>

#include "gameplay/GameplayRig.h"

namespace GameplayTest
{

// `GameplayRig` for the upgrades, cosmetics and reward pop-ups: a game bucket declaring every key
// these modules save, and an epoch clock the test sets by hand (it keeps its time across restarts).
class UpgradeRig : public GameplayRig
{
public:
    UpgradeRig() : GameplayRig(Options{.extraKeys = Keys(), .handClock = true}) {}

    static std::vector<std::string> Keys()
    {
        return {"upgrade_manager_upgrade", "upgrade_decay",         "while_away_time_stamp",
                "upgrade_afford_cost",     "upgrade_unafford_cost", "upgrade_purchased",
                "unlocked_items",          "skipped_items",         "seen_cosmetics",
                "current_cosmetic",        "cosmetic_unlock_index", "progress_reward_current_progress"};
    }
};

}
