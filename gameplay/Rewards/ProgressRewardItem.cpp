/*
 * Runs one fill of the reward bar: picks the cosmetic, moves the bar from its saved percent to a
 * capped target, then hands the verdict to the pop-up. `Config` starts the `Fill` routine, and
 * `Fill` ends in `FinishFill`, which does the saving. While the bar moves only `m_currentProgress`
 * changes, so a fill that is cut short leaves the saved percent as it was. The pop-up is held
 * through a `Ref` and looked up again after waits and events, as it may be gone by then.
 */
#include "gameplay/Rewards/ProgressRewardItem.h"

#include <algorithm>
#include <cmath>

#include "core/Access/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Rewards/PopUpProgressReward.h"
#include "gameplay/Rewards/ProgressRewards.h"
#include "platform/engine/TextFormat.h"
#include "platform/engine/Time.h"

namespace QVGameplay
{

namespace
{

// Stays silent when there is no audio access or no sound list.
void PlayTargetHitSound()
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
    if (sounds != nullptr)
    {
        Quorvin::PlayOneShotSFX(sounds->ProgressRewardTargetHit, 1.0f, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
    }
}

}

void ProgressRewardItem::SetFields(const Fields& fields)
{
    m_displayImage = fields.displayImage;
    m_fillImageDisplay = fields.fillImageDisplay;
    m_fillImageBar = fields.fillImageBar;
    m_progressDisplayText = fields.progressDisplayText;
    m_uiAnimator = fields.uiAnimator;
    m_percentageFormat = fields.percentageFormat;
}

bool ProgressRewardItem::Config(std::int32_t levelForOverride, PopUpProgressReward& popup)
{
    m_levelForOverride = levelForOverride;
    m_progressRewardPopup = &popup;
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr)
    {
        return false;
    }
    m_cosmeticData = cosmetics->GetNextUnlock(false);
    if (m_cosmeticData &&
        ProgressRewards::GetRewardProgressFromClientID(m_cosmeticData->clientID) >= ProgressRewards::UNLOCK_PERCENT)
    {
        // Won but never taken: pass it up and offer the next one.
        cosmetics->SkipItemWithClientID(m_cosmeticData->clientID);
        // The saved percent goes back to zero, so a later offer of this item starts from an empty
        // bar and does not count as won again.
        ProgressRewards::SetNewProgressForClientID(m_cosmeticData->clientID, 0.0f);
        m_cosmeticData = cosmetics->GetNextUnlock(false);
    }
    if (!m_cosmeticData)
    {
        return false;
    }
    m_currentProgress = ProgressRewards::GetRewardProgressFromClientID(m_cosmeticData->clientID);
    if (Platform::Image* image = m_displayImage.Get())
    {
        image->SetSprite(m_cosmeticData->displayImage);
    }
    // Shows the saved percent at once, so the bar does not stand at an older value during the wait
    // before the fill.
    UpdateDisplay(m_currentProgress);
    StartRoutine(Fill());
    return true;
}

void ProgressRewardItem::UpdateDisplay(float progress)
{
    if (Platform::TextLabel* text = m_progressDisplayText.Get())
    {
        // The rounding is for the text only: 99.6 reads as 100 here, while the unlock check
        // compares the unrounded value.
        text->SetText(Platform::TextFormat::Format(m_percentageFormat, static_cast<float>(std::nearbyint(progress))));
    }
    if (Platform::Image* bar = m_fillImageBar.Get())
    {
        bar->SetFillAmount(progress / 100.0f);
    }
    if (Platform::Image* display = m_fillImageDisplay.Get())
    {
        // This image shows what is still missing: at 30 percent the bar is filled to 0.3 and this
        // one to 0.7.
        display->SetFillAmount(1.0f - progress / 100.0f);
    }
}

Platform::Routine ProgressRewardItem::Fill()
{
    co_await Platform::WaitSeconds{LERP_WAIT};
    ProgressRewards::ItemFillStartedEvent.Send();
    // With the pop-up gone after the wait, the duration and the increase are both 0, so the bar
    // stays at its start. The settings pointer is used only before the next `co_await`, since the
    // pop-up that owns the block may not outlive it.
    PopUpProgressReward* popup = m_progressRewardPopup.Get();
    const ProgressRewards::ProgressRewardSettings* settings = popup != nullptr ? &popup->Settings() : nullptr;
    // `fillLerpTime` is in milliseconds: 1500 gives 1.5 seconds.
    const float duration = settings != nullptr ? static_cast<float>(settings->fillLerpTime) / 1000.0f : 0.0f;
    const float start = m_currentProgress;
    // The cap drops any surplus: from 80 with an increase of 30 the target is 100, not 110.
    const float target =
        std::min(start + static_cast<float>(ProgressRewards::GetRewardIncreaseForLevel(settings, m_levelForOverride)),
                 ProgressRewards::UNLOCK_PERCENT);
    float hapticMark = HAPTICS_EVERY_X_SECONDS;
    float timer = 0.0f;
    while (timer < duration)
    {
        co_await Platform::WaitNextFrame{};
        timer += Platform::Time::UnscaledDeltaTime();
        // The last frame often overshoots the duration; the cap keeps the bar from running past
        // its target.
        const float t = std::min(timer / duration, 1.0f);
        m_currentProgress = start + (target - start) * t;
        UpdateDisplay(m_currentProgress);
        // Gives at most one tick a frame. The mark moves by a fixed step, so after a long frame
        // the overdue ticks follow one by one in the next frames.
        if (timer > hapticMark)
        {
            Quorvin::TriggerHaptics(QVHaptics::Haptics::HapticType::MEDIUM);
            hapticMark += HAPTICS_EVERY_X_SECONDS;
        }
    }
    // Without a fill time the bar jumps to its target, so the level's share is never lost.
    if (!(duration > 0.0f))
    {
        m_currentProgress = target;
        UpdateDisplay(m_currentProgress);
    }
    FinishFill();
}

void ProgressRewardItem::FinishFill()
{
    const std::string id = m_cosmeticData->clientID;
    // Saved first, because the unlock check below reads the stored percent and not
    // `m_currentProgress`.
    ProgressRewards::SetNewProgressForClientID(id, m_currentProgress);
    const bool unlocked = ProgressRewards::HasProgressedEnoughToUnlock(id);
    ProgressRewards::ItemFillEndedEvent.Send(id, unlocked);
    PopUpProgressReward* popup = m_progressRewardPopup.Get();
    if (popup == nullptr)
    {
        return;
    }
    // Set before either verdict, so that the pop-up's flow already knows which item it deals with.
    popup->SetUnlockID(id);
    const Platform::Ref<PopUpProgressReward> target(popup);
    if (unlocked)
    {
        Quorvin::TriggerHapticsBurst(15, HAPTICS_EVERY_X_SECONDS, QVHaptics::Haptics::HapticType::MEDIUM, false);
        PlayTargetHitSound();
        QVCore::UI::UIAnimator* animator = m_uiAnimator.Get();
        // The unlocked verdict waits for the end of the animation. Without an animator, or when
        // the animation does not start, it is given at once, or the pop-up would never go on.
        if (animator == nullptr || !animator->PlayAnimation(UNLOCKED_ANIM, [target] {
                if (PopUpProgressReward* live = target.Get())
                {
                    live->ProgressFlowComplete(true);
                }
            }))
        {
            popup->ProgressFlowComplete(true);
        }
        return;
    }
    // The still-locked verdict does not wait: the animation plays while the pop-up counts down its
    // own pause.
    popup->ProgressFlowComplete(false);
    if (QVCore::UI::UIAnimator* animator = m_uiAnimator.Get())
    {
        animator->PlayAnimation(STILL_LOCKED_ANIM);
    }
}

}
