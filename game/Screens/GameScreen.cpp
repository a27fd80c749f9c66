/*
 * Turns gameplay events into changes of the driving screen's labels, speed panel and animators.
 * The connections made in `OnCreated` hold until `HandleDestroyed` clears them, and each widget is
 * tested before use, so a part that was not set is skipped. The countdown has two ways in, the
 * enable and start hooks for the first run and the restart event for later ones, and both end in
 * `StartCountdown`.
 */
#include "game/Screens/GameScreen.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "game/Flow/GameplayEvents.h"
#include "game/Screens/ScreenLevelQueries.h"
#include "gameplay/Progress/GameProgressManager.h"

void GameScreen::SetLevelLabels(Platform::TextLabel* currentLevel, Platform::TextLabel* nextLevel)
{
    m_currentLevel = currentLevel;
    m_nextLevel = nextLevel;
}

void GameScreen::OnCreated()
{
    m_subscriptions.push_back(GameplayEvents::RecoveredVehicleEvent.Connect([this] { OnRecoveredVehicle(); }));
    m_subscriptions.push_back(GameplayEvents::UpdateSpeedEvent.Connect([this](float speed) { OnUpdateSpeed(speed); }));
    m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] { OnRestartedGame(); }));
    m_subscriptions.push_back(GameplayEvents::Debug_ToggleSpeedUIEvent.Connect([this] { ToggleSpeedPanel(); }));
    if (Platform::SceneObject* panel = m_speedPanel.Get())
    {
        panel->SetActive(false);
    }
    const std::int32_t level = QVGameplay::GameProgressManager::CurrentLevel();
    if (Platform::TextLabel* label = m_currentLevel.Get())
    {
        // Levels are stored from zero: a stored 4 shows as 5 here and as 6 on the next label.
        label->SetText(std::to_string(level + 1));
    }
    if (Platform::TextLabel* label = m_nextLevel.Get())
    {
        label->SetText(std::to_string(level + 2));
    }
}

void GameScreen::HandleDestroyed()
{
    m_subscriptions.clear();
}

void GameScreen::OnEnabled()
{
    if (m_enabledOnce)
    {
        return;
    }
    m_enabledOnce = true;
    // The first-time stage needs no animation, so the truck is released at once. A real countdown
    // waits for the first frame: this hook runs before the screen's children come alive, and the
    // countdown's animator cannot play yet.
    if (ScreenLevelQueries::IsFTUEStage())
    {
        StartCountdown();
    }
    else
    {
        m_countdownPending = true;
    }
}

void GameScreen::OnStart()
{
    // Reads and clears the flag in one step, so a pending countdown is used up once.
    if (std::exchange(m_countdownPending, false))
    {
        StartCountdown();
    }
}

void GameScreen::StartCountdown()
{
    if (ScreenLevelQueries::IsFTUEStage())
    {
        // Whoever waits for the countdown is released here too, also after a restart in this
        // stage.
        GameplayEvents::SendCountdownFinishedEvent();
        return;
    }
    if (Countdown* countdown = m_countdown.Get())
    {
        countdown->StartCountdown();
    }
}

void GameScreen::OnRestartedGame()
{
    if (!Owner().IsActiveInHierarchy() || Owner().IsPendingDestroy())
    {
        return;
    }
    StartCountdown();
}

void GameScreen::OnRecoveredVehicle()
{
    if (QVCore::UI::UIAnimator* animator = m_respawnTextAnimator.Get())
    {
        animator->PlayAnimation(ANIM_FLASHING);
    }
}

std::string GameScreen::FormatSpeed(float speed)
{
    // The largest float has 39 digits before the point; with sign, point and two decimals that
    // makes 43 characters, so 64 are enough for any finite value.
    char digits[64];
    const std::to_chars_result result =
        std::isfinite(speed) ? std::to_chars(digits, digits + sizeof(digits), speed, std::chars_format::fixed, 2)
                             : std::to_chars_result{digits, std::errc::invalid_argument};
    // NaN and infinity arrive here as an invalid argument and show as 0.00.
    if (result.ec != std::errc())
    {
        return std::string(SPEED_PREFIX) + "0.00";
    }
    // `to_chars` writes no terminating zero, so the end pointer sets the length.
    return std::string(SPEED_PREFIX) + std::string(digits, result.ptr);
}

void GameScreen::OnUpdateSpeed(float speed)
{
    if (Platform::TextLabel* label = m_speed.Get())
    {
        label->SetText(FormatSpeed(speed));
    }
}

void GameScreen::ToggleSpeedPanel()
{
    if (Platform::SceneObject* panel = m_speedPanel.Get())
    {
        panel->SetActive(!panel->IsActiveSelf());
    }
}
