#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

// The first-time stage's prompt label on the game screen: active only on that stage, shown once
// the countdown finishes, its text set and cleared by the prompt events. A pausing prompt brings
// the game to a stop while the throttle stays held (time scale falls by
// `FTUE_TIMESCALE_TO_ZERO_FACTOR` per real second, the listener volume with it), and once it is let
// go back to full speed within a second with fuel use off meanwhile. Main thread only.
class FTUESequencer : public Platform::Component
{
public:
    static constexpr float FTUE_TIMESCALE_TO_ZERO_FACTOR = 2.0f;

    void SetMessage(Platform::TextLabel* message) { m_message = message; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowMessage(const std::string& message, bool pause);
    Platform::Routine SlowDown();

    Platform::Ref<Platform::TextLabel> m_message;
    std::vector<Platform::EventConnection> m_subscriptions;
};

// Confetti at a stage's finish: fires its particle systems once, when the player's truck touches
// it, and is active only while its stage is the current one (set on each `RestartedGame`). Main
// thread only.
class ConfettiGuns : public Platform::Component
{
public:
    void SetParticleSystems(std::vector<Platform::SceneObject*> particleSystems);
    bool GunsTriggered() const { return m_gunsTriggered; }

    void OnCreated() override;
    void OnDestroyed() override { m_restarted.Disconnect(); }
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    std::vector<Platform::Ref<Platform::SceneObject>> m_ps;
    bool m_gunsTriggered = false;
    Platform::EventConnection m_restarted;
};
