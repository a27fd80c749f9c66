/*
 * Decides whether the progress-reward pop-up may open after a won stage, and forwards questions
 * about progress to the gameplay library. The unlock flow goes through its refusals in order, then
 * shows the pop-up, attaches the game's visuals and analytics, and configures it last. The class
 * keeps no progress itself: settings are fetched anew on each call and percentages are read and
 * written through the library.
 */
#include "game/Progress/ProgressRewardManager.h"

#include <memory>
#include <utility>

#include "core/UI/PopUpBase.h"
#include "game/Analytics/ProgressRewardAnalytics.h"
#include "game/Progress/ProgressRewardVisuals.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Rewards/PopUpProgressReward.h"
#include "platform/ui/Button.h"

void ProgressRewardManager::TryDoUnlockFlow(std::int32_t levelForOverride, std::function<void(Result)> callback)
{
    // Existence is tested before the instance is asked for; without a cosmetic manager this check
    // is passed over and the flow goes on.
    const QVGameplay::CosmeticManager* cosmetics =
        QVGameplay::CosmeticManager::Exist() ? QVGameplay::CosmeticManager::Instance() : nullptr;
    if (cosmetics != nullptr && cosmetics->HasUnlockedAllItemsInCosmeticOrder())
    {
        if (callback)
        {
            callback(Result::PopupNotShown);
        }
        return;
    }
    // Tested before IsEnabled, so a request made while the pop-up shows ends here whatever the
    // settings say.
    if (QVGameplay::PopUpProgressReward::IsShowing())
    {
        return;
    }
    if (!IsEnabled())
    {
        if (callback)
        {
            callback(Result::PopupNotShown);
        }
        return;
    }
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<QVGameplay::PopUpProgressReward>(
        QVGameplay::PopUpProgressReward::TEMPLATE_PATH, {});
    if (popUp == nullptr)
    {
        // Without its template the flow cannot show; the caller must still go on.
        if (callback)
        {
            callback(Result::PopupNotShown);
        }
        return;
    }
    // Attached before Config, so the visuals are already listening when the fill reaches its
    // target.
    ProgressRewardVisuals::AddTo(popUp->Owner());
    // Before Config, so that the interaction opens with the pop-up and hears the whole fill.
    for (Platform::Button* button : popUp->Owner().GetComponentsInChildren<Platform::Button>(true))
    {
        if (button->Owner().Name() == QVGameplay::PopUpProgressReward::VIDEO_BUTTON)
        {
            button->Owner().AddComponent<ProgressRewardAnalytics>();
            break;
        }
    }
    popUp->Config(levelForOverride, std::move(callback));
}

bool ProgressRewardManager::IsEnabled() const
{
    const auto block = QVGameplay::ProgressRewards::CurrentSettings();
    return block != nullptr && block->isEnabled;
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) const
{
    return QVGameplay::ProgressRewards::GetRewardProgressFromClientID(clientID);
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress)
{
    QVGameplay::ProgressRewards::SetNewProgressForClientID(clientID, progress);
}

std::int32_t ProgressRewardManager::GetRewardIncreaseForLevel(std::int32_t levelCompletionIndex) const
{
    // The local keeps the settings block alive while the library works on the raw pointer, which
    // is null when there is no block.
    const auto block = QVGameplay::ProgressRewards::CurrentSettings();
    return QVGameplay::ProgressRewards::GetRewardIncreaseForLevel(block.get(), levelCompletionIndex);
}

std::int32_t ProgressRewardManager::GetDefaultReward() const
{
    const auto block = QVGameplay::ProgressRewards::CurrentSettings();
    return block != nullptr ? block->progressTowardsRewardDefault : 0;
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) const
{
    return QVGameplay::ProgressRewards::HasProgressedEnoughToUnlock(clientID);
}

void ProgressRewardManager::UserSkippedReward(const std::string& clientID)
{
    // Skipping throws the gathered progress away: an item at 60 percent starts again from 0.
    SetNewProgressForClientID(clientID, 0.0f);
}
