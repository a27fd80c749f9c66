/*
 * Keeps each item's percent in the saved values behind `Quorvin`, with the client id as sub-key,
 * and looks up how much a level adds. Nothing is cached here, so each call sees the latest saved
 * value.
 */
#include "gameplay/Rewards/ProgressRewards.h"

#include "core/Quorvin.h"

namespace QVGameplay
{

float ProgressRewards::GetRewardProgressFromClientID(const std::string& clientID)
{
    // An item with no saved percent starts at 0.
    return Quorvin::GetFloat(PROGRESS_REWARD_CURRENT_PROGRESS, 0.0f, clientID);
}

void ProgressRewards::SetNewProgressForClientID(const std::string& clientID, float progress)
{
    Quorvin::SetFloat(PROGRESS_REWARD_CURRENT_PROGRESS, progress, clientID);
}

bool ProgressRewards::HasProgressedEnoughToUnlock(const std::string& clientID)
{
    return GetRewardProgressFromClientID(clientID) >= UNLOCK_PERCENT;
}

std::int32_t ProgressRewards::GetRewardIncreaseForLevel(const ProgressRewardSettings* settings, std::int32_t levelIndex)
{
    if (settings == nullptr)
    {
        return 0;
    }
    const std::vector<std::int32_t>& overrides = settings->progressTowardsRewardOverride;
    // With overrides {10, -1, 25} and a default of 20, level 0 adds 10, level 1 adds 20, level 2
    // adds 25 and level 5 adds 20. An override of 0 counts, and that level adds nothing.
    if (levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < overrides.size() &&
        overrides[static_cast<std::size_t>(levelIndex)] >= 0)
    {
        return overrides[static_cast<std::size_t>(levelIndex)];
    }
    return settings->progressTowardsRewardDefault;
}

std::shared_ptr<ProgressRewards::ProgressRewardSettings> ProgressRewards::CurrentSettings()
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    return settings != nullptr && settings->gameplaySettings ? settings->gameplaySettings->progressRewardSettings
                                                             : nullptr;
}

}
