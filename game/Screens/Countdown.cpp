/*
 * Runs the countdown from its start event to its finish event, paced by the end of the animation
 * and not by a timer of its own. A handler of either event could destroy this component, so a
 * reference to itself is taken before each send and tested before any member is used again.
 */
#include "game/Screens/Countdown.h"

#include "core/Access/HapticsAccess.h"
#include "core/Quorvin.h"
#include "game/Flow/GameplayEvents.h"

void Countdown::OnCreated()
{
    RegisterMessageHandler(EVENT_ON_THREE, [this](const std::string&) { AnimEvent_OnThree(); });
    RegisterMessageHandler(EVENT_ON_TWO, [this](const std::string&) { AnimEvent_OnTwo(); });
    RegisterMessageHandler(EVENT_ON_ONE, [this](const std::string&) { AnimEvent_OnOne(); });
}

void Countdown::StartCountdown()
{
    StartRoutine(HapticsRoutine());
    const Platform::Ref<Countdown> self(this);
    GameplayEvents::SendCountdownStartedEvent();
    if (!self)
    {
        return;
    }
    QVCore::UI::UIAnimator* animator = m_countdownUiAnimator.Get();
    // The callback holds the reference and not `this`, so an animation end reported after
    // destruction does nothing.
    const bool playing = animator != nullptr && animator->PlayAnimation(ANIM_COUNTDOWN, [self] {
        if (Countdown* live = self.Get())
        {
            live->CountdownEnded();
        }
    });
    // A countdown that cannot play must not keep the truck waiting for ever.
    if (!playing)
    {
        CountdownEnded();
    }
}

void Countdown::CountdownEnded()
{
    const Platform::Ref<Countdown> self(this);
    GameplayEvents::SendCountdownFinishedEvent();
    if (!self)
    {
        return;
    }
    if (QVCore::UI::UIAnimator* animator = m_countdownUiAnimator.Get())
    {
        animator->PlayAnimation(ANIM_COUNTDOWN_GO);
    }
}

Platform::Routine Countdown::HapticsRoutine()
{
    using QVHaptics::Haptics::HapticType;
    // 20 pulses at 0.1 s last about 2 s, so at normal game speed the LIGHT burst follows as this
    // one runs out.
    Quorvin::TriggerHapticsBurst(MED_BURST_AMOUNT, BURST_DELAY, HapticType::MEDIUM, true);
    co_await Platform::WaitSeconds{LIGHT_BURST_WAIT_SECONDS};
    Quorvin::TriggerHapticsBurst(LIGHT_BURST_AMOUNT, BURST_DELAY, HapticType::LIGHT, false);
}
