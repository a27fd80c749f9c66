/*
 * Runs the result screen of an attempt from payout to hand-back. The template builder makes the
 * shared widgets and gives them to the screen; Config then fills them with the amount and the
 * outcome. A button press pays the base amount: Collect goes straight on to the interstitial,
 * while a multiplier first waits for its video and adds the difference. Both paths meet in
 * ShowInt, whose completion restarts the level after a loss and otherwise starts the
 * progress-reward flow that ends in ResetGame. Two flags keep the base payout and the interstitial
 * from happening twice on one screen.
 */
#include "game/Screens/CompleteScreenBase.h"

#include <memory>
#include <string>

#include "core/Localisation/UITextLookup.h"
#include "core/Quorvin.h"
#include "core/UI/UIAnimator.h"
#include "core/UI/UITemplateKit.h"
#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/Flow/GameManager.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelScriptable.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Screens/CheckPointReachedScreen.h"
#include "game/Screens/GameScreenManager.h"
#include "game/Screens/LevelCompleteScreen.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "gameplay/Tween/CoroutineUtils.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/GameSettings.h"

namespace
{

// One spelling for both uses: the bank gets this name with the base payout, and the offer
// analytics get it for the multiplier buttons. A value outside the cases also falls through to
// "none".
std::string RewardTypeName(CompleteScreenBase::ButtonTypePressed type)
{
    using Type = CompleteScreenBase::ButtonTypePressed;
    switch (type)
    {
    case Type::COLLECT:
        return "collect";
    case Type::DOUBLE:
        return "double";
    case Type::TRIPLE:
        return "triple";
    case Type::NONE:
        break;
    }
    return "none";
}

constexpr glm::vec2 TITLE_SIZE{900.0f, 160.0f};
constexpr glm::vec2 CLAIM_SIZE{700.0f, 180.0f};
constexpr glm::vec2 PANEL_SIZE{960.0f, 1200.0f};
constexpr glm::vec2 HINTS_SIZE{860.0f, 200.0f};
constexpr float INTRO_SECONDS = 0.6f;

}

Platform::SceneObject& CompleteScreenBase::BuildCommon(Platform::SceneObject& root, CompleteScreenBase& screen,
                                                       const char* titleKey)
{
    using Kit = QVCore::UI::UITemplateKit;
    Kit::StretchOverParent(root);
    QVCore::UI::UIAnimator* animator = Kit::AddAnimator(root, {ANIM_WIN, ANIM_LOSE, ANIM_WORLD_UNLOCKED},
                                                        {INTRO_SECONDS, INTRO_SECONDS, INTRO_SECONDS});
    Kit::MakeBlocker(root);
    Platform::SceneObject& panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE)->Owner();
    Platform::TextLabel* title = Kit::MakeLabel(panel, "Title", {0.0f, 480.0f}, TITLE_SIZE, "", Kit::Role::Title);
    title->Owner().AddComponent<QVLocalisation::Localisation::UITextLookup>(std::string(titleKey));
    Platform::TextLabel* claim = Kit::MakeLabel(panel, CLAIM_TEXT, {0.0f, 300.0f}, CLAIM_SIZE, "", Kit::Role::Title);
    Platform::SceneObject* confettiObject = Platform::SceneObject::Create(CONFETTI, &root);
    auto* confetti = confettiObject->AddComponent<Platform::ParticleSystem>();
    confetti->Main().looping = true;
    Platform::SceneObject& hints = Kit::MakeImage(panel, HINTS_PANEL, {0.0f, -120.0f}, HINTS_SIZE)->Owner();
    Platform::TextLabel* hintText = Kit::MakeLabel(hints, HINT_TEXT, {0.0f, 0.0f}, HINTS_SIZE, "", Kit::Role::Hint);
    // The panel starts hidden: the hint is picked (and the next one saved) only when a loss shows it.
    hints.AddComponent<PanelHint>()->SetDisplayText(hintText);
    hints.SetActive(false);
    QVAds::Ads::VideoEarningsButtons* buttons =
        QVAds::Ads::EarningsButtonsBlock::Build(panel, {0.0f, -460.0f}, {0.0f, -300.0f});
    // Only the multiplier shown opens its offer: a button never shown never starts.
    using Block = QVAds::Ads::EarningsButtonsBlock;
    for (const ButtonTypePressed type : {ButtonTypePressed::DOUBLE, ButtonTypePressed::TRIPLE})
    {
        // The buttons block hands back only its earnings component, so each multiplier button is
        // found by its path below the panel, holder first. A path that finds nothing is skipped
        // and that button carries no offer analytics.
        const std::string path = std::string(Block::HOLDER) + "/" +
                                 (type == ButtonTypePressed::DOUBLE ? Block::DOUBLE_BUTTON : Block::TRIPLE_BUTTON);
        if (Platform::SceneObject* button = panel.FindChild(path))
        {
            button->AddComponent<InGameRVOfferedAnalytics>()->SetOfferReward(RewardTypeName(type));
        }
    }
    screen.SetFields(
        {.videoButton = buttons, .claimText = claim, .animator = animator, .confetti = confetti, .hintsPanel = &hints});
    return panel;
}

void CompleteScreenBase::RegisterTemplates()
{
    using ScreenID = GameScreenManager::ScreenID;
    Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(ScreenID::CHECKPOINT_REACHED_SCREEN),
                                          CheckPointReachedScreen::BuildTemplate);
    Platform::Resources::RegisterTemplate(GameScreenManager::GetScreenDir(ScreenID::LEVEL_COMPLETE),
                                          LevelCompleteScreen::BuildTemplate);
}

// The pointers are kept as references that are checked at each use, so a template may leave a
// field null: the step that needs it is skipped and the rest of the flow still runs.
void CompleteScreenBase::SetFields(const Fields& fields)
{
    m_videoButton = fields.videoButton;
    m_claimText = fields.claimText;
    m_animator = fields.animator;
    m_confettiPS = fields.confetti;
    m_hintsPanel = fields.hintsPanel;
}

std::string CompleteScreenBase::FormatClaim(std::int64_t amount)
{
    return "$" + std::to_string(amount);
}

void CompleteScreenBase::Config(std::int64_t amountEarned, ScreenState state)
{
    // Kept unmultiplied: the first press pays this amount, and the video bonus and its label are
    // both worked out from it.
    m_moneyEarned = amountEarned;
    if (Platform::TextLabel* claim = m_claimText.Get())
    {
        claim->SetText(FormatClaim(amountEarned));
    }
    m_screenState = state;
    // The object's name, a space and the state: an object named "Result" that lost gives "Result
    // LOSE".
    s_lastShown = Owner().Name() + (state == ScreenState::LOSE  ? " LOSE"
                                    : state == ScreenState::WIN ? " WIN"
                                                                : " WORLD_UNLOCKED");
    Platform::SceneObject* hints = m_hintsPanel.Get();
    // A loss shows the hints and a win shows the theme icons. WORLD_UNLOCKED matches neither
    // branch, so it plays no intro here and leaves the hints as they were; its buttons are still
    // set up below.
    if (state == ScreenState::LOSE)
    {
        PlayAnimation(ANIM_LOSE);
        if (hints != nullptr)
        {
            hints->SetActive(true);
        }
    }
    else if (state == ScreenState::WIN)
    {
        PlayAnimation(ANIM_WIN);
        SetupThemeIcon();
        if (hints != nullptr)
        {
            hints->SetActive(false);
        }
    }
    if (QVAds::Ads::VideoEarningsButtons* buttons = m_videoButton.Get())
    {
        const auto settings = Quorvin::GetGameSettings();
        // The button callbacks hold a checked reference instead of `this`, because a video can
        // finish after the run loop has replaced the screen; the call is then dropped.
        const Platform::Ref<CompleteScreenBase> self(this);
        buttons->Config(
            amountEarned, settings ? settings->youEarnedVideoRewardButtons : nullptr,
            [self](ButtonTypePressed type) {
                if (CompleteScreenBase* screen = self.Get())
                {
                    screen->OnButtonSelected(type);
                }
            },
            [self](ButtonTypePressed type, std::int32_t mult) {
                if (CompleteScreenBase* screen = self.Get())
                {
                    screen->OnVideoSuccess(type, mult);
                }
            },
            false, {}, -1.0f);
    }
}

// The call is virtual, so the subclass's handler runs and sets the money contexts. Until then both
// are empty, and a payout would reach the bank without its context.
void CompleteScreenBase::OnStart()
{
    FirstRun();
}

void CompleteScreenBase::FirstRun()
{
    Quorvin::RecordNewPlay();
    // The routine captures the particle system's own reference, not the screen, and checks it
    // after the delay. Only looping is switched off, so the particles already in the air can
    // finish.
    const Platform::Ref<Platform::ParticleSystem> confetti = m_confettiPS;
    StartRoutine(QVGameplay::CoroutineUtils::Delay(PARTICLES_OFF_DELAY, [confetti] {
        if (Platform::ParticleSystem* system = confetti.Get())
        {
            system->Main().looping = false;
        }
    }));
}

// The payout and the way on are separate. If Double is pressed and its video never succeeds, the
// base amount is already paid; a later Collect then skips the payout and only moves the flow on.
void CompleteScreenBase::OnButtonSelected(ButtonTypePressed buttonType)
{
    if (!m_moneyGiven)
    {
        const std::string& context = m_screenState == ScreenState::LOSE ? m_failedMoneyContext : m_winMoneyContext;
        if (QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance())
        {
            bank->AddMoney(m_moneyEarned, context, RewardTypeName(buttonType));
        }
        // Set before the callback runs, so a press made from inside the callback cannot pay again.
        m_moneyGiven = true;
        if (m_moneyGivenCallback)
        {
            m_moneyGivenCallback();
        }
    }
    switch (buttonType)
    {
    // A multiplier does not call ShowInt here: the flow goes on from OnVideoSuccess, after the
    // bonus has been paid.
    case ButtonTypePressed::DOUBLE:
        m_rewardChoice = RewardChoice::DOUBLE;
        break;
    case ButtonTypePressed::TRIPLE:
        m_rewardChoice = RewardChoice::TRIPLE;
        break;
    case ButtonTypePressed::COLLECT:
        m_rewardChoice = RewardChoice::COLLECT;
        ShowInt();
        break;
    case ButtonTypePressed::NONE:
        break;
    }
}

void CompleteScreenBase::OnVideoSuccess(ButtonTypePressed buttonType, std::int32_t mult)
{
    if (buttonType == ButtonTypePressed::DOUBLE || buttonType == ButtonTypePressed::TRIPLE)
    {
        StartRoutine(ShowNewMoneyValue(mult));
    }
}

// Expects the base amount to have been paid by the button press, so it adds only the rest. With
// 100 earned and a multiplier of 3 it adds 100 * (3 - 1) = 200, and the label shows the full $300.
// A multiplier of 1 adds nothing.
Platform::Routine CompleteScreenBase::ShowNewMoneyValue(std::int32_t mult)
{
    if (QVGameplay::SimpleBank* bank = QVGameplay::SimpleBank::Instance())
    {
        bank->AddMoney(m_moneyEarned * (mult - 1), m_winMoneyContext, std::string("collect"));
    }
    // Hiding the buttons keeps a further press from starting the interstitial while the new total
    // is still on show.
    if (QVAds::Ads::VideoEarningsButtons* buttons = m_videoButton.Get())
    {
        buttons->Owner().SetActive(false);
    }
    if (Platform::TextLabel* claim = m_claimText.Get())
    {
        claim->SetText(FormatClaim(m_moneyEarned * mult));
    }
    co_await Platform::WaitSeconds{static_cast<double>(NEW_MONEY_WAIT)};
    ShowInt();
}

void CompleteScreenBase::ShowInt()
{
    // Once per screen: a second press after an interstitial that answered at once would otherwise
    // count the stage again and run the flow twice.
    if (m_intRequested)
    {
        return;
    }
    // Set before the ad is requested, since the answer may come inside that call.
    m_intRequested = true;
    const char* location = m_screenState == ScreenState::LOSE ? GAME_LOST_LOCATION : GAME_WON_LOCATION;
    const Platform::Ref<CompleteScreenBase> self(this);
    auto complete = [self] {
        if (CompleteScreenBase* screen = self.Get())
        {
            screen->IntComplete();
        }
    };
    if (QVGameplay::InterstitialManager* interstitials = QVGameplay::InterstitialManager::Instance())
    {
        interstitials->TryShowAd(location, complete);
        return;
    }
    // Without an interstitial manager the flow still has to go on, so the completion runs
    // directly.
    complete();
}

// A loss only restarts the level: it neither starts the reward flow nor counts a stage. Every
// other state, WORLD_UNLOCKED included, counts as won.
void CompleteScreenBase::IntComplete()
{
    if (m_screenState == ScreenState::LOSE)
    {
        if (GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr)
        {
            run->RestartLevel();
        }
        return;
    }
    // The flow starts before the count goes up, because it reads the number of stages won before
    // this one. With 4 stored, the flow gets 4 and the stored count then becomes 5. The increment
    // does not wait for the flow's result.
    StartProgressRewardFlow();
    Quorvin::IncrementAndSetInt(BucketGameplay::TOTAL_STAGE_NUMBER, {}, 1);
}

void CompleteScreenBase::StartProgressRewardFlow()
{
    const std::int32_t wonBefore = Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0);
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // Without a reward manager there is nothing to unlock, so the screen goes straight back to the
    // run loop.
    if (rewards == nullptr)
    {
        ResetGame();
        return;
    }
    const Platform::Ref<CompleteScreenBase> self(this);
    rewards->TryDoUnlockFlow(wonBefore, [self](ProgressRewardManager::Result result) {
        if (CompleteScreenBase* screen = self.Get())
        {
            screen->CloseProgressReward(result);
        }
    });
}

// The result is ignored: whichever way the reward flow ends, the next step is the same.
void CompleteScreenBase::CloseProgressReward(ProgressRewardManager::Result)
{
    ResetGame();
}

std::shared_ptr<LevelThemeSO> CompleteScreenBase::ThemeOfLevel(const std::shared_ptr<ProjectLevel>& level)
{
    // A null level or an absent data manager leaves the entry null, which then takes the same
    // error path as a level without a theme.
    const LevelDataManager* data = LevelDataManager::Exist() ? LevelDataManager::Instance() : nullptr;
    const std::shared_ptr<LevelScriptable> entry =
        level && data != nullptr ? data->GetLevelScriptableFromId(level->clientID) : nullptr;
    if (entry && entry->theme)
    {
        return entry->theme;
    }
    // The error names the entry's own level if it has one, otherwise the level passed in. For a
    // null level the message ends after the colon.
    const std::string name = entry && entry->level ? entry->level->clientID : (level ? level->clientID : "");
    if (Platform::Application* app = Platform::Application::Current())
    {
        app->ReportError("Theme needs to be set on level: " + name);
    }
    return nullptr;
}

void CompleteScreenBase::PlayAnimation(const char* state)
{
    if (QVCore::UI::UIAnimator* animator = m_animator.Get())
    {
        animator->PlayAnimation(state);
    }
}
