#include "gameplay/UI/GameplayTemplates.h"

#include "gameplay/Interstitial/PopupClearInterstitial.h"

namespace QVGameplay
{

void GameplayTemplates::Register()
{
    PopupClearInterstitial::RegisterTemplate();
}

}
