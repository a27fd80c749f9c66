/*
 * Keeps the settings document in force and refreshes it from the back end when it is read.
 * Initialise puts an offline or freshly constructed document in place; later reads through
 * GetGameSettings return the current one at once and start a request when the delay has passed.
 * Answers come back through the success, cache and fail callbacks, which may run inside the
 * request call itself, so the flags around that call are set in a fixed order. TakeDocument swaps
 * the pointer and its source together.
 */
#include "records/GameSettings/GameSettingsManager.h"

#include <string>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Server/ServerEvents.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsInterface.h"
#include "records/GameSettings/GameSettingsRequest.h"
#include "records/GameSettings/GameSettingsScriptable.h"

namespace QVGameSettings::GameSettings
{

GameSettingsManager::~GameSettingsManager() = default;

void GameSettingsManager::Initialise(IDelegate* delegate)
{
    // The lambda holds a bare `this`, so the connection is kept in a member and must not outlive
    // the manager.
    m_newPlayerConnection = QVServer::Server::ServerEvents::NewPlayer.Connect(
        [this](const std::shared_ptr<QVServer::Requests::Player>& player) { HandleNewPlayer(player); });
    m_server = std::make_shared<QVServer::Requests::GameSettingsServer>(this);
    std::shared_ptr<GameSettings> offline = delegate != nullptr ? delegate->GetGameSettings() : nullptr;
    if (offline)
    {
        TakeDocument(std::move(offline), SettingsSource::OFFLINE_DEFAULT);
    }
    else
    {
        // Even without an offline document, readers get an object and not null.
        TakeDocument(std::make_shared<GameSettings>(), SettingsSource::CONSTRUCTED);
    }
}

std::shared_ptr<GameSettings> GameSettingsManager::GetGameSettings()
{
    const std::int64_t now = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    // A last time of 0 makes the elapsed time the whole epoch time, which is how a reset brings
    // the next request forward.
    if (now - m_lastGameSettingsRequestTime > GAME_SETTINGS_REQUEST_DELAY && !m_requestSent && !NothingNewToAsk())
    {
        RequestGameSettings();
    }
    // Read after the request, because an answer given during the call may already have replaced
    // the document.
    return m_gameSettings;
}

// After a request was refused for want of an authenticated player, reads stop asking until there
// is one; a null server counts as no player.
bool GameSettingsManager::NothingNewToAsk() const
{
    if (!m_unansweredWithoutPlayer)
    {
        return false;
    }
    const QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    return server == nullptr || !server->GetHasAuthPlayer();
}

void GameSettingsManager::RequestGameSettings()
{
    if (!m_server)
    {
        return;
    }
    // Set before the call: a callback running inside it clears the flag, and setting it afterwards
    // would mark a finished fetch as under way.
    m_requestSent = true;
    // If request 1 starts request 2 from inside its call and is then refused, the count is 2, so
    // request 1 leaves the flag of request 2 alone.
    const std::uint64_t thisRequest = ++m_requestCount;
    // Marks answers that arrive during the call as cached. Restoring the former value keeps the
    // mark for an outer call when requests nest.
    const bool wasAsking = std::exchange(m_askingServer, true);
    const bool accepted = m_server->GetGameSettings(m_hasSettings ? GAME_SETTINGS_REQUEST_CACHE_TIME : 0);
    m_askingServer = wasAsking;
    // Neither answered nor queued: no callback will come, and a fetch left marked as under way
    // would stop every later read from trying again.
    if (!accepted && thisRequest == m_requestCount)
    {
        m_requestSent = false;
        const QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
        m_unansweredWithoutPlayer = server == nullptr || !server->GetHasAuthPlayer();
    }
    else if (accepted)
    {
        m_unansweredWithoutPlayer = false;
    }
}

void GameSettingsManager::HandleNewPlayer(const std::shared_ptr<QVServer::Requests::Player>&)
{
    // Goes past the checks of GetGameSettings, so a fetch under way does not hold this request
    // back. The previous document stays in force until an answer comes.
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
    RequestGameSettings();
}

void GameSettingsManager::GetGameSettingsSuccess(
    const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    m_requestSent = false;
    m_hasSettings = true;
    // Done before looking for a document, so an answer without one still restarts the delay and
    // leaves the current settings in place.
    m_lastGameSettingsRequestTime = QVCore::Utils::TimeUtils::GetEpochTimeMills();
    if (!handler)
    {
        return;
    }
    std::shared_ptr<GameSettings> document = handler->GetHelperObject<GameSettings>();
    if (!document)
    {
        document = handler->GetHit<GameSettings>(QVServer::Requests::GameSettingsRequest::CACHE_OBJECT_ID);
    }
    if (!document)
    {
        return;
    }
    TakeDocument(std::move(document), m_askingServer ? SettingsSource::CACHED : SettingsSource::FETCHED);
    if (QVCore::ServerAccess* server = QVCore::Zazoruze::Server())
    {
        server->WriteOutCache();
    }
    // Raised last, so a handler that reads the settings gets the new document.
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
}

// The request flag and the time stay untouched, because a cached document does not end the fetch.
void GameSettingsManager::GetGameSettingsCache(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
{
    m_hasSettings = true;
    if (!handler)
    {
        return;
    }
    if (std::shared_ptr<GameSettings> document =
            handler->GetHit<GameSettings>(QVServer::Requests::GameSettingsRequest::CACHE_OBJECT_ID))
    {
        TakeDocument(std::move(document), SettingsSource::CACHED);
    }
}

void GameSettingsManager::GetGameSettingsFail()
{
    // The last request time is not moved, so a later read may try again without a fresh delay.
    m_requestSent = false;
}

void GameSettingsManager::InvalidateSettings()
{
    // Sends nothing itself; the current document stays and the next read may ask for another.
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
}

std::string_view GameSettingsManager::SettingsSourceName(SettingsSource source)
{
    switch (source)
    {
    case SettingsSource::OFFLINE_DEFAULT:
        return "offline default";
    case SettingsSource::CACHED:
        return "cached";
    case SettingsSource::FETCHED:
        return "fetched";
    case SettingsSource::CONSTRUCTED:
        break;
    }
    return "constructed";
}

Platform::Routine GameSettingsManager::RepeatGameSettings()
{
    // The manager must be owned by a shared_ptr, or the weak pointer is empty and the routine ends
    // at its first step.
    return RepeatGameSettingsRoutine(weak_from_this());
}

Platform::Routine GameSettingsManager::RepeatGameSettingsRoutine(std::weak_ptr<GameSettingsManager> manager)
{
    while (true)
    {
        {
            // The strong reference ends with this inner block, before the wait, so a waiting
            // routine does not keep the manager alive.
            const std::shared_ptr<GameSettingsManager> live = manager.lock();
            if (!live)
            {
                co_return;
            }
            if (!live->m_requestSent)
            {
                // One read, then the routine ends; the loop is there to wait out a request under
                // way.
                live->GetGameSettings();
                co_return;
            }
        }
        co_await Platform::WaitNextFrame{};
    }
}

void GameSettingsManager::TakeDocument(std::shared_ptr<GameSettings> document, SettingsSource source)
{
    // The pointer is replaced and the old document is not edited, so readers still holding it see
    // no change.
    m_gameSettings = std::move(document);
    m_source = source;
}

std::shared_ptr<GameSettings> SceneOfflineGameSettings::GetGameSettings()
{
    if (m_sceneInterface != nullptr)
    {
        // A scene component decides alone: if it returns null, the default asset is not tried.
        return m_sceneInterface->GetGameSettings();
    }
    const std::shared_ptr<GameSettingsScriptable> asset =
        GameSettingsScriptable::Load(std::string(GameSettingsScriptable::DEFAULT_RESOURCE_PATH));
    return asset ? asset->gameSettings : nullptr;
}

}
