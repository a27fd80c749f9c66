/*
 * Maps gameplay events to two animations on one animator. Completion events play the intro, the
 * cosmetic screen's flag picks intro or outro, and level generation or a restart plays the outro
 * conditionally. The subscriptions made at creation last until destruction.
 */
#include "vehicle/Lighting/EnvironmentMaskController.h"

#include "game/Flow/GameplayEvents.h"

void EnvironmentMaskController::OnCreated()
{
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([this] { Show(); }));
    m_subscriptions.push_back(GameplayEvents::LevelComplete.Connect([this] { Show(); }));
    m_subscriptions.push_back(
        GameplayEvents::CosmeticScreenVisibleEvent.Connect([this](bool visible) { SetVisible(visible); }));
    m_subscriptions.push_back(GameplayEvents::LevelGeneratedEvent.Connect([this] { HideIfShown(); }));
    m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] { HideIfShown(); }));
}

void EnvironmentMaskController::OnDestroyed()
{
    // The handlers capture `this`, so they must not outlive the component.
    m_subscriptions.clear();
}

void EnvironmentMaskController::Show()
{
    Play(ANIM_INTRO);
}

void EnvironmentMaskController::Hide()
{
    Play(ANIM_OUTRO);
}

void EnvironmentMaskController::SetVisible(bool visible)
{
    if (visible)
    {
        Show();
    }
    else
    {
        Hide();
    }
}

void EnvironmentMaskController::Play(const char* animation)
{
    // Without a live animator the request is dropped, not queued, so an animator set later starts
    // with no replay of earlier events.
    if (QVCore::UI::UIAnimator* animator = m_animator.Get())
    {
        animator->PlayAnimation(animation);
    }
}

void EnvironmentMaskController::HideIfShown()
{
    const QVCore::UI::UIAnimator* animator = m_animator.Get();
    if (animator != nullptr && animator->GetCurrentAnim() == ANIM_INTRO)
    {
        Hide();
    }
}
