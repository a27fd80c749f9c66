/*
 * Runs one upgrade's buy button: it shows level, cost and value, and takes a press as either a
 * coin purchase or a reward video. OnStart prepares the button and may offer a video; after that,
 * UpdateUI redraws it on each balance change, enable or purchase. m_costType decides which kind of
 * press is active, and m_upgradeCost caches the price that Affordable compares with the bank.
 * Counters stored per upgrade type remember, across starts, how often the player could or could
 * not pay, and they drive the hint and the video offer.
 */
#include "gameplay/Upgrades/UpgradeButton.h"

#include <memory>
#include <random>

#include "core/Access/AudioAccess.h"
#include "core/Access/CoreAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextFormat.h"

namespace QVGameplay
{

namespace
{

std::int32_t GamesPlayedThisBoot()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::shared_ptr<QVCore::Stats::UseStatsManager> stats = core != nullptr ? core->GetUseStats() : nullptr;
    // Without statistics the count is 0, so a video is offered at start only if the upgrade asks
    // for no games at all.
    return stats != nullptr ? stats->GetNumberOfPlaysThisBoot() : 0;
}

// Uniform in [0, 100) from the application's seeded source, so a test run is reproducible.
std::int32_t RollPercent()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        // One above the highest real roll. The caller tests with a strict less-than, so without an
        // application no chance up to the maximum can win.
        return UpgradeManager::MAX_CHANCE_FREE_UPGRADE;
    }
    return std::uniform_int_distribution<std::int32_t>(0, UpgradeManager::MAX_CHANCE_FREE_UPGRADE - 1)(app->Random());
}

void PlayUpgradeSound()
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    const std::shared_ptr<QVAudio::AudioSoundList> sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
    if (sounds != nullptr)
    {
        Quorvin::PlayOneShotSFX(sounds->UpgradeButton, 1.0f, QVCore::AudioAccess::CHANNEL_SFX, 1.0f);
    }
}

void SetText(const Platform::Ref<Platform::TextLabel>& label, const std::string& text)
{
    if (Platform::TextLabel* live = label.Get())
    {
        live->SetText(text);
    }
}

}

// Has to run before OnStart, which may replace m_levelString with its translation; a later call
// would bring the untranslated text back.
void UpgradeButton::SetFields(const Fields& fields)
{
    m_type = fields.type;
    m_levelString = fields.levelString;
    m_level = fields.level;
    m_cost = fields.cost;
    m_name = fields.name;
    m_value = fields.value;
    m_button = fields.button;
    m_FTUEUpgradeArrow = fields.upgradeArrow;
    m_uiBlocker = fields.uiBlocker;
    m_uiAnimator = fields.uiAnimator;
    m_onPressVFX = fields.onPressVFX;
    m_costValueFormat = fields.costValueFormat;
}

void UpgradeButton::OnCreated()
{
    const Platform::Ref<UpgradeButton> self(this);
    // The signal is static and shared by all buttons, so the handler goes through a reference and
    // OnDestroyed disconnects it.
    m_moneyConnection = SimpleBank::MoneyValueChanged.Connect([self](std::int64_t) {
        if (UpgradeButton* live = self.Get())
        {
            live->UpdateUI();
        }
    });
}

void UpgradeButton::OnDestroyed()
{
    m_moneyConnection.Disconnect();
}

void UpgradeButton::OnEnabled()
{
    // Before OnStart the level text is not translated and the upgrade type is unchecked, so an
    // early enable draws nothing.
    if (m_started)
    {
        UpdateUI();
    }
}

void UpgradeButton::OnStart()
{
    m_started = true;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr)
    {
        return;
    }
    // A ladder the settings never described has no price: a press would "buy" it for nothing. The
    // button stays hidden for good, so it stops listening to the bank too.
    if (!upgrades->IsRegistered(m_type))
    {
        m_moneyConnection.Disconnect();
        Owner().SetActive(false);
        return;
    }
    SetText(m_name, upgrades->GetName(m_type));
    // A negative order leaves the button where the layout placed it.
    if (const std::int32_t order = upgrades->GetOrder(m_type); order >= 0)
    {
        Owner().SetSiblingIndex(order);
    }
    if (upgrades->Localised())
    {
        m_levelString = Quorvin::GetLocalisedText(m_levelString);
    }
    // Judged against the real price, so a player who cannot pay is not counted as affordable.
    m_upgradeCost = upgrades->GetCost(m_type, -1);
    if (Affordable())
    {
        // Counts starts at which the upgrade was affordable; CoinPurchase sets it back to 0, and
        // UpdateHint compares it with a target.
        Quorvin::IncrementAndSetInt(UPGRADE_AFFORD_COST, m_type);
    }
    if (!upgrades->GetCostAdLocation(m_type).empty())
    {
        TrySetUpVideoReward();
    }
    // Comes after the video offer so that an upgrade at its level cap still ends disabled and in
    // the maximum state.
    UpdateUI();
}

// Compares against the cached price, so m_upgradeCost must be refreshed first. Without a bank
// nothing is affordable.
bool UpgradeButton::Affordable() const
{
    const SimpleBank* bank = SimpleBank::Instance();
    return bank != nullptr && bank->Money() >= m_upgradeCost;
}

// Counts starts in a row at which the player could not pay; an affordable one resets the count.
// With a target of 3, the first two only count and the third makes the offer. A negative target
// turns offers off, and starts with too few games played neither count nor reset.
void UpgradeButton::TrySetUpVideoReward()
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr || GamesPlayedThisBoot() < upgrades->GetGamesPlayedThisBootForVideoReward(m_type))
    {
        return;
    }
    m_upgradeCost = upgrades->GetCost(m_type, -1);
    if (Affordable())
    {
        Quorvin::SetInt(UPGRADE_UNAFFORD_COST, 0, m_type);
        return;
    }
    const std::int32_t count = Quorvin::IncrementAndSetInt(UPGRADE_UNAFFORD_COST, m_type);
    const std::int32_t target = upgrades->GetCantAffordVideoRewardTarget(m_type);
    if (target < 0 || count < target)
    {
        return;
    }
    OfferVideo();
}

void UpgradeButton::OfferVideo()
{
    Play(ANIM_VIDEOREWARD);
    m_costType = CostType::VIDEO;
    // Enabled although the player lacks the money, because the video replaces the price.
    SetInteractable(true);
    Quorvin::IncreaseRewardAdOfferedCount();
}

void UpgradeButton::UpdateUI()
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr)
    {
        return;
    }
    // Levels are stored from 0 and shown from 1.
    const std::int32_t shownLevel = upgrades->GetLevel(m_type) + 1;
    m_upgradeCost = upgrades->GetCost(m_type, -1);
    SetText(m_cost, upgrades->GetCostFormatted(m_type, -1,
                                               m_costValueFormat.empty() ? DEFAULT_COST_FORMAT : m_costValueFormat));
    SetText(m_value, upgrades->GetValueFormatted(m_type, -1));
    SetText(m_level, Platform::TextFormat::Format(m_levelString, shownLevel));
    const bool affordable = Affordable();
    UpdateHint(affordable);
    // Tested before the video state, so reaching the cap overrides an offer that is still open.
    if (upgrades->IsAtLevelCap(m_type))
    {
        SetMaxLevelVisual();
        return;
    }
    // An open offer keeps its look; otherwise any balance change would disable the button, since
    // the price is still out of reach.
    if (m_costType == CostType::VIDEO)
    {
        return;
    }
    SetInteractable(affordable);
    Play(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
}

// Relies on UpdateUI having found the manager. Below the target count, the hint shows only for an
// affordable upgrade never bought with coins. Once the count reaches the target it shows even for
// one bought before, unless a video is on offer.
void UpgradeButton::UpdateHint(bool affordable)
{
    if (!m_FTUEUpgradeArrow)
    {
        return;
    }
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades->IsAtLevelCap(m_type))
    {
        EnableUpgradeHint(false);
        return;
    }
    const std::int32_t count = Quorvin::GetInt(UPGRADE_AFFORD_COST, 0, m_type);
    const std::int32_t target = upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
    if (target == -1 || count < target || !affordable)
    {
        EnableUpgradeHint(affordable && !Quorvin::GetBool(UPGRADE_PURCHASED, false, m_type));
    }
    else if (m_costType != CostType::VIDEO)
    {
        EnableUpgradeHint(true);
    }
}

void UpgradeButton::EnableUpgradeHint(bool enable)
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // Reported first, because AreAllHintsActive below has to take this button's new state into
    // account.
    upgrades->SetUpgradeHintActive(m_type, enable);
    if (Platform::SceneObject* arrow = m_FTUEUpgradeArrow.Get())
    {
        arrow->SetActive(enable);
    }
    if (Platform::SceneObject* blocker = m_uiBlocker.Get();
        blocker != nullptr && upgrades->GetForceUpdateOnHint(m_type))
    {
        blocker->SetActive(upgrades->AreAllHintsActive());
    }
}

void UpgradeButton::SetMaxLevelVisual()
{
    const std::string max =
        Quorvin::GetLocalisedText(std::string(QVLocalisation::Localisation::LocalisationKeys::UpgradeButtons_Max));
    SetText(m_level, max);
    SetText(m_cost, max);
    SetInteractable(false);
    Play(ANIM_MAX);
}

void UpgradeButton::SetToDefaultState()
{
    Play(Affordable() ? ANIM_DEFAULT : ANIM_DISABLED);
}

void UpgradeButton::PlayPressAnim()
{
    const Platform::Ref<UpgradeButton> self(this);
    // Without an animator, Play runs the callback at once and the button goes straight to its
    // default state.
    Play(ANIM_PRESS, [self] {
        if (UpgradeButton* live = self.Get())
        {
            live->SetToDefaultState();
        }
    });
}

void UpgradeButton::OnPressed()
{
    if (m_costType == CostType::VIDEO)
    {
        VideoPurchase();
    }
    else
    {
        CoinPurchase();
    }
}

void UpgradeButton::CoinPurchase()
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    // The cap first: a press at the cap must not take the price of a level it cannot buy.
    if (upgrades == nullptr || bank == nullptr || upgrades->IsAtLevelCap(m_type) || !bank->Purchase(m_upgradeCost))
    {
        // Not permanent: the next balance change runs UpdateUI, which enables the button again if
        // the price can be paid.
        SetInteractable(false);
        return;
    }
    PlayUpgradeSound();
    Quorvin::SetInt(UPGRADE_AFFORD_COST, 0, m_type);
    SpawnPressEffect();
    upgrades->Upgrade(m_type, false);
    Quorvin::SetInt(UPGRADE_UNAFFORD_COST, 0, m_type);
    if (!Quorvin::GetBool(UPGRADE_PURCHASED, false, m_type))
    {
        Quorvin::SetBool(UPGRADE_PURCHASED, true, m_type);
    }
    // Also loads the next level's price into m_upgradeCost, so the affordability tests below judge
    // the next purchase and not the one just made.
    UpdateUI();
    if (upgrades->IsAtLevelCap(m_type))
    {
        SetMaxLevelVisual();
    }
    else
    {
        SetToDefaultState();
    }
    // A free upgrade is offered only to a player who cannot pay for the next level. A chance of 25
    // wins on rolls 0 to 24.
    if (Affordable())
    {
        return;
    }
    if (upgrades->GetFreeUpgradeAfterUpgrading(m_type) &&
        RollPercent() < upgrades->GetFreeUpgradeAfterUpgradingChance(m_type) &&
        !upgrades->GetCostAdLocation(m_type).empty())
    {
        OfferVideo();
    }
}

void UpgradeButton::VideoPurchase()
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades == nullptr)
    {
        return;
    }
    const Platform::Ref<UpgradeButton> self(this);
    Quorvin::ShowRewardAd(
        upgrades->GetCostAdLocation(m_type),
        [self] {
            if (UpgradeButton* live = self.Get())
            {
                live->OnVideoSuccess();
            }
        },
        [self] {
            if (UpgradeButton* live = self.Get())
            {
                // Only redraws: m_costType stays VIDEO, so the offer can be pressed again.
                live->UpdateUI();
            }
        });
}

void UpgradeButton::OnVideoSuccess()
{
    Quorvin::SetInt(UPGRADE_UNAFFORD_COST, 0, m_type);
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
    {
        upgrades->Upgrade(m_type, true);
    }
    // Must precede UpdateUI, which would otherwise stop at the video check and leave the button
    // enabled whatever the balance.
    m_costType = CostType::MONEY;
    UpdateUI();
    SetToDefaultState();
    SpawnPressEffect();
}

void UpgradeButton::OnGameStarted()
{
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades != nullptr && !upgrades->GetAdPersists(m_type) && m_costType == CostType::VIDEO)
    {
        // An offer that does not persist loses its count, so the unaffordable starts have to build
        // up again from 0.
        Quorvin::SetInt(UPGRADE_UNAFFORD_COST, 0, m_type);
    }
}

void UpgradeButton::SpawnPressEffect()
{
    if (m_onPressVFX.empty())
    {
        return;
    }
    if (Platform::SceneObject* effect = Platform::Resources::Instantiate(m_onPressVFX, &Owner()))
    {
        effect->SetActive(true);
        // The effect is a child of the button's object and is removed after a fixed delay, so
        // presses do not pile up effects.
        Platform::Destroy(effect, VFX_PRESS_SPAWN_TIME);
    }
}

void UpgradeButton::SetInteractable(bool interactable)
{
    if (Platform::Button* button = m_button.Get())
    {
        button->SetInteractable(interactable);
    }
}

void UpgradeButton::Play(const char* state, std::function<void()> finished)
{
    if (QVCore::UI::UIAnimator* animator = m_uiAnimator.Get())
    {
        animator->PlayAnimation(state, std::move(finished));
    }
    else if (finished)
    {
        // Runs before Play returns, so follow-up work is not lost when there is no animator.
        finished();
    }
}

}
