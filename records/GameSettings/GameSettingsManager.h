#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsServer.h"

namespace QVServer::Requests
{
class Player;
}
namespace QVCore::UI
{
class RemoteUISettings;
}
namespace QVGameSettings::Interface
{
class GameSettingsInterface;
}

namespace QVGameSettings::GameSettings
{

// Holds the remote settings document in force, fetches it from the back end and refreshes it. It
// has no timer and no thread: every read returns the document in force at once and, when the last
// successful fetch is more than GAME_SETTINGS_REQUEST_DELAY old and no fetch is under way, starts a
// fetch in the background. A fetch that the back-end client neither answers at once nor queues (no
// player id yet, requests frozen) ends there, so a later read may try again: at once while requests
// are frozen, once a player id exists when there was none (until then asking again could change
// nothing and would only add traffic). Reads without a player id therefore never change the
// document unless the cache holds one. After each successful fetch that carries a document,
// GameSettingsEvents.GameSettingsUpdated is raised; a cached answer handed over before a fetch
// replaces the document without the event. `ServerEvents.NewPlayer` starts again from the state
// without settings and fetches at once.
//
// Made and initialised once by the start-up component, held by shared_ptr (the hub and the remote
// UI source hold it weakly). The subscription to NewPlayer ends with the manager. Main thread only.
class GameSettingsManager : public QVServer::Requests::GameSettingsServer::IDelegate,
                            public std::enable_shared_from_this<GameSettingsManager>
{
public:
    // The source of the offline default document.
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // The offline default document, or null.
        virtual std::shared_ptr<GameSettings> GetGameSettings() = 0;
    };

    // Where the document in force came from.
    enum class SettingsSource
    {
        CONSTRUCTED,      // a newly constructed document: no offline default was given
        OFFLINE_DEFAULT,  // the delegate's document
        CACHED,           // the back-end client's cache
        FETCHED,          // an answer of the back end
    };

    // Least age (ms) of the last successful fetch before a read starts a new one.
    static constexpr std::int32_t GAME_SETTINGS_REQUEST_DELAY = 600000;
    // Cache time-out (ms) of a refresh once settings are held.
    static constexpr std::int32_t GAME_SETTINGS_REQUEST_CACHE_TIME = 540000;

    GameSettingsManager() = default;
    ~GameSettingsManager() override;
    GameSettingsManager(const GameSettingsManager&) = delete;
    GameSettingsManager& operator=(const GameSettingsManager&) = delete;

    // Subscribes to NewPlayer, makes the settings server and puts the delegate's document (or a
    // constructed one when there is no delegate or it yields none) in force. The delegate is read
    // here only and not kept. Sends nothing.
    void Initialise(IDelegate* delegate);

    // The document in force, at once; never null after Initialise. May start a fetch (above).
    std::shared_ptr<GameSettings> GetGameSettings();
    // Starts a fetch: cache time-out GAME_SETTINGS_REQUEST_CACHE_TIME once settings are held, else 0.
    void RequestGameSettings();
    // The handler of ServerEvents.NewPlayer; the player record is not read.
    void HandleNewPlayer(const std::shared_ptr<QVServer::Requests::Player>& player);

    void GetGameSettingsSuccess(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void GetGameSettingsCache(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler) override;
    void GetGameSettingsFail() override;

    // The next read fetches with cache time-out 0. No caller in this system.
    void InvalidateSettings();
    bool HasSettings() const { return m_hasSettings; }
    bool IsRequestSent() const { return m_requestSent; }
    // Epoch ms of the last successful fetch; 0 before the first.
    std::int64_t GetLastGameSettingsRequestTime() const { return m_lastGameSettingsRequestTime; }
    SettingsSource GetSettingsSource() const { return m_source; }
    // How many fetches were started (each one request handed to the back-end client).
    std::uint64_t GetFetchCount() const { return m_requestCount; }
    // "constructed", "offline default", "cached" or "fetched".
    static std::string_view SettingsSourceName(SettingsSource source);

    // A routine for the routine host: waits a frame at a time while a fetch is under way, then
    // reads the settings once. Ends early when the manager is gone. Nothing in this system starts it.
    Platform::Routine RepeatGameSettings();

    // The framework UI's view of the document (connection rule, advertising-identifier prompt,
    // reward-ad blocker, links, privacy policy), reading through this manager while it lives.
    std::shared_ptr<QVCore::UI::RemoteUISettings> CreateRemoteUISettings();

private:
    static Platform::Routine RepeatGameSettingsRoutine(std::weak_ptr<GameSettingsManager> manager);
    // A read need not ask again: the last fetch went unanswered for want of a player id and there
    // is still none, so neither the cache nor the queue can answer differently. NewPlayer asks anyway.
    bool NothingNewToAsk() const;
    void TakeDocument(std::shared_ptr<GameSettings> document, SettingsSource source);

    std::shared_ptr<GameSettings> m_gameSettings;
    std::int64_t m_lastGameSettingsRequestTime = 0;
    bool m_requestSent = false;
    bool m_hasSettings = false;
    SettingsSource m_source = SettingsSource::CONSTRUCTED;
    std::shared_ptr<QVServer::Requests::GameSettingsServer> m_server;
    Platform::EventConnection m_newPlayerConnection;
    // Counts fetches started, so that a fetch that ends inside the call that started it is told
    // apart from one started meanwhile by a callback.
    std::uint64_t m_requestCount = 0;
    // Set while the back-end client is being asked: an answer arriving then came from its cache.
    bool m_askingServer = false;
    // The last fetch was neither answered nor queued for want of a player id (or of a client).
    bool m_unansweredWithoutPlayer = false;
};

// The start-up scene's offline default: the interface component's document when the scene has the
// component (none when it holds no asset), otherwise the app's own default asset at
// GameSettingsScriptable::DEFAULT_RESOURCE_PATH (none when the app has no such asset). Read on the
// main thread while the manager initialises.
class SceneOfflineGameSettings : public GameSettingsManager::IDelegate
{
public:
    explicit SceneOfflineGameSettings(const Interface::GameSettingsInterface* sceneInterface)
        : m_sceneInterface(sceneInterface)
    {
    }

    std::shared_ptr<GameSettings> GetGameSettings() override;

private:
    const Interface::GameSettingsInterface* m_sceneInterface;
};

}
