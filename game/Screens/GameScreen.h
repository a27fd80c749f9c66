#pragma once

#include <string>
#include <vector>

#include "core/UI/Screen.h"
#include "core/UI/UIAnimator.h"
#include "game/Screens/Countdown.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

// The screen while driving: the current and next level numbers, a speed readout (hidden until the
// debug toggle), the respawn flash and the countdown. When first enabled in the first-time stage it
// raises `CountdownFinishedEvent` at once (no countdown); otherwise it starts the countdown once
// its hierarchy is alive, before its first frame.
//
// It listens, from creation to destruction, to `RecoveredVehicleEvent` (flash), `UpdateSpeedEvent`
// (readout), `RestartedGame` (countdown again) and `Debug_ToggleSpeedUIEvent` (speed panel). A
// restart reaches it only while it is the shown screen: the run loop's reset replaces it first, and
// a screen on its way out must not count down and release the truck behind the start screen.
// Main thread only.
class GameScreen : public QVUserInterface::Screen
{
public:
    static constexpr const char* ANIM_FLASHING = "Flashing";
    static constexpr const char* SPEED_PREFIX = "Speed: ";

    void SetCountdown(Countdown* countdown) { m_countdown = countdown; }
    void SetSpeedPanel(Platform::SceneObject* panel) { m_speedPanel = panel; }
    void SetSpeedLabel(Platform::TextLabel* label) { m_speed = label; }
    void SetLevelLabels(Platform::TextLabel* currentLevel, Platform::TextLabel* nextLevel);
    void SetRespawnTextAnimator(QVCore::UI::UIAnimator* animator) { m_respawnTextAnimator = animator; }

    void StartCountdown();

    // "Speed: " and the speed with two decimals ("Speed: 12.30"), locale-independent.
    static std::string FormatSpeed(float speed);

    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;

protected:
    void HandleDestroyed() override;

private:
    void OnRecoveredVehicle();
    void OnUpdateSpeed(float speed);
    void OnRestartedGame();
    void ToggleSpeedPanel();

    Platform::Ref<Countdown> m_countdown;
    Platform::Ref<Platform::SceneObject> m_speedPanel;
    Platform::Ref<Platform::TextLabel> m_speed;
    Platform::Ref<Platform::TextLabel> m_currentLevel;
    Platform::Ref<Platform::TextLabel> m_nextLevel;
    Platform::Ref<QVCore::UI::UIAnimator> m_respawnTextAnimator;
    std::vector<Platform::EventConnection> m_subscriptions;
    bool m_enabledOnce = false;
    bool m_countdownPending = false;
};
