#include "core/GameCore/LoadGame/QVLoadGameSettings.h"

#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Quorvin.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

#include <memory>
#include <optional>

namespace QVGameCore::LoadGame
{
namespace
{

using QVCore::Zazoruze;

// Summing frame periods in single precision leaves a remainder of about 1e-7 s where whole frames
// were meant (2.5 s at 60 per second would take 151 frames instead of 150); far below one frame.
constexpr float ROUNDING_REMAINDER_SECONDS = 1e-4f;

std::shared_ptr<QVCore::Stats::UseStatsManager> UseStats()
{
    const QVCore::CoreAccess* core = Zazoruze::Core();
    return core != nullptr ? core->GetUseStats() : nullptr;
}

// The document in force (the offline default or a cached one on a later boot) names the wait.
std::optional<std::int64_t> RemoteTimeoutOnSubsequentBoots()
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    if (!settings || !settings->loadGameSettings)
    {
        return std::nullopt;
    }
    return settings->loadGameSettings->timeoutOnSubsequentBoots;
}

// The event is static and outlives the listener: keyed by the listener, removed when it is
// destroyed, and the handler reaches it through a checked handle.
void SubscribeToGameSettingsUpdated(QVLoadGameSettings& listener)
{
    QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated
        .Add(&listener, [self = Platform::Ref<QVLoadGameSettings>(&listener)] {
            if (QVLoadGameSettings* live = self.Get())
            {
                live->OnGameSettingsUpdated();
            }
        });
}

void UnsubscribeFromGameSettingsUpdated(QVLoadGameSettings& listener)
{
    QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Remove(&listener);
}

void AddGameLoadedSchema(float gameSettingsDuration, std::int32_t gameBootCount)
{
    if (QVCore::AnalyticsAccess* analytics = Zazoruze::Analytics())
    {
        analytics->AddEvent(
            std::make_shared<QVAnalytics::Analytics::GameLoadedSchema>(gameSettingsDuration, gameBootCount));
    }
}
}

void QVLoadGameSettings::OnStart()
{
    if (QVCore::GameCoreAccess* gameCore = Zazoruze::GameCore())
    {
        gameCore->RegisterObject(this);
    }
    SubscribeToGameSettingsUpdated(*this);

    const std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = UseStats();
    const std::int32_t boots = useStats != nullptr ? useStats->GetNumberOfBoots() : 0;
    const std::int64_t waitMilliseconds =
        boots < 2 ? TIME_WAIT_MS_FIRST_BOOT : RemoteTimeoutOnSubsequentBoots().value_or(TIME_WAIT_MS_OTHER_BOOT);
    m_timeRemaining = static_cast<float>(waitMilliseconds) / 1000.0f;
}

void QVLoadGameSettings::OnFrame()
{
    if (m_timeRemaining <= 0.0f)
    {
        return;
    }
    m_timeRemaining -= 1.0f / static_cast<float>(Platform::Application::Current()->TargetFrameRate());
    if (m_timeRemaining <= ROUNDING_REMAINDER_SECONDS)
    {
        m_timeRemaining = 0.0f;
        TimeOut();
    }
}

void QVLoadGameSettings::OnDestroyed()
{
    UnsubscribeFromGameSettingsUpdated(*this);
}

void QVLoadGameSettings::OnGameSettingsUpdated()
{
    if (const std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = UseStats())
    {
        AddGameLoadedSchema(static_cast<float>(useStats->GetTimeSinceSessionStartTime()), useStats->GetNumberOfBoots());
    }
    UnregisterFromGate();
}

void QVLoadGameSettings::TimeOut()
{
    if (const std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = UseStats())
    {
        AddGameLoadedSchema(0.0f, useStats->GetNumberOfBoots());
    }
    UnregisterFromGate();
}

void QVLoadGameSettings::UnregisterFromGate()
{
    if (QVCore::GameCoreAccess* gameCore = Zazoruze::GameCore())
    {
        gameCore->UnregisterObject(this);
    }
}

}
