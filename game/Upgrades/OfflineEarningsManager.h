#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Utils/MonoSingleton.h"

namespace QVGameSettings::GameSettings
{
class PushNotificationInfo;
}

// Reminds the player, on every pause, when the offline earnings will have reached their maximum:
// one local notification after the offline-earnings upgrade's `maxTimeAway`, announcing the most
// that can be collected. Resuming needs nothing here: the framework cancels the pending
// notifications and offers the earnings itself. Main thread only.
class OfflineEarningsManager : public QVCore::Utils::MonoSingleton<OfflineEarningsManager>
{
public:
    static constexpr std::int64_t MINUTE = 60;
    static constexpr std::int64_t MILLISECONDS_PER_MINUTE = 60000;

    // The most the player can collect after `maxTimeAway` ms at `perMinute` a minute: whole minutes
    // times the per-minute value rounded to the nearest integer, halves to the even neighbour.
    static std::int64_t MaxEarnings(std::int64_t maxTimeAway, float perMinute);
    // `text` with every "{0}" replaced by `amount`; nothing else of the text is interpreted.
    static std::string ReplacePlaceholder(std::string text, const std::string& amount);

    void OnAppPause(bool paused) override;

protected:
    void Init() override {}

private:
    // Schedules `info`: a `timeOverride` of -1 takes the block's delay; absent overrides take the
    // block's localised texts.
    static void SetPush(const QVGameSettings::GameSettings::PushNotificationInfo& info, std::int64_t timeOverride,
                        std::optional<std::string> messageOverride, std::optional<std::string> titleOverride);
    static void ScheduleMaxEarningsReminder();
};
