#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/UI/Screen.h"
#include "game/Progress/ProgressRewardManager.h"
#include "monetisation/Ads/VideoEarningsButtons.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class LevelThemeSO;
class ProjectLevel;

namespace Platform
{
class ParticleSystem;
class SceneObject;
class TextLabel;
}
namespace QVCore::UI
{
class UIAnimator;
}

// Base of the result screens (the checkpoint and level-complete screens). The run loop replaces
// the top screen with one and hands it the earnings of the finished attempt and how it ended
// (`Config`). From there the screen does the rest: the claim, paid once at the first press of any
// reward button (before a multiplier video), the extra of a finished double or triple video, the
// interstitial, and after a win the progress-reward flow and the count of won stages before it
// hands back to the run loop. The screens differ in their money contexts, their theme display and
// the way back. Main thread only.
class CompleteScreenBase : public QVUserInterface::Screen
{
public:
    enum class ScreenState : std::int32_t
    {
        WIN = 0,
        LOSE = 1,
        WORLD_UNLOCKED = 2,
    };
    using ButtonTypePressed = QVAds::Ads::VideoEarningsButtons::ButtonTypePressed;

    enum class RewardChoice : std::int32_t
    {
        COLLECT = 0,
        DOUBLE = 1,
        TRIPLE = 2,
    };

    static constexpr float NEW_MONEY_WAIT = 2.0f;
    static constexpr float PARTICLES_OFF_DELAY = 1.0f;
    static constexpr const char* ANIM_WIN = "LevelCompleteScreen-Win-Intro";
    static constexpr const char* ANIM_LOSE = "LevelCompleteScreen-Lose-Intro";
    static constexpr const char* ANIM_WORLD_UNLOCKED = "LevelCompleteScreen-NewStage-Intro";
    static constexpr const char* GAME_WON_LOCATION = "GameWon";
    static constexpr const char* GAME_LOST_LOCATION = "GameLost";
    static constexpr const char* CLAIM_TEXT = "ClaimText";
    static constexpr const char* HINTS_PANEL = "HintsPanel";
    static constexpr const char* HINT_TEXT = "HintText";
    static constexpr const char* CONFETTI = "Confetti";

    // The template's references.
    struct Fields
    {
        QVAds::Ads::VideoEarningsButtons* videoButton = nullptr;
        Platform::TextLabel* claimText = nullptr;
        QVCore::UI::UIAnimator* animator = nullptr;
        Platform::ParticleSystem* confetti = nullptr;
        Platform::SceneObject* hintsPanel = nullptr;
    };
    void SetFields(const Fields& fields);

    // Called once, right after the screen became the top screen. `amountEarned` is soft currency, >= 0.
    virtual void Config(std::int64_t amountEarned, ScreenState state);

    virtual void OnButtonSelected(ButtonTypePressed buttonType);
    void OnVideoSuccess(ButtonTypePressed buttonType, std::int32_t mult);
    void IntComplete();
    void CloseProgressReward(ProgressRewardManager::Result result);

    // Result screens stay until the run loop replaces them.
    void OnBackPressed() override {}
    void OnBlackClicked() override {}

    void OnStart() override;

    ScreenState State() const { return m_screenState; }
    bool MoneyGiven() const { return m_moneyGiven; }
    std::int64_t MoneyEarned() const { return m_moneyEarned; }

    // "$" and the whole amount, all 64 bits of it.
    static std::string FormatClaim(std::int64_t amount);
    // The theme of a level through its shipped entry; null, with the error reported ("Theme needs
    // to be set on level: " and the entry's name), when the level has no entry or the entry no theme.
    static std::shared_ptr<LevelThemeSO> ThemeOfLevel(const std::shared_ptr<ProjectLevel>& level);
    // The object name and state ("WIN", "LOSE") of the result screen configured last in this
    // process, "none" before any; for the host's summary.
    static const std::string& LastShown() { return s_lastShown; }
    // Both result templates, at the screen table's paths.
    static void RegisterTemplates();

protected:
    // The parts both templates share under a screen root (animator, title, claim label, confetti,
    // hints panel, the reward buttons), handed to `screen`; the panel for the screen's own parts.
    static Platform::SceneObject& BuildCommon(Platform::SceneObject& root, CompleteScreenBase& screen,
                                              const char* titleKey);

    // The theme display of a won screen and the way back to the run loop; nothing by default, for
    // a screen that has neither.
    virtual void SetupThemeIcon() {}
    virtual void ResetGame() {}
    virtual void StartProgressRewardFlow();
    // The first-run handler; subclasses run it first, then set their money contexts.
    virtual void FirstRun();

    void PlayAnimation(const char* state);

    std::string m_winMoneyContext;
    std::string m_failedMoneyContext;
    std::function<void()> m_moneyGivenCallback;

private:
    void ShowInt();
    Platform::Routine ShowNewMoneyValue(std::int32_t mult);

    Platform::Ref<QVAds::Ads::VideoEarningsButtons> m_videoButton;
    Platform::Ref<Platform::TextLabel> m_claimText;
    Platform::Ref<QVCore::UI::UIAnimator> m_animator;
    Platform::Ref<Platform::ParticleSystem> m_confettiPS;
    Platform::Ref<Platform::SceneObject> m_hintsPanel;
    ScreenState m_screenState = ScreenState::WIN;
    RewardChoice m_rewardChoice = RewardChoice::COLLECT;
    static inline std::string s_lastShown = "none";

    bool m_moneyGiven = false;
    bool m_intRequested = false;
    std::int64_t m_moneyEarned = 0;
};
