#pragma once

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The offer when the truck stands still with an empty tank: a rewarded video fills the tank;
// refusing or running out of time plays an interstitial and ends the run as out of fuel, once.
// Main thread only.
class PopUpOutOfFuel : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpLastChanceFuel";
    static constexpr const char* INTERSTITIAL_LOCATION = "FuelDeclined";
    static constexpr const char* REFILL_BUTTON = "OutOfFuelRefillButton";
    static constexpr const char* NO_THANKS_BUTTON = "OutOfFuelNoThanksButton";
    static constexpr const char* FILL_IMAGE = "OutOfFuelRecoverFill";

    struct Fields
    {
        Platform::Image* recoverFillImage = nullptr;
        Platform::Button* noThanks = nullptr;
    };
    void SetFields(const Fields& fields);

    static bool IsShowing() { return s_isShowing; }

    void OnRefillPressed();
    void OnGiveUpPressed();
    void RanOutOfTime();
    static void PauseTime();
    static void ResumeTime();

    float RecoverTimer() const { return m_recoverTimer; }
    float DisplayDuration() const { return m_displayDuration; }
    bool AdPending() const { return m_adPending; }

    // Registers the template under TEMPLATE_PATH, the one path it is opened by.
    static void RegisterTemplate();

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    void HandleDestroyed() override;

private:
    void IntComplete();

    static inline bool s_isShowing = false;

    Platform::Ref<Platform::Image> m_recoverFillImage;
    Platform::Ref<Platform::Button> m_noThanks;
    float m_displayDuration = 0.0f;
    float m_recoverTimer = 0.0f;
    bool m_intShowing = false;
    bool m_started = false;
    // Its refill video has been asked for and has not answered yet. A second request meanwhile
    // would take the first one's answer, so that the video watched pays nothing.
    bool m_adPending = false;
    // The run has ended through this pop-up (or the tank was filled); nothing may end it again.
    bool m_resolved = false;
};
