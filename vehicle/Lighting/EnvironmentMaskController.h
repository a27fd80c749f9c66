#pragma once

#include <vector>

#include "core/UI/UIAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// Shows the environment mask over the scenery from a completion or the opening of the
// customisation screen, and hides it when the next stage scene is generated, the attempt restarts
// or the screen closes. Hiding on a generated stage or a restart happens only while "Intro" is the
// animator's current state, so a hidden mask is not hidden again. Animations are requested with no
// finished callback, from the start, on layer 0. Main thread only.
class EnvironmentMaskController : public Platform::Component
{
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";
    static constexpr const char* ANIM_DEFAULT = "Default";

    void SetAnimator(Platform::Ref<QVCore::UI::UIAnimator> animator) { m_animator = animator; }

    void Show();
    void Hide();
    void SetVisible(bool visible);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Play(const char* animation);
    void HideIfShown();

    Platform::Ref<QVCore::UI::UIAnimator> m_animator;
    std::vector<Platform::EventConnection> m_subscriptions;
};
