#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/UI/PopUpBase.h"
#include "gameplay/Rewards/ProgressRewards.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"

namespace QVGameplay
{

class ProgressRewardItem;

// After a level, a bar fills towards the next cosmetic of the catalogue. At 100 % the item is
// unlocked through a rewarded video or at once (`useRewardAd`), or passed up with no-thanks;
// below it the pop-up closes by itself after `stillLockedContinueTime`. The outcome reaches the
// game's callback once, then the pop-up closes; with no item left to offer it closes at once with
// `PopupNotShown`. `IsShowing` holds from `Config` until the pop-up is gone. Main thread only.
class PopUpProgressReward : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpProgressReward";
    static constexpr const char* VIDEO_BUTTON = "ProgressRewardVideoButton";
    static constexpr const char* NO_THANKS_BUTTON = "ProgressRewardNoThanksButton";
    static constexpr const char* PROGRESS_TEXT = "ProgressRewardPercent";
    static constexpr float CONTINUE_DELAY = 2.0f;  // seconds when stillLockedContinueTime is 0

    using Result = ProgressRewards::Result;
    using Callback = std::function<void(Result)>;
    using ProgressRewardSettings = ProgressRewards::ProgressRewardSettings;

    struct Fields
    {
        ProgressRewardItem* progressRewardItem = nullptr;
        Platform::SceneObject* rewardedVideoButton = nullptr;
        Platform::SceneObject* noThanksButton = nullptr;
        float rewardAdSuccessCloseDelayInSeconds = 1.0f;
        Platform::Image* iconImage = nullptr;  // optional
    };
    void SetFields(const Fields& fields);

    static bool IsShowing() { return s_isShowing; }

    // Sets the pop-up up with the block of the current remote settings.
    void Config(std::int32_t levelForOverride, Callback callback);
    // The same with the given block (null: the block's defaults).
    void Config(std::int32_t levelForOverride, Callback callback, std::shared_ptr<ProgressRewardSettings> settings);

    // The bar's verdict: the unlocked flow (offer) or the still-locked flow (close after a pause).
    virtual void ProgressFlowComplete(bool hasUnlocked);
    virtual void OnRewardVideoClicked();
    virtual void OnNoThanksPressed();

    void SetUnlockID(const std::string& id) { m_unlockClientID = id; }
    const std::string& UnlockID() const { return m_unlockClientID; }
    const ProgressRewardSettings& Settings() const { return *m_settings; }

    static void RegisterTemplate();

protected:
    void HandleDestroyed() override;

private:
    Platform::Routine StillLockedFlow();
    Platform::Routine UnlockedFlow();
    void AwardCosmetic(bool rewardAd);
    void CloseAndTryCallback(Result result);
    void ShowObject(const Platform::Ref<Platform::SceneObject>& object, bool shown);

    Platform::Ref<ProgressRewardItem> m_progressRewardItem;
    Platform::Ref<Platform::SceneObject> m_rewardedVideoButton;
    Platform::Ref<Platform::SceneObject> m_noThanksButton;
    float m_rewardAdSuccessCloseDelayInSeconds = 1.0f;
    Platform::Ref<Platform::Image> m_iconImage;

    std::string m_unlockClientID;
    Platform::RoutineHandle m_unlockedFlow;
    Callback m_levelCompleteCallback;
    std::shared_ptr<ProgressRewardSettings> m_settings = std::make_shared<ProgressRewardSettings>();
    bool m_resultGiven = false;

    static inline bool s_isShowing = false;
};

}
