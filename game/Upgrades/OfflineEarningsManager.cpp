/*
 * Schedules the local notification that tells the player the offline earnings are full. A pause
 * leads to `ScheduleMaxEarningsReminder`, which gathers the settings and the upgrade's value,
 * works out the amount and puts it into the localised message. `SetPush` then settles the delay
 * and texts and passes them to the core. No state is kept here, so each pause computes everything
 * again from the settings then in force.
 */
#include "game/Upgrades/OfflineEarningsManager.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "core/Zazoruze.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"

namespace
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::PushNotificationInfo;

// A key is shown as itself when no localisation is registered, so a reminder never goes out blank.
std::string Localise(const std::optional<std::string>& key)
{
    // An absent key becomes an empty string.
    const std::string text = key.value_or(std::string());
    const QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    return localisation != nullptr ? localisation->GetLocalisedString(text) : text;
}

}

std::int64_t OfflineEarningsManager::MaxEarnings(std::int64_t maxTimeAway, float perMinute)
{
    // Integer division drops a part minute: 119999 ms counts as 1 minute.
    const std::int64_t minutes = maxTimeAway / MILLISECONDS_PER_MINUTE;
    // The default rounding mode rounds halves to the even neighbour.
    const auto wholePerMinute = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(perMinute)));
    // For 7200000 ms at 2.5 a minute this is 120 times 2, so 240; at 3.5 the rate rounds to 4 and
    // the result is 480.
    return minutes * wholePerMinute;
}

std::string OfflineEarningsManager::ReplacePlaceholder(std::string text, const std::string& amount)
{
    static constexpr std::string_view PLACEHOLDER = "{0}";
    // Continues behind the inserted amount, so inserted text is never searched again. In "Collect
    // {0}!" with "240" the match is at 8 and the next search starts at 11.
    for (std::size_t at = text.find(PLACEHOLDER); at != std::string::npos;
         at = text.find(PLACEHOLDER, at + amount.size()))
    {
        text.replace(at, PLACEHOLDER.size(), amount);
    }
    return text;
}

void OfflineEarningsManager::OnAppPause(bool paused)
{
    if (paused)
    {
        ScheduleMaxEarningsReminder();
    }
}

void OfflineEarningsManager::ScheduleMaxEarningsReminder()
{
    QVCore::GameSettingsAccess* access = QVCore::Zazoruze::GameSettings();
    const std::shared_ptr<GameSettings> settings = access != nullptr ? access->GetGameSettings() : nullptr;
    // Any of these blocks may be absent from the settings; each is tested before the next is read
    // through it, and a missing one means no reminder.
    if (!settings || !settings->gameplaySettings || !settings->upgrades ||
        !settings->upgrades->offlineUpgradeSettings || !settings->projectPushNotificationSettings ||
        !settings->projectPushNotificationSettings->maxOfflineEarnings)
    {
        return;
    }
    const QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    // Without a registered upgrade there is no per-minute value to announce, so nothing is
    // scheduled.
    if (upgrades == nullptr || !upgrades->IsRegistered(ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE))
    {
        return;
    }
    const std::int64_t maxTimeAway = settings->upgrades->offlineUpgradeSettings->maxTimeAway;
    const float perMinute = upgrades->GetValue(ProjectUpgradeManager::OFFLINE_EARNINGS_UPGRADE, -1);
    const PushNotificationInfo& info = *settings->projectPushNotificationSettings->maxOfflineEarnings;
    const std::string message =
        ReplacePlaceholder(Localise(info.message), std::to_string(MaxEarnings(maxTimeAway, perMinute)));
    // The time away doubles as the notification's delay. The message is already localised and
    // filled in, while the absent title makes `SetPush` localise the one in `info`.
    SetPush(info, maxTimeAway, message, std::nullopt);
}

void OfflineEarningsManager::SetPush(const PushNotificationInfo& info, std::int64_t timeOverride,
                                     std::optional<std::string> messageOverride,
                                     std::optional<std::string> titleOverride)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr)
    {
        return;
    }
    // Only -1 selects the block's own delay; 0 is a real override.
    const std::int64_t exact = timeOverride == -1 ? info.timeInMilliSeconds : timeOverride;
    // The device counts whole seconds and the core drops a part second: rounded up here, so the
    // reminder never comes before the time away is over (59999 ms shows after 60 s, not 59 s).
    constexpr std::int64_t MILLISECONDS_PER_SECOND = 1000;
    // Adding 999 before the division rounds up without moving whole seconds: 60000 stays 60000 and
    // 60001 becomes 61000. Zero and negative delays pass through unchanged.
    const std::int64_t delay =
        exact > 0 ? (exact + MILLISECONDS_PER_SECOND - 1) / MILLISECONDS_PER_SECOND * MILLISECONDS_PER_SECOND : exact;
    // An override is used as it stands, without localisation, so callers must pass finished text.
    std::string message = messageOverride ? std::move(*messageOverride) : Localise(info.message);
    std::string title = titleOverride ? std::move(*titleOverride) : Localise(info.title);
    core->CreateLocalPushNotification(delay, title, message, std::string());
}
