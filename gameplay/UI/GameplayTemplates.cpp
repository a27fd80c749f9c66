/*
 * Calls each gameplay pop-up's own RegisterTemplate in turn, so one call covers them all; a new
 * pop-up needs its own line in Register to be included.
 */
#include "gameplay/UI/GameplayTemplates.h"

#include "gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "gameplay/Interstitial/PopupClearInterstitial.h"
#include "gameplay/PrizeBox/PopUpPrizeBox.h"
#include "gameplay/Rewards/PopUpProgressReward.h"
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"

namespace QVGameplay
{

void GameplayTemplates::Register()
{
    PopupClearInterstitial::RegisterTemplate();
    OfflineEarningsPopUp::RegisterTemplate();
    PopUpProgressReward::RegisterTemplate();
    PopUpCosmeticUnlock::RegisterTemplate();
    PopUpPrizeBox::RegisterTemplate();
}

}
