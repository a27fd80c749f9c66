#pragma once

#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Utils/LocalPushNotification.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ServicesTest
{

// One run of the app as start-up leaves it for the core services: an application with a settable
// epoch clock, the save data, the use statistics (counted at once) and local notifications,
// registered in `Zazoruze.Core`. The data directory outlives the application, so `Restart` is a
// new process on the same device. With `registerCore` false nothing is registered in the hub.
class FrameworkRig
{
public:
    static constexpr std::int64_t START_MS = 1700000000000;

    explicit FrameworkRig(bool registerCore = true) : m_registerCore(registerCore) { Start(); }

    ~FrameworkRig() { Stop(); }

    FrameworkRig(const FrameworkRig&) = delete;
    FrameworkRig& operator=(const FrameworkRig&) = delete;

    // Writes the buckets and flushes the store, as start-up does on pause, then starts again.
    void Restart()
    {
        m_saveData->Save();
        Stop();
        Start();
    }

    void Advance(std::int64_t milliseconds) { m_nowMs += milliseconds; }
    std::int64_t Now() const { return m_nowMs; }

    Platform::Application& App() { return m_app->App(); }
    QVCore::SaveData::SaveDataManager& SaveData() { return *m_saveData; }
    QVCore::Stats::UseStatsManager& UseStats() { return *m_useStats; }
    QVCore::Utils::LocalPushNotification& Notifications() { return *m_notifications; }
    const std::vector<std::string>& Errors() const { return m_app->Errors(); }

private:
    void Start()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_root / "data";
        config.cacheDir = m_root / "cache";
        config.epochMillisecondsClock = [this] { return m_nowMs; };
        config.utcOffsetMinutes = [] { return 0; };
        config.randomSeed = 7;
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));

        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        m_useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
        m_useStats->Initialise(m_saveData.get());
        m_notifications = std::make_shared<QVCore::Utils::LocalPushNotification>();
        if (m_registerCore)
        {
            QVCore::Zazoruze::InitialiseCoreZazoruze(
                {m_saveData, m_useStats, {}, m_notifications, nullptr, nullptr, nullptr, {}, nullptr});
        }
    }

    void Stop()
    {
        m_notifications.reset();
        m_useStats.reset();
        m_saveData.reset();
        m_app.reset();
    }

    bool m_registerCore = true;
    TestSupport::TempDirectory m_root{"qv-services-test"};
    std::int64_t m_nowMs = START_MS;
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::Stats::UseStatsManager> m_useStats;
    std::shared_ptr<QVCore::Utils::LocalPushNotification> m_notifications;
};

}
