/*
 * Lets one refill request run at a time and gives the advert call two callbacks that both end the
 * pending state.
 */
#include "vehicle/Fuel/FuelPanel.h"

#include "core/Quorvin.h"
#include "game/Flow/GameplayEvents.h"
#include "monetisation/Ads/AdLocations.h"
#include "platform/engine/Ref.h"
#include "vehicle/Fuel/FuelSystem.h"

void FuelPanel::OnRefillPressed()
{
    if (m_adPending)
    {
        return;
    }
    m_adPending = true;
    FuelSystem::s_playingAd = true;
    // The callbacks hold this reference instead of a raw pointer, so a late answer still clears
    // the static flag when the panel is gone.
    const Platform::Ref<FuelPanel> self(this);
    const auto answered = [self] {
        FuelSystem::s_playingAd = false;
        if (FuelPanel* panel = self.Get())
        {
            panel->m_adPending = false;
        }
    };
    Quorvin::ShowRewardAd(
        QVAds::Ads::AdLocations::Reward::REFILL,
        [answered] {
            answered();
            GameplayEvents::SendFuelRefilledEvent(1.0f);
        },
        answered);
}
