/*
 * Runs the start screen: it refreshes the shop button, makes the first-time offers and hands over
 * to the game screen. The first enable only decides whether the run starts by itself and leaves
 * that in `m_startOnStart`, which `OnStart` consumes.
 */
#include "game/Screens/StartScreen.h"

#include <cstdint>
#include <utility>

#include "core/Quorvin.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Screens/GameScreenManager.h"
#include "game/Screens/ScreenLevelQueries.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Tween/CoroutineUtils.h"

void StartScreen::OnCreated()
{
    // The handler captures the bare `this`, so `HandleDestroyed` must disconnect it before the
    // screen goes away.
    m_moneyValueChanged = QVGameplay::SimpleBank::MoneyValueChanged.Connect([this](std::int64_t) { UpdateShopBtn(); });
}

void StartScreen::HandleDestroyed()
{
    m_moneyValueChanged.Disconnect();
}

void StartScreen::OnEnabled()
{
    // The screen may be destroyed during the one-frame wait, so the routine holds a reference it
    // can test instead of `this`.
    const Platform::Ref<StartScreen> self(this);
    StartRoutine(QVGameplay::CoroutineUtils::WaitFrames(1, [self] {
        if (StartScreen* live = self.Get())
        {
            live->UpdateShopBtn();
        }
    }));
    if (!m_enabledOnce)
    {
        // Set before the call, so that an enable raised from inside it cannot run the first-time
        // steps twice.
        m_enabledOnce = true;
        OnFirstEnabled();
    }
}

void StartScreen::OnStart()
{
    // Not from the enable hook: that runs inside the screen stack's replace, which would put this
    // screen back on top of the game screen the start pushes.
    if (std::exchange(m_startOnStart, false))
    {
        StartGame();
    }
}

void StartScreen::OnFirstEnabled()
{
    if (ScreenLevelQueries::IsFTUEStage())
    {
        m_startOnStart = ScreenLevelQueries::IsCurrentStageLoaded();
        return;
    }
    const Platform::Ref<StartScreen> self(this);
    Quorvin::ShowRateUs();
    // The rating prompt runs other code that may destroy this screen; the offer follows only if it
    // is still there.
    if (self)
    {
        Quorvin::TryToShowSpecialOfferAtLocation(HOME_OFFER_LOCATION);
    }
}

void StartScreen::UpdateShopBtn()
{
    // Without a customisation manager the button shows as unavailable.
    const bool canAffordAnyItem =
        ObjectCustomisationManager::Exist() && ObjectCustomisationManager::Instance()->CanAffordAnyItem();
    if (QVCore::UI::UIAnimator* animator = m_shopBtnAnimator.Get())
    {
        animator->PlayAnimation(canAffordAnyItem ? ANIM_SHOPBUTTON_AVAILABLE : ANIM_SHOPBUTTON_UNAVAILABLE);
    }
}

void StartScreen::StartGame()
{
    if (!Quorvin::CheckCanPlay())
    {
        return;
    }
    // The screen is replaced before the event is sent, so listeners run after the change of
    // screens.
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);
    GameplayEvents::SendGameStartedEvent();
}

void StartScreen::OnCustomisePressed()
{
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::CUSTOMISE_SCREEN, false);
}
