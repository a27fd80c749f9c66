#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Upgrades/UpgradeData.h"
#include "platform/engine/Event.h"

namespace QVGameplay
{

// Named upgrade ladders: each has a saved level (0-based, "upgrade_manager_upgrade" with the name as
// sub-key) and a description that prices the next step and values the benefit. One ladder may be
// the offline-earnings upgrade: its value is money per minute away; once configured, the manager
// stamps the epoch time on pause ("while_away_time_stamp") and offers the earnings in
// `OfflineEarningsPopUp` on resume. Queries take a level, where any negative level stands for the
// current one. A name that was never registered leaves the manager unchanged and its queries give
// 0, false or empty text. `Upgrade` takes no money: the caller pays first. Main thread only.
class UpgradeManager : public QVCore::Utils::MonoSingleton<UpgradeManager>
{
public:
    static constexpr std::string_view UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr std::string_view UPGRADE_DECAY = "upgrade_decay";
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";

    static constexpr float MIN_TIME_AWAY = 60.0f;    // seconds
    static constexpr float MAX_TIME_AWAY = 7200.0f;  // seconds
    static constexpr std::int32_t MAX_CHANCE_FREE_UPGRADE = 100;
    static constexpr const char* DEFAULT_COST_FORMAT = "#,##0";

    using UpgradeSettings = QVGameSettings::GameSettings::GameSettings::UpgradeSettings;
    using VideoRewardButtonSettings = QVGameSettings::GameSettings::GameSettings::VideoRewardButtonSettings;

    // The name of an upgrade that gained a level.
    static constinit inline Platform::Event<std::string> UpgradeUpgraded;
    static constinit inline Platform::Event<> Configured;

    // Adds a ladder; false (nothing changed) for a name already registered, or a block that lacks
    // its cost or value part. The level is read from the save data, `defaultLevel` when unsaved.
    bool Register(const std::string& name, UpgradeData data, std::int32_t defaultLevel);
    bool Register(const std::string& name, const UpgradeSettings& block, std::int32_t defaultLevel);
    // Registers the offline-earnings upgrade with the block's time-away bounds (milliseconds, cut
    // to whole seconds) and the button settings handed to the pop-up (may be null). The
    // marking happens only when the registration succeeds.
    bool RegisterOfflineEarnings(const std::string& name, const UpgradeSettings& block,
                                 std::shared_ptr<VideoRewardButtonSettings> buttonSettings, std::int32_t defaultLevel);
    // The same with the bounds 60 s and 7200 s; the button settings stay as they were.
    bool RegisterOfflineEarnings(const std::string& name, UpgradeData data, std::int32_t defaultLevel);
    // Replaces a registered upgrade's description; its level, hint flag and the offline bounds stay.
    // False, with nothing changed, for an unknown name or an incomplete block.
    bool UpdateUpgrade(const std::string& name, const UpgradeSettings& block);
    // Finishes set-up: from here the pause handling runs; checks the offline earnings once when an
    // offline-earnings upgrade is registered; raises `Configured`.
    void Configure(bool useLocalisedStrings = false);
    void EnableOfflineEarnings(bool enabled) { m_hasOfflineEarnings = enabled; }

    bool IsRegistered(const std::string& name) const { return m_upgradeIndex.contains(name); }
    // The ladder's place in registration order; -1 for a name never registered.
    std::int32_t GetIndex(const std::string& name) const
    {
        const auto found = m_upgradeIndex.find(name);
        return found != m_upgradeIndex.end() ? found->second : -1;
    }
    bool Localised() const { return m_useLocalisedStrings; }
    std::int32_t GetLevel(const std::string& name) const;
    std::int64_t GetCost(const std::string& name, std::int32_t level = -1) const;
    std::string GetCostFormatted(const std::string& name, std::int32_t level = -1,
                                 const std::string& format = DEFAULT_COST_FORMAT) const;
    // The benefit with the internal cap and the saved decay applied.
    float GetValue(const std::string& name, std::int32_t level = -1) const;
    // The benefit's display text, without cap or decay.
    std::string GetValueFormatted(const std::string& name, std::int32_t level = -1) const;
    // The visible cap is reached: capped, not internally, and the level at or past the maximum.
    bool IsAtLevelCap(const std::string& name) const;
    std::string GetName(const std::string& name) const;
    std::int32_t GetOrder(const std::string& name) const;
    std::string GetCostAdLocation(const std::string& name) const;
    std::int32_t GetGamesPlayedThisBootForVideoReward(const std::string& name) const;
    std::int32_t GetCantAffordVideoRewardTarget(const std::string& name) const;
    bool GetAdPersists(const std::string& name) const;
    std::int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const;
    bool GetForceUpdateOnHint(const std::string& name) const;
    std::int32_t GetFreeUpgradeAfterUpgradingChance(const std::string& name) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& name) const;
    void SetUpgradeHintActive(const std::string& name, bool active);
    // Every hint flag is set (also when nothing is registered).
    bool AreAllHintsActive() const;
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(const std::string& type);

    // Buys one level (saved at once), raises `UpgradeUpgraded` and reports it.
    void Upgrade(const std::string& name, bool videoReward);
    // Adds one decay step while the decayed value stays above the minimum; saves at once.
    void TryDecay(const std::string& name);
    // Stamps the current epoch seconds as the start of the time away.
    void ResetOfflineTime();
    // Offers the earnings when the time away since the stamp exceeds the minimum (paid up to the
    // maximum) and no offline-earnings pop-up is showing. The stamp is not moved.
    void CheckOfflineEarnings();

    float MinTimeAway() const { return m_minTimeAway; }
    float MaxTimeAway() const { return m_maxTimeAway; }

    void OnAppPause(bool paused) override;

protected:
    void Init() override {}

private:
    const UpgradeData* Find(const std::string& name, std::int32_t* index = nullptr) const;
    std::int32_t ResolveLevel(std::int32_t index, std::int32_t level) const;
    void MarkOfflineEarnings(const std::string& name, float minTimeAway, float maxTimeAway);
    static void SendMerrowEvents(const std::string& name, bool videoReward, std::int32_t newLevel);
    static void SendAnalyticEvent(const std::string& name, std::int64_t cost, std::int32_t newLevel, bool videoReward);

    std::unordered_map<std::string, std::int32_t> m_upgradeIndex;
    std::vector<std::int32_t> m_upgradeLevel;
    std::vector<UpgradeData> m_upgradeData;
    std::vector<bool> m_hintsActive;
    std::int32_t m_nUpgrades = 0;
    bool m_useLocalisedStrings = false;
    bool m_initialised = false;
    bool m_hasOfflineEarnings = false;
    std::string m_offlineEarningsKey;
    float m_minTimeAway = MIN_TIME_AWAY;
    float m_maxTimeAway = MAX_TIME_AWAY;
    std::shared_ptr<VideoRewardButtonSettings> m_offlineEarningsButtonSettings;
    std::string m_lastUpgrade;
};

}
