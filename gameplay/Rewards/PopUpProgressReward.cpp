/*
 * Builds the progress reward pop-up and runs it from offer to result. `Config` stores the callback
 * and sets up the reward item; `ProgressFlowComplete` then starts the routine for a locked or an
 * unlocked item. Waiting, winning and declining all end in `CloseAndTryCallback`, which reports
 * one result and closes. Routines, buttons and the ad callback can overlap in time, so the order
 * in which buttons are hidden and flags are set matters.
 */
#include "gameplay/Rewards/PopUpProgressReward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Analytics/AnalyticsParam.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Localisation/UITextLookup.h"
#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "core/Zazoruze.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Rewards/ProgressRewardItem.h"
#include "gameplay/Tween/CoroutineUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

namespace QVGameplay
{

namespace
{

constexpr glm::vec2 PANEL_SIZE{860.0f, 900.0f};
constexpr glm::vec2 BUTTON_SIZE{360.0f, 130.0f};

// The item schema event of an offered cosmetic: quantity 1 when won, 0 when turned down.
void SendItemEvent(const std::string& itemID, std::int32_t quantity)
{
    // Without analytics access the event is dropped and the reward flow goes on.
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->AddEvent(std::static_pointer_cast<QVAnalytics::Analytics::ClosedSchema>(
            std::make_shared<QVAnalytics::Analytics::GameItemSchema>(itemID, quantity, "progress_reward")));
    }
}

// Builder of the registered template. The component is added early because the button handlers
// need a handle to it, and its fields are set last, when all the objects they refer to exist.
void Build(Platform::SceneObject& root)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    auto* popUp = root.AddComponent<PopUpProgressReward>();
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
    Platform::Image* icon = Kit::MakeImage(panel, "ProgressRewardIcon", {0.0f, 250.0f}, {300.0f, 300.0f});
    Platform::SceneObject* barObject = Platform::SceneObject::Create("ProgressRewardBar", &panel);
    auto* item = barObject->AddComponent<ProgressRewardItem>();
    Platform::Image* display = Kit::MakeImage(*barObject, "ProgressRewardDisplay", {0.0f, 250.0f}, {300.0f, 300.0f});
    Platform::Image* bar = Kit::MakeImage(*barObject, "ProgressRewardFill", {0.0f, 20.0f}, {700.0f, 60.0f});
    Platform::TextLabel* text =
        Kit::MakeLabel(*barObject, PopUpProgressReward::PROGRESS_TEXT, {0.0f, -70.0f}, {700.0f, 100.0f}, "");
    // The item draws into these three objects; the separate icon above belongs to the pop-up
    // itself.
    item->SetFields({.fillImageDisplay = display, .fillImageBar = bar, .progressDisplayText = text});

    // Handlers hold this handle, not the raw pointer, and check it on each press, so a press after
    // the pop-up is gone does nothing.
    const Platform::Ref<PopUpProgressReward> target(popUp);
    Platform::Button* video =
        Kit::MakeButton(panel, PopUpProgressReward::VIDEO_BUTTON, {0.0f, -220.0f}, BUTTON_SIZE, "", [target] {
            if (PopUpProgressReward* live = target.Get())
            {
                live->OnRewardVideoClicked();
            }
        });
    Platform::Button* noThanks =
        Kit::MakeButton(panel, PopUpProgressReward::NO_THANKS_BUTTON, {0.0f, -370.0f}, BUTTON_SIZE, "", [target] {
            if (PopUpProgressReward* live = target.Get())
            {
                live->OnNoThanksPressed();
            }
        });
    using Keys = QVLocalisation::Localisation::LocalisationKeys;
    // The buttons are made with empty text; the lookup added to their first child supplies it from
    // the localisation key.
    video->Owner().Child(0)->AddComponent<QVLocalisation::Localisation::UITextLookup>(
        std::string(Keys::ProgressReward_Claim));
    noThanks->Owner().Child(0)->AddComponent<QVLocalisation::Localisation::UITextLookup>(
        std::string(Keys::ProgressReward_NoThanks));
    // No close delay is named here, so the default in `Fields` applies.
    popUp->SetFields({.progressRewardItem = item,
                      .rewardedVideoButton = &video->Owner(),
                      .noThanksButton = &noThanks->Owner(),
                      .iconImage = icon});
}

}

void PopUpProgressReward::RegisterTemplate()
{
    Platform::Resources::RegisterTemplate(TEMPLATE_PATH, Build);
}

void PopUpProgressReward::SetFields(const Fields& fields)
{
    m_progressRewardItem = fields.progressRewardItem;
    m_rewardedVideoButton = fields.rewardedVideoButton;
    m_noThanksButton = fields.noThanksButton;
    m_rewardAdSuccessCloseDelayInSeconds = fields.rewardAdSuccessCloseDelayInSeconds;
    m_iconImage = fields.iconImage;
}

void PopUpProgressReward::Config(std::int32_t levelForOverride, Callback callback)
{
    Config(levelForOverride, std::move(callback), ProgressRewards::CurrentSettings());
}

void PopUpProgressReward::Config(std::int32_t levelForOverride, Callback callback,
                                 std::shared_ptr<ProgressRewardSettings> settings)
{
    // Stored before anything can fail, so the early exit below can still report to the caller.
    m_levelCompleteCallback = std::move(callback);
    if (settings != nullptr)
    {
        // Null settings leave the ones already held in place.
        m_settings = std::move(settings);
    }
    s_isShowing = true;
    // Both buttons stay hidden until `UnlockedFlow` shows them, so nothing can be claimed or
    // declined while the progress is still being shown.
    ShowObject(m_noThanksButton, false);
    ShowObject(m_rewardedVideoButton, false);
    ProgressRewardItem* item = m_progressRewardItem.Get();
    if (item == nullptr || !item->Config(levelForOverride, *this))
    {
        // Nothing left to offer: the game goes on as if the pop-up had never come.
        CloseAndTryCallback(Result::PopupNotShown);
        return;
    }
    if (Platform::Image* icon = m_iconImage.Get(); icon != nullptr && item->Item())
    {
        icon->SetSprite(item->Item()->displayImage);
    }
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked)
{
    if (hasUnlocked)
    {
        // This routine is kept because `AwardCosmetic` has to stop it; the locked flow just runs
        // to its end.
        m_unlockedFlow = StartRoutine(UnlockedFlow());
    }
    else
    {
        StartRoutine(StillLockedFlow());
    }
}

Platform::Routine PopUpProgressReward::StillLockedFlow()
{
    const std::int64_t waitMs = m_settings->stillLockedContinueTime;
    // The setting is in milliseconds and 0 selects the built-in delay: 1500 waits 1.5 seconds, 0
    // waits `CONTINUE_DELAY`.
    co_await Platform::WaitSeconds{waitMs == 0 ? CONTINUE_DELAY : static_cast<double>(waitMs) / 1000.0};
    CloseAndTryCallback(Result::RewardInProgress);
}

Platform::Routine PopUpProgressReward::UnlockedFlow()
{
    ShowObject(m_rewardedVideoButton, true);
    Quorvin::IncreaseRewardAdOfferedCount();
    ProgressRewards::ItemAtTargetPercentEvent.Send(m_unlockClientID);
    // With an ad the player must choose: the video button is there at once, and the refusal
    // appears only after the set time, 2500 meaning 2.5 seconds. Without one the cosmetic is
    // awarded straight away.
    if (m_settings->useRewardAd)
    {
        co_await Platform::WaitSeconds{static_cast<double>(m_settings->timeBeforeNoThanksShown) / 1000.0};
        ShowObject(m_noThanksButton, true);
        co_return;
    }
    ShowObject(m_rewardedVideoButton, false);
    AwardCosmetic(false);
    ShowObject(m_noThanksButton, true);
}

void PopUpProgressReward::OnRewardVideoClicked()
{
    // The ad may call back after the pop-up is gone, so the handle is checked again at that
    // moment.
    const Platform::Ref<PopUpProgressReward> self(this);
    Quorvin::ShowRewardAd(m_settings->adLocation.value_or(std::string()), [self] {
        if (PopUpProgressReward* live = self.Get())
        {
            live->AwardCosmetic(true);
        }
    });
}

// Shared by the ad and the direct award; `rewardAd` changes only what analytics records. The
// result is not given here but after the close delay, and it is `AdRewardShown` in both cases.
void PopUpProgressReward::AwardCosmetic(bool rewardAd)
{
    // With no id there is nothing to unlock, but the steps that close the pop-up still run.
    if (!m_unlockClientID.empty())
    {
        if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        {
            cosmetics->UnlockItemWithClientID(m_unlockClientID, true);
        }
        if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
        {
            analytics->SendEvent("progress_reward",
                                 std::vector<QVAnalytics::Analytics::Param>{{"cosmetic_id", Dynamic(m_unlockClientID)},
                                                                            {"reward_used", Dynamic(rewardAd)}});
        }
    }
    SendItemEvent(m_unlockClientID, 1);
    // A routine stopping itself ends at its next wait; the award is its last step either way.
    m_unlockedFlow.Stop();
    std::vector<Platform::Button*> buttons;
    Owner().GetComponentsInChildren(buttons, true);
    for (Platform::Button* button : buttons)
    {
        // No result has been recorded yet during the close delay, so a refusal pressed now would
        // report `RewardRejected` for a cosmetic already awarded.
        button->SetInteractable(false);
        button->Owner().SetActive(false);
    }
    const Platform::Ref<PopUpProgressReward> self(this);
    StartRoutine(CoroutineUtils::Delay(m_rewardAdSuccessCloseDelayInSeconds, [self] {
        if (PopUpProgressReward* live = self.Get())
        {
            live->CloseAndTryCallback(Result::AdRewardShown);
        }
    }));
}

// Declining marks the item as skipped and sets its progress back to 0. Both happen before the
// result is reported, so the callback runs with them already done.
void PopUpProgressReward::OnNoThanksPressed()
{
    SendItemEvent(m_unlockClientID, 0);
    if (CosmeticManager* cosmetics = CosmeticManager::Instance(); cosmetics != nullptr && !m_unlockClientID.empty())
    {
        cosmetics->SkipItemWithClientID(m_unlockClientID);
        ProgressRewards::SetNewProgressForClientID(m_unlockClientID, 0.0f);
    }
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::CloseAndTryCallback(Result result)
{
    // One outcome per pop-up: a second press during the close, or a late video, changes nothing.
    if (m_resultGiven)
    {
        return;
    }
    // Set before the callback runs, so a call that comes back here from inside it returns at once.
    m_resultGiven = true;
    // Moves the callback out of the member before calling it, which leaves the member empty. With
    // no callback set, the pop-up just closes.
    if (Callback callback = std::exchange(m_levelCompleteCallback, {}))
    {
        callback(result);
    }
    // Closing comes after the callback, so the callback still runs with `s_isShowing` true.
    Close();
}

// Does nothing when the object is unset or already gone, so the flows need no checks of their own.
void PopUpProgressReward::ShowObject(const Platform::Ref<Platform::SceneObject>& object, bool shown)
{
    if (Platform::SceneObject* live = object.Get())
    {
        live->SetActive(shown);
    }
}

void PopUpProgressReward::HandleDestroyed()
{
    // Cleared on destruction, not when the result is given, so the pop-up counts as showing for as
    // long as it exists.
    s_isShowing = false;
    PopUpBase::HandleDestroyed();
}

}
