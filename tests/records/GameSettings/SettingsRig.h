#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/Queue/Server.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "records/GameSettings/GameSettingsScriptable.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "support/WallClockWait.h"
#include "tests/backend/Integration/LoopbackClient.h"

namespace SettingsTest
{

using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsManager;
using Source = GameSettingsManager::SettingsSource;

// An offline default that names itself, so a test can tell it from the back end's document.
class OfflineDefault : public GameSettingsManager::IDelegate
{
public:
    static constexpr const char* AB_GROUP = "offline";

    std::shared_ptr<GameSettings> GetGameSettings() override
    {
        return QVGameSettings::GameSettings::GameSettingsScriptable::FromJson(
                   R"({"object_id": "settings", "object_type": "game", "gameID": "gorsedale", "abGroup": "offline"})")
            ->gameSettings;
    }
};

// The settings manager against the loopback back-end, with one epoch clock for the app and the
// back-end that a test moves by hand, so that ages of fetches and cached answers are exact. "Boots"
// of the app share one data directory, as restarts do. A boot builds what start-up builds up to the
// settings step: save data and the client behind the hub, the player handler when asked, then the
// manager with the offline default above.
class SettingsRig
{
public:
    static constexpr std::int64_t START_MS = 1700000000000;
    static constexpr double FRAME_SECONDS = 0.02;

    SettingsRig() = default;
    ~SettingsRig() { Shutdown(); }

    SettingsRig(const SettingsRig&) = delete;
    SettingsRig& operator=(const SettingsRig&) = delete;

    void Boot(bool withPlayerHandler, bool emptyCache = false)
    {
        Shutdown();
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.cacheDir = m_root.Path() / "cache";
        config.maximumDeltaSeconds = 10.0;
        config.epochMillisecondsClock = [this] { return m_nowMs.load(); };
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
        m_client.Start({.withPlayerHandler = withPlayerHandler, .emptyCache = emptyCache});
        m_manager = std::make_shared<GameSettingsManager>();
        OfflineDefault offline;
        m_manager->Initialise(&offline);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_manager);
        m_updated = 0;
        m_connection =
            QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect([this] { ++m_updated; });
    }

    void Shutdown()
    {
        if (!m_app)
        {
            return;
        }
        m_saveData->SaveToDisk();
        m_connection.Disconnect();
        m_manager.reset();
        m_client.Stop();
        m_app.reset();
        m_saveData.reset();
    }

    // Steps frames (the clock stands still) until `done` holds; false when `wallSeconds` pass first.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10.0)
    {
        return TestSupport::StepUntilWithin([this] { m_app->Step(1, FRAME_SECONDS); }, done, wallSeconds);
    }

    // Steps frames until the fetch under way has ended.
    bool StepUntilFetchEnds()
    {
        return StepUntil([this] { return !m_manager->IsRequestSent(); });
    }

    // Steps frames until `done` holds and every request of the client has come back. Wait so before
    // moving the clock past boot: the client takes the server time offset from an answer's time
    // against its own clock when it reads the answer, so an answer timed before SetNow and read after
    // it shifts every cache age by the whole move (a jump of the delay makes the cached settings look
    // new, and a read that should fetch is answered from the cache).
    bool StepUntilSettled(const std::function<bool()>& done)
    {
        return StepUntil([&] { return done() && !AnyRequestUnfinished(); });
    }

    bool AnyRequestUnfinished() const
    {
        for (const auto& [key, item] : m_client.server->GetRequestQueue())
        {
            if (QVServer::Server::IsUnfinished(item->status))
            {
                return true;
            }
        }
        return false;
    }

    // The cache time-out of the settings request waiting in the client's queue; -1 when none waits.
    std::int64_t QueuedCacheTimeout() const
    {
        for (const auto& [key, item] : m_client.server->GetRequestQueue())
        {
            if (item->request && item->request->endpoint == "games-settings" &&
                QVServer::Server::IsUnfinished(item->status))
            {
                return item->cacheTimeout;
            }
        }
        return -1;
    }

    std::size_t SettingsRequestsSeen() const { return m_backend.Backend().RequestCount("GET", "games-settings"); }
    std::string AbGroup() const { return m_manager->GetGameSettings()->abGroup; }

    void SetNow(std::int64_t ms) { m_nowMs = ms; }
    std::int64_t Now() const { return m_nowMs; }

    GameSettingsManager& Manager() { return *m_manager; }
    QVServer::Server::Server& Client() { return *m_client.server; }
    GorsedaleBackend::LoopbackBackend& Backend() { return m_backend.Backend(); }
    TestSupport::TestApp& Fixture() { return *m_app; }
    int Updated() const { return m_updated; }

private:
    TestSupport::TempDirectory m_root{"qv-settings"};
    std::atomic<std::int64_t> m_nowMs{START_MS};
    BackendTest::LoopbackServer m_backend{
        {.databaseFile = m_root.Path() / "backend.db", .clock = [this] { return m_nowMs.load(); }}};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    BackendTest::LoopbackClient m_client;
    std::shared_ptr<GameSettingsManager> m_manager;
    Platform::EventConnection m_connection;
    int m_updated = 0;
};

}
