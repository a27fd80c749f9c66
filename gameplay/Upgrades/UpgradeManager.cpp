/*
 * Keeps every upgrade ladder of the game by name and carries a purchase through level, save data,
 * signal and analytics. Register gives a name an index into parallel vectors of descriptions,
 * levels and hint flags; the getters find that index and leave the arithmetic to UpgradeData.
 * Configure comes after registration: it sets the text mode, makes the first offline earnings
 * check and announces readiness. From then on pausing stamps the time, and resuming compares
 * against it to decide whether the offline earnings pop-up appears. Levels, decay and the time
 * stamp are stored through Quorvin.
 */
#include "gameplay/Upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Analytics/AnalyticsParam.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Quorvin.h"
#include "core/UI/PopUpBase.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "gameplay/Upgrades/OfflineEarningsPopUp.h"

namespace QVGameplay
{

namespace
{

// Epoch seconds as the saved stamp's 32-bit integer; held at the range's ends instead of wrapping.
// Upgrade names are ASCII identifiers; lower-casing must not follow the machine's locale.
std::string ToLowerInvariant(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::int32_t NowSeconds32()
{
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeSeconds();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(now, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Integer division drops the part second before the conversion: 90500 ms gives 90 s.
float MillisecondsToWholeSeconds(std::int64_t milliseconds)
{
    return static_cast<float>(milliseconds / 1000);
}

}

// Returns a pointer into m_upgradeData, so it must not be kept across a Register call, which may
// move the vector. On an unknown name the result is null and index is left untouched.
const UpgradeData* UpgradeManager::Find(const std::string& name, std::int32_t* index) const
{
    const auto found = m_upgradeIndex.find(name);
    if (found == m_upgradeIndex.end())
    {
        return nullptr;
    }
    if (index != nullptr)
    {
        *index = found->second;
    }
    return &m_upgradeData[static_cast<std::size_t>(found->second)];
}

// A negative level stands for the current one, which is how callers ask for "now" with -1. The
// index must come from a successful Find.
std::int32_t UpgradeManager::ResolveLevel(std::int32_t index, std::int32_t level) const
{
    return level < 0 ? m_upgradeLevel[static_cast<std::size_t>(index)] : level;
}

bool UpgradeManager::Register(const std::string& name, UpgradeData data, std::int32_t defaultLevel)
{
    // The name takes the next free position, so the third ladder gets index 2. That holds only
    // while m_nUpgrades equals the size of the three vectors, so each successful call must append
    // to all of them. A duplicate name is refused before anything is appended, and the first
    // registration stays.
    if (!m_upgradeIndex.emplace(name, m_nUpgrades).second)
    {
        return false;
    }
    // A saved level wins; defaultLevel applies only when none is stored.
    m_upgradeLevel.push_back(Quorvin::GetInt(UPGRADE_MANAGER_UPGRADE, defaultLevel, name));
    m_upgradeData.push_back(std::move(data));
    ++m_nUpgrades;
    m_hintsActive.push_back(false);
    return true;
}

bool UpgradeManager::Register(const std::string& name, const UpgradeSettings& block, std::int32_t defaultLevel)
{
    std::optional<UpgradeData> data = UpgradeData::FromSettings(block);
    // A block that yields no description stops here before the name is taken, so the same name can
    // still be registered later.
    return data && Register(name, std::move(*data), defaultLevel);
}

bool UpgradeManager::RegisterOfflineEarnings(const std::string& name, const UpgradeSettings& block,
                                             std::shared_ptr<VideoRewardButtonSettings> buttonSettings,
                                             std::int32_t defaultLevel)
{
    if (!Register(name, block, defaultLevel))
    {
        return false;
    }
    // Set only after registration succeeded, so a refused name cannot replace the settings of the
    // ladder already in use.
    m_offlineEarningsButtonSettings = std::move(buttonSettings);
    MarkOfflineEarnings(name, MillisecondsToWholeSeconds(block.minTimeAway),
                        MillisecondsToWholeSeconds(block.maxTimeAway));
    return true;
}

bool UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData data, std::int32_t defaultLevel)
{
    if (!Register(name, std::move(data), defaultLevel))
    {
        return false;
    }
    MarkOfflineEarnings(name, MIN_TIME_AWAY, MAX_TIME_AWAY);
    return true;
}

// There is one offline earnings ladder at a time: a later successful registration replaces the key
// and both time limits of the earlier one.
void UpgradeManager::MarkOfflineEarnings(const std::string& name, float minTimeAway, float maxTimeAway)
{
    m_minTimeAway = minTimeAway;
    m_maxTimeAway = maxTimeAway;
    m_hasOfflineEarnings = true;
    m_offlineEarningsKey = name;
}

// Swaps the description only. The current level, the hint flag and the index stay, as do the
// offline time limits taken at registration.
bool UpgradeManager::UpdateUpgrade(const std::string& name, const UpgradeSettings& block)
{
    std::int32_t index = 0;
    if (Find(name, &index) == nullptr)
    {
        return false;
    }
    // Built before the old description is touched, so a rejected block leaves the ladder as it
    // was.
    std::optional<UpgradeData> data = UpgradeData::FromSettings(block);
    if (!data)
    {
        return false;
    }
    m_upgradeData[static_cast<std::size_t>(index)] = std::move(*data);
    return true;
}

void UpgradeManager::Configure(bool useLocalisedStrings)
{
    // Both flags are set before the check and the signal, so whatever runs from there already sees
    // the manager initialised and the right text mode. An offline ladder registered after this
    // call gets its first check on the next resume.
    m_initialised = true;
    m_useLocalisedStrings = useLocalisedStrings;
    if (m_hasOfflineEarnings)
    {
        CheckOfflineEarnings();
    }
    Configured.Send();
}

std::int32_t UpgradeManager::GetLevel(const std::string& name) const
{
    std::int32_t index = 0;
    return Find(name, &index) != nullptr ? m_upgradeLevel[static_cast<std::size_t>(index)] : 0;
}

std::int64_t UpgradeManager::GetCost(const std::string& name, std::int32_t level) const
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    return data != nullptr ? data->GetCost(ResolveLevel(index, level)) : 0;
}

std::string UpgradeManager::GetCostFormatted(const std::string& name, std::int32_t level,
                                             const std::string& format) const
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    return data != nullptr ? data->GetCostFormatted(ResolveLevel(index, level), format, m_useLocalisedStrings)
                           : std::string();
}

float UpgradeManager::GetValue(const std::string& name, std::int32_t level) const
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    if (data == nullptr)
    {
        return 0.0f;
    }
    // Evaluated with the internal cap applied, so a level beyond it adds no benefit before decay
    // is subtracted.
    const float value = data->GetValue(ResolveLevel(index, level), true);
    if (!data->CanDecay())
    {
        return value;
    }
    // With a benefit of 50 and limits 20 to 45, a saved decay of 8 gives 42, a decay of 2 gives 48
    // and is held at 45, and a decay of 40 gives 10 and is raised to 20. Decay() can be
    // dereferenced because CanDecay has confirmed that it is present.
    const float decayed = value - Quorvin::GetFloat(UPGRADE_DECAY, 0.0f, name);
    const UpgradeDecayData& decay = *data->Decay();
    if (decayed < decay.minValue)
    {
        return decay.minValue;
    }
    return decayed > decay.maxValue ? decay.maxValue : decayed;
}

std::string UpgradeManager::GetValueFormatted(const std::string& name, std::int32_t level) const
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    return data != nullptr ? data->GetValueFormatted(ResolveLevel(index, level), m_useLocalisedStrings) : std::string();
}

bool UpgradeManager::IsAtLevelCap(const std::string& name) const
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    if (data == nullptr)
    {
        return false;
    }
    const UpgradeLevelCap& cap = data->LevelCap();
    // An internal cap does not count, since there the level may go on rising. With maxLevel 10,
    // level 10 is already at the cap.
    return cap.isCapped && !cap.cappedInternal && m_upgradeLevel[static_cast<std::size_t>(index)] >= cap.maxLevel;
}

std::string UpgradeManager::GetName(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetName(m_useLocalisedStrings) : std::string();
}

std::int32_t UpgradeManager::GetOrder(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetOrder() : -1;
}

std::string UpgradeManager::GetCostAdLocation(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->Cost().videoRewardAdLocation : std::string();
}

std::int32_t UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->Cost().gamesPlayedThisBootBeforeAdsOffered : 0;
}

std::int32_t UpgradeManager::GetCantAffordVideoRewardTarget(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->Cost().numberOfUpgradesUnaffordableBeforeFreeOffer : -1;
}

bool UpgradeManager::GetAdPersists(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->Cost().adPersistsWhenIgnored;
}

std::int32_t UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->Cost().attemptsWhilstAvailableBeforeUpgradeHint : -1;
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->Cost().forceUpgradeOnHint;
}

std::int32_t UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->Cost().freeUpgradeAfterUpgradingChance : 0;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->GetFreeUpgradeAfterUpgrading();
}

void UpgradeManager::SetUpgradeHintActive(const std::string& name, bool active)
{
    std::int32_t index = 0;
    if (Find(name, &index) != nullptr)
    {
        m_hintsActive[static_cast<std::size_t>(index)] = active;
    }
}

bool UpgradeManager::AreAllHintsActive() const
{
    // With no upgrade registered this is true, as all_of is for an empty range.
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

// Forgets the last upgrade only if it is the given one; a different upgrade bought since then
// stays remembered.
void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type)
{
    if (m_lastUpgrade == type)
    {
        m_lastUpgrade.clear();
    }
}

// Raises the level unconditionally: neither the balance nor the level cap is tested here, so the
// caller settles both beforehand. An unknown name does nothing.
void UpgradeManager::Upgrade(const std::string& name, bool videoReward)
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    if (data == nullptr)
    {
        return;
    }
    std::int32_t& level = m_upgradeLevel[static_cast<std::size_t>(index)];
    // Read before the level rises, because GetCost gives the price of leaving a level. Going from
    // 3 to 4 costs GetCost(3).
    const std::int64_t cost = data->GetCost(level);
    // At the largest 32-bit value the level stays put, as a signed increment would be undefined.
    if (level < std::numeric_limits<std::int32_t>::max())
    {
        ++level;
    }
    // A copy, because level refers into m_upgradeLevel, and a signal handler that registers
    // another upgrade could move that vector.
    const std::int32_t newLevel = level;
    Quorvin::SetInt(UPGRADE_MANAGER_UPGRADE, newLevel, name);
    // Sent after the new level is in memory and stored, so handlers read the raised level.
    // m_lastUpgrade still names the previous purchase at this point.
    UpgradeUpgraded.Send(name);
    SendMerrowEvents(name, videoReward, newLevel);
    SendAnalyticEvent(name, cost, newLevel, videoReward);
    m_lastUpgrade = name;
}

void UpgradeManager::SendMerrowEvents(const std::string& name, bool videoReward, std::int32_t newLevel)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    using namespace QVAnalytics::Analytics;
    // Dots in the name are kept here, whereas SendAnalyticEvent turns them into underscores.
    const std::string lowerName = ToLowerInvariant(name);
    auto progression = std::make_shared<ProgressionSchema>(lowerName);
    progression->SetDescription(videoReward ? "reward" : "free");
    progression->SetValue(newLevel);
    analytics->AddEvent(std::static_pointer_cast<ClosedSchema>(progression));
    // A video purchase adds a second event for the accepted offer, on top of the progression
    // event.
    if (videoReward)
    {
        analytics->AddEvent(std::static_pointer_cast<ClosedSchema>(
            std::make_shared<PlayerInteractionSchema>(lowerName, PlayerInteractionSchema::InteractionAction::ACCEPT,
                                                      0)));
    }
}

void UpgradeManager::SendAnalyticEvent(const std::string& name, std::int64_t cost, std::int32_t newLevel,
                                       bool videoReward)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    std::string upgradeID = ToLowerInvariant(name);
    // "Engine.Power" is reported as "engine_power".
    std::replace(upgradeID.begin(), upgradeID.end(), '.', '_');
    // The cost belongs to the level before the purchase and the level is the one reached. A video
    // purchase still reports the coin price, told apart by reward_used.
    analytics->SendEvent("upgrade_pressed",
                         std::vector<QVAnalytics::Analytics::Param>{{"upgrade_id", Dynamic(upgradeID)},
                                                                    {"upgrade_cost", Dynamic(cost)},
                                                                    {"upgrade_level", Dynamic(newLevel)},
                                                                    {"reward_used", Dynamic(videoReward)}});
}

// Adds one decay step to the saved total while the decayed benefit is above its minimum.
void UpgradeManager::TryDecay(const std::string& name)
{
    std::int32_t index = 0;
    const UpgradeData* data = Find(name, &index);
    if (data == nullptr || !data->CanDecay())
    {
        return;
    }
    const float value = data->GetValue(m_upgradeLevel[static_cast<std::size_t>(index)], true);
    const float decay = Quorvin::GetFloat(UPGRADE_DECAY, 0.0f, name);
    // The last step may overshoot: with benefit 50, minimum 20 and steps of 20, the total goes 20,
    // 40 and then stops. GetValue hides the excess by clamping to the minimum.
    if (data->Decay()->minValue < value - decay)
    {
        Quorvin::SetFloat(UPGRADE_DECAY, decay + data->Decay()->decay, name);
        Quorvin::Save();
    }
}

void UpgradeManager::ResetOfflineTime()
{
    Quorvin::SetInt(WHILE_AWAY_TIME_STAMP, NowSeconds32());
}

void UpgradeManager::CheckOfflineEarnings()
{
    const std::int32_t now = NowSeconds32();
    // With no stamp saved, the default makes the time away zero, so a first start passes as no
    // absence.
    const std::int32_t stamp = Quorvin::GetInt(WHILE_AWAY_TIME_STAMP, now);
    // In 64 bits, so a corrupt stamp cannot wrap into a long time away.
    const std::int64_t away = static_cast<std::int64_t>(now) - stamp;
    // The time away must exceed the minimum; an equal time earns nothing. A clock set back gives a
    // negative time, which also ends here when the minimum is zero or more.
    if (!(m_minTimeAway < static_cast<float>(away)))
    {
        return;
    }
    std::int64_t time = away;
    if (m_maxTimeAway < static_cast<float>(away))
    {
        // Longer absences count as the maximum: 5000 s away with a limit of 3600 s is paid as 3600
        // s.
        time = static_cast<std::int64_t>(std::trunc(m_maxTimeAway));
    }
    // Resuming again while the pop-up is open must not stack a second one.
    if (OfflineEarningsPopUp::IsShowing())
    {
        return;
    }
    auto* popUp = QVCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::TEMPLATE_PATH, {});
    if (popUp == nullptr)
    {
        return;
    }
    const auto seconds =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(time, 0, std::numeric_limits<std::int32_t>::max()));
    // The -1 asks for the benefit at the current level, with cap and decay applied.
    popUp->Configure(seconds, GetValue(m_offlineEarningsKey, -1), m_offlineEarningsButtonSettings);
}

void UpgradeManager::OnAppPause(bool paused)
{
    // Before Configure a pause must not write a stamp, since it would overwrite the one from the
    // last session that the first check still has to read.
    if (!m_hasOfflineEarnings || !m_initialised)
    {
        return;
    }
    if (paused)
    {
        ResetOfflineTime();
    }
    else
    {
        CheckOfflineEarnings();
    }
}

}
