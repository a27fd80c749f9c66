#pragma once

#include "core/UI/Screen.h"
#include "core/UI/UIAnimator.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// The screen before a run: "PlayButton" starts driving, "CustomiseButton" opens the customisation
// screen, and the shop button's animator shows whether anything there is affordable.
//
// When first enabled in the first-time stage it does nothing else but, if the stage is loaded by
// then, start the run by itself before its first frame; outside that stage it offers the rating
// prompt and then the "home" special offer. Each enable, one frame later, and each balance change
// replay the shop button's state. Main thread only.
class StartScreen : public QVUserInterface::Screen
{
public:
    static constexpr const char* ANIM_SHOPBUTTON_AVAILABLE = "ShopButton-Available";
    static constexpr const char* ANIM_SHOPBUTTON_UNAVAILABLE = "ShopButton-Unavailable";
    static constexpr const char* PLAY_BUTTON = "PlayButton";
    static constexpr const char* CUSTOMISE_BUTTON = "CustomiseButton";
    static constexpr const char* HOME_OFFER_LOCATION = "home";

    void SetShopButtonAnimator(QVCore::UI::UIAnimator* animator) { m_shopBtnAnimator = animator; }

    // Asks the connection rule; when play may go on, replaces this screen with the game screen and
    // raises `GameStarted`. A refusal (the framework shows its pop-up) changes nothing here.
    void StartGame();
    void OnCustomisePressed();
    void UpdateShopBtn();

    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;

protected:
    void HandleDestroyed() override;

private:
    void OnFirstEnabled();

    Platform::Ref<QVCore::UI::UIAnimator> m_shopBtnAnimator;
    Platform::EventConnection m_moneyValueChanged;
    bool m_enabledOnce = false;
    bool m_startOnStart = false;
};
