#include "core/GameCore/LoadGame/QVLoadGameSettings.h"

#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"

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

// The remote settings document comes with the settings service; until then no document holds a
// `loadGameSettings` block.
std::optional<std::int64_t> RemoteTimeoutOnSubsequentBoots()
{
    return std::nullopt;
}

// The remote settings' update event comes with the settings manager; until then no document ever
// arrives and the time-out opens this part of the gate.
void SubscribeToGameSettingsUpdated(QVLoadGameSettings& listener) {}
void UnsubscribeFromGameSettingsUpdated(QVLoadGameSettings& listener) {}

// The game-loaded schema class comes with the schema-event layer; until then the event has no
// manager to go to, as when none is registered.
void AddGameLoadedSchema(float gameSettingsDuration, std::int32_t gameBootCount) {}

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
