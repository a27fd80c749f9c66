#pragma once

#include <cstdint>

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The offer after a flip past the first part of a stage: a bar runs down the recover time while
// the player may recover by a rewarded video or, where the template shows it, for free. Refusing
// or running out of time plays an interstitial and ends the run as a crash. Recovering tops the
// tank up and puts the truck back on the path where it flipped. Main thread only.
class PopUpLastChance : public QVCore::UI::PopUpBase
{
public:
    static constexpr const char* FLIP_TEMPLATE_PATH = "Prefabs/Popups/PopUpLastChanceFlipped";
    static constexpr const char* NOFUEL_TEMPLATE_PATH = "Prefabs/Popups/PopUpLastChanceFuel";
    static constexpr const char* REWARD_LOCATION = "OneLastChance";
    static constexpr const char* INTERSTITIAL_LOCATION = "CarFlipped";
    static constexpr const char* NO_THANKS_BUTTON = "LastChanceNoThanksButton";
    static constexpr const char* RECOVER_BUTTON = "LastChanceRecoverButton";
    static constexpr const char* FREE_RECOVER_BUTTON = "LastChanceFreeRecoverButton";
    static constexpr const char* FILL_IMAGE = "LastChanceRecoverFill";

    struct Fields
    {
        Platform::Button* noThanks = nullptr;
        Platform::Button* recover = nullptr;
        Platform::Button* freeRecover = nullptr;
        Platform::Image* recoverFillImage = nullptr;
    };
    void SetFields(const Fields& fields);

    static bool IsShowing() { return s_isShowing; }

    // `recoverTimer` is seconds of game time the offer stands; at or below 0 the bar shows full and
    // the offer is declined at once. `freeFlip` is carried for the template; the free-recover
    // button is wired either way.
    void Config(Platform::SceneObject* respawnObject, float spawnDist, float recoverTimer, bool freeFlip);

    void NoThanksPressed();
    void RecoverPressed();
    void FreeRecoverPressed();
    void RanOutOfTime();
    static void PauseTime();
    static void ResumeTime();

    float CurrentRecoverTimer() const { return m_currentRecoverTimer; }
    float TimeToShowRecover() const { return m_timeToShowRecover; }
    bool FreeFlip() const { return m_freeFlip; }
    bool AdPending() const { return m_adPending; }

    static void RegisterTemplate();

    void OnStart() override;
    void OnFrame() override;

protected:
    void HandleDestroyed() override;

private:
    void Decline();
    void IntComplete();
    void Recover();
    void SetFill(float amount);

    static inline bool s_isShowing = false;

    Platform::Ref<Platform::Button> m_noThanks;
    Platform::Ref<Platform::Button> m_recover;
    Platform::Ref<Platform::Button> m_freeRecover;
    Platform::Ref<Platform::Image> m_recoverFillImage;
    float m_timeToShowRecover = 0.0f;
    float m_currentRecoverTimer = 0.0f;
    Platform::Ref<Platform::SceneObject> m_respawnObject;
    float m_spawnDistanceOnSpline = 0.0f;
    bool m_freeFlip = false;
    bool m_configured = false;
    // Its recover video has been asked for and has not answered yet; a second request meanwhile
    // would take the first one's answer.
    bool m_adPending = false;
    // The run has been given its outcome (recovered or declined); nothing may give a second one.
    bool m_resolved = false;
};
