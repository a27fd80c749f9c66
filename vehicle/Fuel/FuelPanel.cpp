#include "vehicle/Fuel/FuelPanel.h"

#include "core/Quorvin.h"
#include "game/Flow/GameplayEvents.h"
#include "monetisation/Ads/AdLocations.h"
#include "vehicle/Fuel/FuelSystem.h"

void FuelPanel::OnRefillPressed()
{
    FuelSystem::s_playingAd = true;
    Quorvin::ShowRewardAd(
        QVAds::Ads::AdLocations::Reward::REFILL,
        [] {
            FuelSystem::s_playingAd = false;
            GameplayEvents::SendFuelRefilledEvent(1.0f);
        },
        [] { FuelSystem::s_playingAd = false; });
}
