#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Rewards/ProgressRewards.h"
#include "platform/engine/Event.h"

// The game's door to progress towards the next cosmetic: each item's percentage lives in the save
// data, a won stage adds the remote settings' increase for its index, and the gameplay library's
// progress-reward pop-up shows the fill and the unlock offer. The result screens start the flow
// after a won stage. The fill events are the library's own, raised by its pop-up and bar; the
// game subscribes to them here. Main thread only.
class ProgressRewardManager : public QVCore::Utils::MonoSingleton<ProgressRewardManager>
{
public:
    static constexpr double TARGET_PERCENT = 100.0;

    using Result = QVGameplay::ProgressRewards::Result;
    using BaiscDelegate = std::function<void()>;
    using StringBoolDelegate = std::function<void(const std::string& clientID, bool unlocked)>;
    using StringDelegate = std::function<void(const std::string& clientID)>;

    static constexpr Platform::Event<>& ItemFillStartedEvent = QVGameplay::ProgressRewards::ItemFillStartedEvent;
    static constexpr Platform::Event<std::string, bool>& ItemFillEndedEvent =
        QVGameplay::ProgressRewards::ItemFillEndedEvent;
    static constexpr Platform::Event<std::string>& ItemAtTargetPercent =
        QVGameplay::ProgressRewards::ItemAtTargetPercentEvent;

    static void SendItemFillStartedEvent() { ItemFillStartedEvent.Send(); }
    static void SendItemFillEndedEvent(const std::string& clientID, bool unlocked)
    {
        ItemFillEndedEvent.Send(clientID, unlocked);
    }
    static void SendItemAtTargetPercent(const std::string& clientID) { ItemAtTargetPercent.Send(clientID); }

    // Shows the progress-reward pop-up, whose callback reports the outcome once when it closes; or
    // reports `PopupNotShown` at once when the flow is disabled or every cosmetic of the unlock
    // order is already unlocked. A request while the pop-up shows is dropped without a callback.
    void TryDoUnlockFlow(std::int32_t levelForOverride, std::function<void(Result)> callback);
    // `isEnabled` of the remote block; false without the gameplay or progress-reward block.
    bool IsEnabled() const;
    float GetRewardProgressFromClientID(const std::string& clientID) const;
    void SetNewProgressForClientID(const std::string& clientID, float progress);
    // Percent a won stage adds: the override entry for its index when there is one and it is not
    // negative, else the default; 0 without the remote blocks.
    std::int32_t GetRewardIncreaseForLevel(std::int32_t levelCompletionIndex) const;
    std::int32_t GetDefaultReward() const;
    bool HasProgressedEnoughToUnlock(const std::string& clientID) const;
    void UserSkippedReward(const std::string& clientID);

protected:
    void Init() override {}
};
