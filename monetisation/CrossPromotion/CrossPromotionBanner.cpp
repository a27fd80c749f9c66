/*
 * Runs one promo for the banner slot and turns its end into one report. `Init` stores the slot's
 * callbacks and prepares the player, so it must come before `OnStart`, which starts the play;
 * either result then goes through `Finish`.
 */
#include "monetisation/CrossPromotion/CrossPromotionBanner.h"

#include <utility>

#include "monetisation/CrossPromotion/CrossPromotionEvents.h"
#include "platform/engine/RunInBackground.h"
#include "platform/engine/SceneObject.h"

namespace QVCrossPromotion::CrossPromotion
{

void CrossPromotionBanner::Init(CrossPromotionLocation* crossPromotionLocation, std::function<void()> callback,
                                std::function<void()> failCallback)
{
    m_playedCallback = std::move(callback);
    m_failCallback = std::move(failCallback);
    m_crossPromotion = GetComponent<CrossPromotion>();
    if (CrossPromotion* player = m_crossPromotion.Get())
    {
        player->SetAdLocation(crossPromotionLocation);
        player->SetVisualDependencies({});
        Platform::RunInBackground::Set(true);
    }
}

void CrossPromotionBanner::OnStart()
{
    CrossPromotion* player = m_crossPromotion.Get();
    if (player == nullptr)
    {
        return;
    }
    // The player holds these callbacks, and a result that arrives after the banner is gone finds
    // no live object and does nothing.
    const Platform::Ref<CrossPromotionBanner> self(this);
    player->PlayAd(
        [self] {
            if (CrossPromotionBanner* live = self.Get())
            {
                live->PlayedCallback();
            }
        },
        [self] {
            if (CrossPromotionBanner* live = self.Get())
            {
                live->FailCallback();
            }
        },
        false);
}

void CrossPromotionBanner::PlayedCallback()
{
    Finish(true);
}

void CrossPromotionBanner::FailCallback()
{
    Finish(false);
}

void CrossPromotionBanner::Finish(bool played)
{
    // The chosen callback moves to a local and the other is cleared before anything is called, so
    // a second report finds both empty. The call comes last and uses only the local, whatever has
    // become of the banner.
    std::function<void()> callback = std::exchange(played ? m_playedCallback : m_failCallback, {});
    (played ? m_failCallback : m_playedCallback) = {};
    Platform::Destroy(&Owner());
    if (callback)
    {
        callback();
    }
}

void CrossPromotionBanner::PressedButton()
{
    if (CrossPromotion* player = m_crossPromotion.Get())
    {
        player->PressedAdd();
        CrossPromotionEvents::Send(CLICKED_EVENT, player->GetCurrentAdAnalyticName());
    }
}

}
