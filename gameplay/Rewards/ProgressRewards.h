#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "records/GameSettings/GameSettings.h"

namespace QVGameplay
{

// What the progress-reward pop-up needs of the game's progress-reward manager: the outcome codes,
// each item's saved progress towards its unlock (percent, "progress_reward_current_progress" with
// the item id as sub-key), the progress a won level adds, and the fill events. The game's manager
// answers through these, so the library never reaches into the game. Main thread only.
class ProgressRewards
{
public:
    enum class Result : std::int32_t
    {
        AdRewardShown = 0,
        RewardRejected = 1,
        RewardInProgress = 2,
        PopupNotShown = 3,
    };

    using ProgressRewardSettings = QVGameSettings::GameSettings::GameSettings::ProgressRewardSettings;

    static constexpr std::string_view PROGRESS_REWARD_CURRENT_PROGRESS = "progress_reward_current_progress";
    static constexpr float UNLOCK_PERCENT = 100.0f;

    static constinit inline Platform::Event<> ItemFillStartedEvent;
    static constinit inline Platform::Event<std::string, bool> ItemFillEndedEvent;
    static constinit inline Platform::Event<std::string> ItemAtTargetPercentEvent;

    ProgressRewards() = delete;

    static float GetRewardProgressFromClientID(const std::string& clientID);
    static void SetNewProgressForClientID(const std::string& clientID, float progress);
    static bool HasProgressedEnoughToUnlock(const std::string& clientID);
    // The override entry for the level index when there is one and it is not negative, else the
    // default; 0 without settings.
    static std::int32_t GetRewardIncreaseForLevel(const ProgressRewardSettings* settings, std::int32_t levelIndex);
    // The block of the current remote settings, or null.
    static std::shared_ptr<ProgressRewardSettings> CurrentSettings();
};

}
