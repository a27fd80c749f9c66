/*
 * Runs the full-screen promo from set-up to destruction. Init must come before OnStart, because it
 * finds the child player and hands it the location that OnStart then checks and plays. OnFrame
 * counts the close button down, with the timer object's active state deciding whether counting
 * goes on. The button handlers close the pop-up and report the press, and the shown events go out
 * on destruction, however it was closed.
 */
#include "monetisation/CrossPromotion/CrossPromotionInterstitialPopup.h"

#include <cmath>

#include "core/UI/ButtonSounds.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/CrossPromotion/CrossPromotionEvents.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "platform/engine/RunInBackground.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

namespace QVCrossPromotion::CrossPromotion
{

// The location may be null: the pop-up is still set up, with no close delay and an empty location
// name, and OnStart then closes it. Returns this so that the call can be chained.
CrossPromotionInterstitialPopup* CrossPromotionInterstitialPopup::Init(CrossPromotionLocation* crossPromotionLocation,
                                                                       const std::string& analitycsLocation)
{
    m_analyticsLocation = analitycsLocation;
    m_crossPromotion = GetComponentInChildren<CrossPromotion>(true);
    if (CrossPromotion* player = m_crossPromotion.Get())
    {
        player->SetAdLocation(crossPromotionLocation);
        player->SetVisualDependencies({});
    }
    Platform::RunInBackground::Set(true);
    ConfigureCloseButton(crossPromotionLocation);
    // The name is copied, so HandleDestroyed can report it without touching the location again.
    m_locationName = crossPromotionLocation != nullptr ? crossPromotionLocation->Name() : std::string();
    return this;
}

void CrossPromotionInterstitialPopup::ConfigureCloseButton(CrossPromotionLocation* crossPromotionLocation)
{
    m_closeButtonTimer = crossPromotionLocation != nullptr ? crossPromotionLocation->GetDelayBeforeClose() : 0.0f;
    // With no delay the icon is shown at once, and the inactive timer object makes OnFrame return
    // early.
    if (m_closeButtonTimer <= 0.0f)
    {
        ShowCloseButtonTimer(false);
        return;
    }
    ShowCloseButtonTimer(true);
    ShowRemainingSeconds();
}

// Timer and icon swap places, so one of them shows at a time. Either scene field may be unset, and
// the other is still switched.
void CrossPromotionInterstitialPopup::ShowCloseButtonTimer(bool showTimer)
{
    if (Platform::SceneObject* timer = m_closeButtonTimerObject.Get())
    {
        timer->SetActive(showTimer);
    }
    if (Platform::SceneObject* icon = m_closeButtonIconObject.Get())
    {
        icon->SetActive(!showTimer);
    }
}

void CrossPromotionInterstitialPopup::ShowRemainingSeconds()
{
    if (Platform::TextLabel* label = m_closeButtonTimerText.Get())
    {
        // Rounding up keeps the label from reading 0 while time is left: 4.2 seconds shows "5" and
        // 0.3 shows "1".
        label->SetText(std::to_string(static_cast<long long>(std::ceil(m_closeButtonTimer))));
    }
}

void CrossPromotionInterstitialPopup::OnFrame()
{
    const Platform::SceneObject* timer = m_closeButtonTimerObject.Get();
    // The count-down pauses while the timer object or one of its parents is inactive, and without
    // a timer object it does not run.
    if (timer == nullptr || !timer->IsActiveInHierarchy())
    {
        return;
    }
    // Unscaled time keeps the count-down going when the game's time scale is zero.
    m_closeButtonTimer -= Platform::Time::UnscaledDeltaTime();
    if (m_closeButtonTimer <= 0.0f)
    {
        ShowCloseButtonTimer(false);
        return;
    }
    ShowRemainingSeconds();
}

void CrossPromotionInterstitialPopup::OnStart()
{
    CrossPromotion* player = m_crossPromotion.Get();
    // The location is asked again here, since its state may have changed after Init. Closing at
    // this point skips the displayed event.
    if (player == nullptr || player->GetAdLocation() == nullptr || !player->GetAdLocation()->CanShow())
    {
        Close();
        return;
    }
    // The callback holds a Ref instead of a raw pointer, because the pop-up may be destroyed
    // before the player calls it; it then does nothing.
    const Platform::Ref<CrossPromotionInterstitialPopup> self(this);
    player->PlayAd(
        {},
        [self] {
            if (CrossPromotionInterstitialPopup* live = self.Get())
            {
                live->Close();
            }
        },
        false);
    SendQuorvinInterstialEvent(DISPLAYED_EVENT);
}

// The promo name is read from the player at the time of the call, and is empty when there is no
// player.
void CrossPromotionInterstitialPopup::SendQuorvinInterstialEvent(const std::string& eventName)
{
    const CrossPromotion* player = m_crossPromotion.Get();
    CrossPromotionEvents::Send(eventName, player != nullptr ? player->GetCurrentAdAnalyticName() : std::string(),
                               m_analyticsLocation);
}

// A missing player skips only the link; the pop-up still closes and the click is still reported.
void CrossPromotionInterstitialPopup::PressedAdd()
{
    if (CrossPromotion* player = m_crossPromotion.Get())
    {
        player->PressedAdd();
    }
    Close();
    SendQuorvinInterstialEvent(CLICKED_EVENT);
}

void CrossPromotionInterstitialPopup::PressedX()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    Close();
    SendQuorvinInterstialEvent(CLOSED_EVENT);
}

void CrossPromotionInterstitialPopup::HandleDestroyed()
{
    PopUpBase::HandleDestroyed();
    QVAds::Ads::AdEvents::SendCrossPromotionAdShownEvent(m_locationName);
    QVAds::Ads::AdEvents::SendAdShownEvent(m_locationName);
}

}
