/*
 * Plays one of two hint animations according to the touch state. OnCreated fetches the animator,
 * plays the opening state and then connects to the completion and touch events, whose handlers
 * check that the hint still exists before using it.
 */
#include "game/Capture/CPIFTUE.h"

#include "game/Capture/CPICompletedEvent.h"
#include "gameplay/Utils/TouchArea.h"

void CPIFTUE::OnCreated()
{
    // Looked up before the first PlayState, which does nothing while this reference is empty.
    m_uiAnimator = GetComponent<QVCore::UI::UIAnimator>();
    PlayState(ANIM_CPI_FTUE_IN);
    Platform::Ref<CPIFTUE> self(this);
    m_completed = CPICompletedEvent::CPILevelComplete.Connect([self] {
        if (CPIFTUE* hint = self.Get())
        {
            hint->Owner().SetActive(false);
        }
    });
    m_touch = QVGameplay::TouchArea::Input.Connect([self](QVGameplay::TouchArea::PressType type) {
        if (CPIFTUE* hint = self.Get())
        {
            hint->PlayState(type == QVGameplay::TouchArea::PressType::UP ? ANIM_CPI_FTUE_IN : ANIM_CPI_FTUE_OUT);
        }
    });
}

void CPIFTUE::OnDestroyed()
{
    m_completed.Disconnect();
    m_touch.Disconnect();
}

void CPIFTUE::PlayState(const char* state)
{
    if (QVCore::UI::UIAnimator* animator = m_uiAnimator.Get())
    {
        // No finished callback, from the start, no is-playing check, no cross-fade, layer 0.
        animator->PlayAnimation(state, {}, 0.0f, false, 0.0f, 0);
    }
}
