#pragma once

#include "core/UI/UIAnimator.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

// The "3, 2, 1, go" before driving, a component of the game screen. `StartCountdown`, in order:
// starts the haptics (20 MEDIUM pulses about `BURST_DELAY` s apart in real time; 2 s of game time
// after the start, 10 LIGHT pulses in game time), raises `CountdownStartedEvent`, and plays
// "Countdown"; when that ends it raises `CountdownFinishedEvent`, which releases the truck and
// its fuel, and plays "Countdown_Go". The haptics belong to this component and stop with it.
// Main thread only.
class Countdown : public QVCore::Utils::BaseBehaviour
{
public:
    static constexpr const char* ANIM_COUNTDOWN = "Countdown";
    static constexpr const char* ANIM_COUNTDOWN_GO = "Countdown_Go";
    static constexpr int MED_BURST_AMOUNT = 20;
    static constexpr int LIGHT_BURST_AMOUNT = 10;
    static constexpr float BURST_DELAY = 0.1f;
    // Game seconds from the start of the countdown to the LIGHT burst.
    static constexpr float LIGHT_BURST_WAIT_SECONDS = 2.0f;

    // The names of the animation events of "Countdown", bound to the handlers below.
    static constexpr const char* EVENT_ON_THREE = "AnimEvent_OnThree";
    static constexpr const char* EVENT_ON_TWO = "AnimEvent_OnTwo";
    static constexpr const char* EVENT_ON_ONE = "AnimEvent_OnOne";

    void SetCountdownAnimator(QVCore::UI::UIAnimator* animator) { m_countdownUiAnimator = animator; }

    void StartCountdown();

    // Called by the countdown animation; nothing hangs on them.
    void AnimEvent_OnThree() {}
    void AnimEvent_OnTwo() {}
    void AnimEvent_OnOne() {}

    void OnCreated() override;

private:
    Platform::Routine HapticsRoutine();
    void CountdownEnded();

    Platform::Ref<QVCore::UI::UIAnimator> m_countdownUiAnimator;
};
