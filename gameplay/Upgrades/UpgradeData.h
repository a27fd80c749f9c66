#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/GameSettings/GameSettings.h"

namespace QVGameplay
{

// The price curve of an upgrade ladder and the settings of its free video offer.
struct UpgradeCost
{
    bool exponential = false;
    bool quadratic = false;
    std::int64_t initialValue = 0;  // soft currency of the step from level 0; base of the curves
    float increaseValue = 0.0f;     // growth factor (exponential) or step (quadratic, linear)
    std::int32_t numberOfUpgradesUnaffordableBeforeFreeOffer = -1;  // negative: never
    std::string videoRewardAdLocation;                              // empty: no free offers
    bool adPersistsWhenIgnored = false;
    std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
    std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;  // -1: no such count
    std::int32_t freeUpgradeAfterUpgradingChance = 0;            // percent, 0..100
    bool forceUpgradeOnHint = false;
    std::vector<float> manualEntry;  // explicit costs by level; used when not empty
};

// The benefit curve of an upgrade ladder.
struct UpgradeValue
{
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    std::vector<float> manualEntry;  // explicit values by level; used when not empty
};

struct UpgradeLevelCap
{
    bool isCapped = false;
    bool cappedInternal = false;  // the level keeps rising; only the value stops at maxLevel
    std::int32_t maxLevel = 0;
};

struct UpgradeDecayData
{
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool enabled = false;
    float decay = 0.0f;  // added to the saved decay by each step
};

// The description of one upgrade ladder: it turns a level into the cost of the next step and into a
// benefit value. All float arithmetic is single precision, as the curves were tuned with it.
// Levels given here are explicit and not negative (the manager resolves "current level").
class UpgradeData
{
public:
    // Builds a description from a settings block; none when the block lacks its cost or value part.
    static std::optional<UpgradeData>
    FromSettings(const QVGameSettings::GameSettings::GameSettings::UpgradeSettings& block);

    // The cost of buying the next level from `level`: the manual entry (level clamped to the last),
    // else the exponential, quadratic or linear curve (linear steps by the increase rounded half to
    // even). Float results are truncated toward zero; values outside the 64-bit range are held at
    // its ends.
    std::int64_t GetCost(std::int32_t level) const;
    // The benefit at `level`; with `capped`, an internal level cap freezes it at the cap's level.
    float GetValue(std::int32_t level, bool capped) const;

    // The cost written with the number format (e.g. "#,##0") and placed into the cost format,
    // which is a localisation key when `localised`.
    std::string GetCostFormatted(std::int32_t level, const std::string& format, bool localised) const;
    // The uncapped benefit placed into the benefit format (a localisation key when `localised`).
    std::string GetValueFormatted(std::int32_t level, bool localised) const;
    std::string GetName(bool localised) const;

    void SetUpgradeCostObject(UpgradeCost cost) { m_cost = std::move(cost); }
    void SetUpgradeValueObject(UpgradeValue value) { m_value = std::move(value); }
    void SetUpgradeLevelCapObject(UpgradeLevelCap levelCap) { m_levelCap = levelCap; }
    void SetDecaySettings(std::optional<UpgradeDecayData> decay) { m_decayData = decay; }
    void SetCostFormatString(std::string format) { m_costFormat = std::move(format); }
    void SetBenefitFormatString(std::string format) { m_benefitFormat = std::move(format); }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetFreeUpgradeAfterUpgrading(bool enabled) { m_freeUpgradeAfterUpgrading = enabled; }
    void SetOrder(std::int32_t order) { m_order = order; }

    const UpgradeCost& Cost() const { return m_cost; }
    const UpgradeLevelCap& LevelCap() const { return m_levelCap; }
    const std::optional<UpgradeDecayData>& Decay() const { return m_decayData; }
    std::int32_t GetOrder() const { return m_order; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    // A decay block is present and enabled.
    bool CanDecay() const { return m_decayData && m_decayData->enabled; }

private:
    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    std::optional<UpgradeDecayData> m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    std::int32_t m_order = -1;
};

}
