/*
 * Turns an upgrade level into a price and a benefit. FromSettings copies a settings block into a
 * description; the const getters then compute from that description and the level passed in,
 * without changing either. Price and benefit both look for a table of explicit entries first, then
 * try the exponential, quadratic and linear curves in that order, so the first that applies wins.
 * The formatted variants run the same calculations and place the result in a text pattern, which
 * goes through the localisation lookup first when asked.
 */
#include "gameplay/Upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Quorvin.h"
#include "platform/engine/TextFormat.h"

namespace QVGameplay
{

namespace
{

using Settings = QVGameSettings::GameSettings::GameSettings;

// Truncates toward zero; a value beyond the 64-bit range (or not a number) is held at the range's
// ends (0 for not a number), where a plain cast would be undefined.
std::int64_t Truncate(float value)
{
    // Tested first because every comparison with NaN is false, so it would pass both range checks
    // and reach the cast.
    if (std::isnan(value))
    {
        return 0;
    }
    // Exactly 2^63, which a float can hold. The largest 64-bit integer, 2^63 - 1, has no float of
    // its own, so the upper test has to be "greater or equal".
    constexpr float LIMIT = 9.2233720368547758e18f;
    if (value >= LIMIT)
    {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -LIMIT)
    {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

// Computes initial + level * step in integers, so large prices keep every digit: 100, level 3 and
// step 2 give 106.
std::int64_t SaturatingLinear(std::int64_t initial, std::int64_t level, std::int64_t step)
{
    std::int64_t product = 0;
    std::int64_t sum = 0;
    if (__builtin_mul_overflow(level, step, &product) || __builtin_add_overflow(initial, product, &sum))
    {
        // The sum can only overflow when both terms have the same sign, so the sign of the product
        // picks the end in either case.
        return (step >= 0) == (level >= 0) ? std::numeric_limits<std::int64_t>::max()
                                           : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

float ManualEntry(const std::vector<float>& entries, std::int32_t level)
{
    // The table must not be empty, or size() - 1 would wrap; callers test that first. With three
    // entries, level 7 reads index 2 and a negative level reads index 0.
    const std::size_t last = entries.size() - 1;
    const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
    return entries[index];
}

}

std::optional<UpgradeData> UpgradeData::FromSettings(const Settings::UpgradeSettings& block)
{
    // Both parts are dereferenced below, so a block without either one yields no description.
    if (!block.cost || !block.value)
    {
        return std::nullopt;
    }
    UpgradeData data;
    data.SetUpgradeValueObject({.exponential = block.value->exponential,
                                .quadratic = block.value->quadratic,
                                .initialValue = block.value->initialValue,
                                .increaseValue = block.value->increaseValue});
    const Settings::UpgradeSettings::Cost& cost = *block.cost;
    // Manual entries are not filled from the block, so a ladder built here is priced by its
    // curves.
    data.SetUpgradeCostObject(
        {.exponential = cost.exponential,
         .quadratic = cost.quadratic,
         .initialValue = cost.initialValue,
         .increaseValue = cost.increaseValue,
         .numberOfUpgradesUnaffordableBeforeFreeOffer = cost.numberOfUpgradesUnaffordableBeforeFreeOffer,
         .videoRewardAdLocation = cost.videoRewardAdLocation.value_or(std::string()),
         .adPersistsWhenIgnored = cost.adPersistsWhenIgnored,
         .gamesPlayedThisBootBeforeAdsOffered = cost.gamesPlayedThisBootBeforeAdsOffered,
         .attemptsWhilstAvailableBeforeUpgradeHint = cost.attemptsWhilstAvailableBeforeUpgradeHint,
         .freeUpgradeAfterUpgradingChance = cost.freeUpgradeAfterUpgradingChance,
         .forceUpgradeOnHint = cost.forceUpgradeOnHint});
    // Without this part the default cap stays, which is uncapped; without the decay part below,
    // CanDecay stays false.
    if (block.levelCapSettings)
    {
        data.SetUpgradeLevelCapObject({.isCapped = block.levelCapSettings->isCapped,
                                       .cappedInternal = block.levelCapSettings->cappedInternal,
                                       .maxLevel = block.levelCapSettings->maxLevel});
    }
    if (block.decaySettings)
    {
        data.SetDecaySettings(UpgradeDecayData{.minValue = block.decaySettings->minValue,
                                               .maxValue = block.decaySettings->maxValue,
                                               .enabled = block.decaySettings->enabled,
                                               .decay = block.decaySettings->decay});
    }
    // An absent text keeps the description's default rather than showing nothing.
    if (block.upgradeName)
    {
        data.SetName(*block.upgradeName);
    }
    if (block.costFormat)
    {
        data.SetCostFormatString(*block.costFormat);
    }
    if (block.benefitFormat)
    {
        data.SetBenefitFormatString(*block.benefitFormat);
    }
    data.SetOrder(block.order);
    data.SetFreeUpgradeAfterUpgrading(block.freeUpgradeAfterUpgrading);
    return data;
}

std::int64_t UpgradeData::GetCost(std::int32_t level) const
{
    if (!m_cost.manualEntry.empty())
    {
        return Truncate(ManualEntry(m_cost.manualEntry, level));
    }
    const float levelF = static_cast<float>(level);
    if (m_cost.exponential)
    {
        // Initial 100 and growth 1.5 cost 225 at level 2. Level 0 costs the initial value, to
        // float precision.
        return Truncate(std::pow(m_cost.increaseValue, levelF) * static_cast<float>(m_cost.initialValue));
    }
    if (m_cost.quadratic)
    {
        const float squared = static_cast<float>(Truncate(levelF * levelF));
        return Truncate(static_cast<float>(m_cost.initialValue) + m_cost.increaseValue * squared);
    }
    // Rounded in double precision, halves to even (the default rounding mode of nearbyint).
    const std::int64_t step = Truncate(static_cast<float>(std::nearbyint(static_cast<double>(m_cost.increaseValue))));
    // An increase of 2.5 becomes a step of 2, and 3.5 becomes 4.
    return SaturatingLinear(m_cost.initialValue, level, step);
}

float UpgradeData::GetValue(std::int32_t level, bool capped) const
{
    std::int32_t effective = level;
    // Only an internal cap freezes the benefit: with maxLevel 10, level 14 is valued as level 10.
    // A normal cap does not alter the result here.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal && m_levelCap.maxLevel < level)
    {
        effective = m_levelCap.maxLevel;
    }
    if (!m_value.manualEntry.empty())
    {
        return ManualEntry(m_value.manualEntry, effective);
    }
    const float levelF = static_cast<float>(effective);
    if (m_value.exponential)
    {
        return m_value.initialValue * std::pow(m_value.increaseValue, levelF);
    }
    if (m_value.quadratic)
    {
        return m_value.initialValue + m_value.increaseValue * static_cast<float>(Truncate(levelF * levelF));
    }
    return m_value.initialValue + m_value.increaseValue * levelF;
}

std::string UpgradeData::GetCostFormatted(std::int32_t level, const std::string& format, bool localised) const
{
    // The price becomes text before it enters the pattern, so 12500 with "#,##0" and the default
    // "${0}" reads "$12,500".
    const std::string number = Platform::TextFormat::ToString(GetCost(level), format);
    const std::string pattern = localised ? Quorvin::GetLocalisedText(m_costFormat) : m_costFormat;
    return Platform::TextFormat::Format(pattern, number);
}

std::string UpgradeData::GetValueFormatted(std::int32_t level, bool localised) const
{
    const std::string pattern = localised ? Quorvin::GetLocalisedText(m_benefitFormat) : m_benefitFormat;
    // Passing false lets the shown benefit keep following the level beyond an internal cap.
    return Platform::TextFormat::Format(pattern, GetValue(level, false));
}

std::string UpgradeData::GetName(bool localised) const
{
    return localised ? Quorvin::GetLocalisedText(m_name) : m_name;
}

}
