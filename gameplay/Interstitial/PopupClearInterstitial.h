#pragma once

#include <functional>

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// The pop-up that the interstitial wrapper lays over the screen while it waits for an advert, so
// that the player can go on when none comes: a message and a close button. At most one is on
// screen at a time as far as `ClosePopUp` is concerned (the last one shown). Main thread only.
class PopupClearInterstitial : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/PopUps/PopupClearInterstitial";
    static constexpr const char* CLOSE_BUTTON = "ClearInterstitialCloseButton";
    static constexpr const char* MESSAGE_LABEL = "ClearInterstitialMessage";

    // Closes the instance on screen, if any.
    static void ClosePopUp();
    // The instance on screen, or null.
    static PopupClearInterstitial* Current() { return s_thisPopup.Get(); }

    // The close button's handler: closes this pop-up.
    void OnClosePressed();

    // Called once when the pop-up is gone by any path, also one that skips the closed callback (a
    // scene change), so that whoever waits on it is never left waiting.
    void SetGoneCallback(std::function<void()> gone) { m_gone = std::move(gone); }

    void OnCreated() override;

    // Registers the template with the current application.
    static void RegisterTemplate();

protected:
    void HandleDestroyed() override;

private:
    static inline Platform::Ref<PopupClearInterstitial> s_thisPopup;

    std::function<void()> m_gone;
};

}
