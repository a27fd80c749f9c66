#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Cache/ServerCache.h"
#include "backend/Dynamic.h"
#include "backend/Queue/AuthDetails.h"
#include "backend/Queue/QueueCallbacks.h"
#include "backend/Queue/QueueItem.h"
#include "backend/Queue/Request.h"
#include "backend/Queue/ServerDelegate.h"
#include "backend/Queue/ServerResponse.h"
#include "backend/Queue/ServerSettings.h"
#include "platform/engine/Routine.h"

namespace QVServer::HTTP {
class Request;
}

namespace QVServer::Server {

class ResponseObjectHandler;

// The one back-end client of the process. Every request enters through `QueueRequest`: it gets a
// queue key (HMAC of its URL over its argument text), is answered at once from the response cache
// when the cached answer is fresh, joins an identical request under way, or waits in the queue.
// A ticker checks the queue every 0.5 s of real time and signs and sends what is due; answers are
// decoded on worker threads (outer and inner document) and handed to every waiting caller, once.
//
// Item states: NEW_REQUEST -> IN_PROGRESS on send; IN_PROGRESS -> FINISHED, ERROR, REPEAT (resent
// at the next check) or TIMEOUT on the answer; ended items stay until a check finds nothing due and
// nothing in progress and clears the queue. An item whose answer cannot be used (an inner document
// without status or resources, code 0) ends with one error {"code": -1}, like an item that can
// never be signed, so no caller waits for ever.
//
// Every callback runs on the main thread and is guarded: one that throws is logged and the others
// still run. No full request URL (GET URLs carry the auth payload) and no secret is ever logged.
// Routines run on the framework's routine host; the server must be held by a shared_ptr while it
// ticks, and routines end quietly once it is gone. Main thread only, except the two decodes.
class Server : public IServerCacheOwner, public std::enable_shared_from_this<Server> {
public:
    enum class ServerEnviromentID : int32_t { UNKNOWN = 0, STAGING = 1, UAT = 2, LIVE = 3, NUM = 4 };
    using IDelegate = IServerDelegate;

    static constexpr int32_t NO_CODE_RETURNED = -1;
    static constexpr int32_t NOTHING = 0;
    static constexpr int32_t REQUEST_SUCCESS = 200;
    static constexpr int32_t CREATE_SUCCESS = 201;
    static constexpr int32_t PROCESSING = 202;
    static constexpr int32_t UPDATE_SUCCESS = 203;
    static constexpr int32_t AUTH_SUCCESS = 205;
    static constexpr int32_t UNAUTHORIZED = 401;
    static constexpr int32_t FORBIDDEN = 403;
    static constexpr int32_t NOT_FOUND = 404;
    static constexpr int32_t CONFLICT = 409;
    static constexpr int32_t LIVE_REDIRECT_ERROR = 421;
    static constexpr int32_t LOCKED = 423;
    static constexpr int32_t FAILED_DEPENDENCY = 424;
    static constexpr int32_t VERSION_ERROR = 426;
    static constexpr int32_t SOFT_SERVER_MAINTENANCE = 428;
    static constexpr int32_t MAINTENANCE_ERROR = 503;
    static constexpr int32_t MAX_RETRIES = 2;
    static constexpr int32_t REQUEST_TIMEOUT = -100;
    static constexpr int32_t NETWORK_LOSS = -101;
    static constexpr float QUEUE_REFRESH_TIME = 0.5f;         // seconds of real time
    static constexpr float PROCESSING_PAUSE_SECONDS = 30.0f;  // real time, after a 202
    static constexpr std::string_view INSTALLED_ON_VERSION_KEY = "installed_on_version_key";
    static constexpr std::string_view CURRENT_SERVER_ENVIROMENT_KEY = "currentServerEnviroment";
    static constexpr std::string_view GAME_ID = "gorsedale";
    static constexpr std::string_view GAME_EDITION_ID = "android";

    Server();
    ~Server() override;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Start-up: environment, identity, record types, ticker, cache, the new-player callback.
    void Initialise(IDelegate* delegate);

    // Queues a request and returns its queue key (see the class comment). Callbacks may be empty.
    std::string QueueRequest(std::shared_ptr<Request> request, std::optional<std::string> groupId,
                             QueueCallbacks::ErrorCallback errorCallback,
                             QueueCallbacks::FinishedCallback finishedCallback,
                             QueueCallbacks::CacheCallback cacheCallback = {}, int64_t cacheTimeout = 0,
                             float responseTimeout = -1.0f);

    std::string CreateQueueKey(const QueueItem& queueItem) const;
    bool KeyExistsAndIsActive(const std::string& key) const;
    std::string CreateAuthURLPrefix(std::string_view endpoint, const std::optional<std::string>& serverObject,
                                    const std::optional<std::string>& action) const;
    // Throws std::runtime_error when the request data cannot be encoded (the request is unsignable).
    Dynamic::Table CreateAuthPayload(Request& request, const std::string& uri) const;
    // The query form: escaped key "=" escaped value, joined by "&", in the table's order.
    static std::string SerializePayload(const Dynamic::Table& payload);
    static std::string EscapeQueryText(std::string_view text);

    void StartQueue();
    void CheckQueue();
    // One CheckQueue now.
    void FlushQueue() { CheckQueue(); }
    static bool IsTarnicRequest(const Request& request) { return !request.urlOverride || request.urlOverride->empty(); }

    // Accessors.
    const std::map<std::string, std::shared_ptr<QueueItem>>& GetRequestQueue() const { return m_requestQueue; }
    ServerCache* GetServerCache() const { return m_serverCache.get(); }
    AuthDetails& GetAuthPlayer() { return m_authDetails; }
    const AuthDetails& GetAuthDetails() const { return m_authDetails; }
    int64_t GetUTCOffset() const override { return m_lastServerTimeOffset; }
    int64_t GetServerAdjustedEpochTimeMills() const;
    bool IsNewVersion() const { return m_isNewVersion; }
    bool IsNewInstallation() const { return m_isNewInstallation; }
    bool GetRequestsFrozen() const { return m_authDetails.freezeRequests; }
    bool IsCurrentEnvironmentLive() const { return m_currentEnviroment == ServerEnviromentID::LIVE; }
    ServerEnviromentID GetCurrentEnviroment() const { return m_currentEnviroment; }
    const std::string& GetBaseURI() const { return m_baseURI; }
    void SetBaseURI(std::string baseURI) { m_baseURI = std::move(baseURI); }
    bool IsQueuePaused() const { return m_queuePaused; }
    const ServerTraffic& GetTraffic() const { return m_traffic; }
    // The keys in the order they entered the queue since it was last cleared.
    const std::vector<std::string>& GetQueueOrder() const { return m_queueOrder; }

    // Cache pass-throughs.
    void ClearCache();
    void NukeLocalCache();
    void WriteOutCache(bool threaded);
    void SetCacheItemImportant(const std::string& key, bool isImportant);

    // Start-up steps.
    void SetURLForEnviroment();
    void NewInstall();
    void AssignAuthGameEditionIDFromCoreConfig() { m_authDetails.authGameEditionId = std::string(GAME_EDITION_ID); }
    void RegisterServerObjects();
    void AddObjectsTypesToKeepInCache();
    void InitialiseCache();
    void SaveNewPlayerCreatedAuthDetails(const std::shared_ptr<ResponseObjectHandler>& responseObjectHandler);
    void TryInitialiseForceABSystem() {}
    bool IsForceABTestMode() const { return false; }

    // On pause: the cache file is written on this thread, then one queue check.
    void DoOnApplicationPause(bool pause);
    // The cache file is written on this thread: a host may quit without pausing first, and what
    // the back-end answered (and unfinished saved requests) would otherwise be lost.
    void DoOnApplicationQuit() { WriteOutCache(false); }

    // What the cache asks of its owner.
    std::vector<std::shared_ptr<QueueItem>> GetQueueItemsForCacheFile() const override;
    void QueueRestoredRequest(std::shared_ptr<Request> request, QueueCallbacks::ErrorCallback onError,
                              QueueCallbacks::FinishedCallback onFinished) override;
    std::string GetStoredPlayerId() const override { return m_authDetails.authPlayerId; }
    // The schema-event stream's address: `firehoseSettings.apiEndPoint` of the settings document in
    // force (before a settings manager exists, of the cached document "settings") when it is an
    // https address; none otherwise (no document, no block, no address, another scheme).
    std::optional<std::string> GetStreamAddress() const override;

    // Response handling steps (public for the routine and for tests).
    static bool CheckStatusCodeSuccess(int32_t statusCode);
    void RetryQueueItem(QueueItem& queueItem, bool forceRetry);
    void QueueItemError(QueueItem& queueItem, const Dynamic::Table& error);
    bool ShouldFreezeRequests(const Dynamic* extraData);
    void ProcessProcessing();
    void ProcessRedirect();
    void ProcessUpdateAvailable();

private:
    void AuthRequest(const std::shared_ptr<QueueItem>& item);
    // A signable item's HTTP request; throws when the request cannot be signed or encoded.
    std::shared_ptr<HTTP::Request> BuildHTTPRequest(QueueItem& item);
    // One error {"code": -1} to every caller, and the item leaves the queue.
    void EndUnsignable(const std::shared_ptr<QueueItem>& item);

    Platform::Routine QueueTicker(std::weak_ptr<Server> self);
    Platform::Routine ProcessingPauseTicker(std::weak_ptr<Server> self);
    Platform::Routine TimeoutRequest(std::weak_ptr<Server> self, std::shared_ptr<QueueItem> item);
    Platform::Routine ProcessResponseRecieved(std::weak_ptr<Server> self, std::shared_ptr<HTTP::Request> request,
                                              std::shared_ptr<QueueItem> item);
    // Known statuses of the back-end; true when handled (the body is then not read).
    bool CheckServerKnownErrors(int32_t status, const std::string& body, QueueItem& item);
    void HandleInnerDocument(const Dynamic& inner, QueueItem& item);
    // Every caller's callback, each guarded, over a copy of the list.
    void CallFinished(QueueItem& item, const std::shared_ptr<ResponseObjectHandler>& handler);
    void CallErrors(const QueueItem& item, const Dynamic::Table& error);
    void StopTimeout(QueueItem& item);
    Platform::RoutineHandle RunRoutine(Platform::Routine routine);
    void StoreEnviroment();

    std::vector<std::string> m_objectTypesToKeepInCache;
    std::map<std::string, std::shared_ptr<QueueItem>> m_requestQueue;
    std::vector<std::string> m_queueOrder;
    bool m_queueActive = false;
    std::string m_baseURI;
    std::unique_ptr<ServerCache> m_serverCache;  // made by Initialise
    bool m_hasInternet = true;
    bool m_queuePaused = false;
    int64_t m_lastServerTimeOffset = 0;
    bool m_isNewVersion = false;
    bool m_isNewInstallation = false;
    ServerEnviromentID m_currentEnviroment = ServerEnviromentID::UNKNOWN;
    AuthDetails m_authDetails;
    IDelegate* m_delegate = nullptr;  // during Initialise only
    std::string m_forceUpgradeTemplate;
    ServerAddresses m_addresses;
    ServerTraffic m_traffic;
    Platform::RoutineHandle m_tickerRoutine;
    Platform::RoutineHandle m_processingPauseRoutine;
};

}
