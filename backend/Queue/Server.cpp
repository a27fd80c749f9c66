/*
 * Takes back-end requests, answers them from the cache when it may, and signs and sends the others
 * over HTTP. QueueRequest gives a request a key and either joins an unfinished item under that key
 * or stores a new one in m_requestQueue, while m_queueOrder keeps the sending order; the two must
 * change together. QueueTicker calls CheckQueue at intervals, which sends due items through
 * AuthRequest, and ProcessResponseRecieved takes the answer. Initialise must run first, since it
 * loads the base address and identity that URLs and signatures are built from.
 */
#include "backend/Queue/Server.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/ServerGuard.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "backend/Transport/Request.h"
#include "core/Debugging/Debugger.h"
#include "core/Quorvin.h"
#include "core/Utils/Application.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/Crypto.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/WaitForThreadedTask.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/net/NetService.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettings.h"
#include "records/Players/Player.h"
#include "records/Players/PlayersRequest.h"

namespace QVServer::Server {
namespace {

// A request whose data the JSON codec cannot encode: it can never be signed.
class UnsignableRequest : public std::runtime_error {
public:
    // Has its own type so that CheckQueue can tell a request that will fail every time from a send
    // worth repeating.
    UnsignableRequest() : std::runtime_error("the request data cannot be encoded") {}
};

Platform::PreferenceStore* Preferences()
{
    Platform::Application* app = Platform::Application::Current();
    return app == nullptr ? nullptr : &app->Service<Platform::PreferenceStore>();
}

// The URL without its query, for logs: GET queries carry the auth payload.
std::string_view WithoutQuery(std::string_view uri)
{
    // Without a '?' find returns npos and the whole text is kept; "users/42?a=1" becomes
    // "users/42".
    return uri.substr(0, uri.find('?'));
}

bool IsEscapedByte(unsigned char byte)
{
    // Control bytes, 0x7F and every byte of a multi-byte UTF-8 character are escaped. A space is
    // not reported here, because EscapeQueryText turns it into '+' before asking.
    if (byte < 0x20 || byte > 0x7E) {
        return true;
    }
    constexpr std::string_view RESERVED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return RESERVED.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string ValueText(const Dynamic& value)
{
    switch (value.GetKind()) {
    case Dynamic::Kind::Null:
        return "null";
    case Dynamic::Kind::String:
        return std::string(value.AsString());
    case Dynamic::Kind::Int32:
    case Dynamic::Kind::Int64:
        return std::to_string(value.AsInt64());
    case Dynamic::Kind::Bool:
        return value.AsBool() ? "True" : "False";
    default:
        // Other kinds, such as lists and tables, appear in the query as JSON text; a value that
        // cannot be encoded becomes an empty text.
        return JSON::JsonEncode(value).value_or(std::string());
    }
}

}

Server::Server() = default;

Server::~Server()
{
    // The routines run on the coroutine host, not in this object, so they are stopped here,
    // including the time-out of each item still in the queue.
    m_queueActive = false;
    m_tickerRoutine.Stop();
    m_processingPauseRoutine.Stop();
    for (auto& [key, item] : m_requestQueue) {
        item->timeoutRoutine.Stop();
    }
}

// Start-up ---------------------------------------------------------------------------------------

void Server::Initialise(IDelegate* delegate)
{
    m_delegate = delegate;
    m_forceUpgradeTemplate = delegate != nullptr ? delegate->GetForceUpgradePopUp() : std::string();
    m_serverCache = std::make_unique<ServerCache>(this);
    m_objectTypesToKeepInCache.clear();

    Platform::PreferenceStore* store = Preferences();
    const int32_t stored = store != nullptr ? store->GetInt(CURRENT_SERVER_ENVIROMENT_KEY, 0) : 0;
    // GetInt returns 0 when nothing is stored, so 0 stands for "not chosen yet" and becomes LIVE.
    // Other numbers are taken as they are, and SetURLForEnviroment gives the test address to
    // anything but LIVE.
    if (stored == 0) {
        m_currentEnviroment = ServerEnviromentID::LIVE;
        StoreEnviroment();
    } else {
        m_currentEnviroment = static_cast<ServerEnviromentID>(stored);
    }
    m_addresses = ServerSettings::Load();
    SetURLForEnviroment();

    // The identity and base address have to be in place before InitialiseCache, because requests
    // restored through QueueRestoredRequest get their URL and their permission to be sent from
    // them.
    m_authDetails.LoadFromPlayerPreferences();
    if (m_authDetails.authInstallId.empty()) {
        NewInstall();
    }
    RegisterServerObjects();
    StartQueue();
    AddObjectsTypesToKeepInCache();
    InitialiseCache();
    // The callback is registered outside this object and may outlive it, so it holds a weak
    // reference and does nothing once the server is gone.
    std::weak_ptr<Server> self = weak_from_this();
    Requests::PlayersRequest::SetNewUserCreatedServerCallback(
        [self](const std::shared_ptr<ResponseObjectHandler>& handler) {
            if (std::shared_ptr<Server> server = self.lock()) {
                server->SaveNewPlayerCreatedAuthDetails(handler);
            }
        });
    // The delegate is a scene component: nothing of it is kept past start-up.
    m_delegate = nullptr;
}

void Server::StoreEnviroment()
{
    if (Platform::PreferenceStore* store = Preferences()) {
        store->SetInt(CURRENT_SERVER_ENVIROMENT_KEY, static_cast<int32_t>(m_currentEnviroment));
    }
}

void Server::SetURLForEnviroment()
{
    m_baseURI = m_currentEnviroment == ServerEnviromentID::LIVE ? m_addresses.live : m_addresses.test;
}

void Server::NewInstall()
{
    Platform::Application* app = Platform::Application::Current();
    const double unit = app != nullptr ? app->RandomValue() : 0.0;
    // Scales the random value to a whole number for the seed: 0.25 gives 25000000. Without an
    // application the seed is 0, and the time used by initAuthInstallId is what still varies.
    m_authDetails.initAuthInstallId(static_cast<int64_t>(unit * 100000000.0));
    AssignAuthGameEditionIDFromCoreConfig();
    // Saved at once so that the next start finds a non-empty install id and does not treat the
    // install as new again.
    m_authDetails.SaveToPlayerPreferences();
}

void Server::RegisterServerObjects()
{
    if (m_delegate != nullptr) {
        m_delegate->RegisterServerObjects();
    }
    // The player record heads the framework's list; the rest follow in their fixed order.
    ServerObjectFactory::RegisterType<Requests::Player>("player");
    QVServer::Server::RegisterFrameworkServerObjects();
}

void Server::AddObjectsTypesToKeepInCache()
{
    m_objectTypesToKeepInCache.push_back("base_inventory");
    m_objectTypesToKeepInCache.push_back("bank");
}

void Server::InitialiseCache()
{
    const std::string version = QVCore::Utils::Application::GetApplicationVersion();
    // The edition version passed here is still the one saved by an earlier run; it must not be
    // overwritten with the current version until the cache has compared the two.
    const ServerCache::InitialiseResult result =
        m_serverCache->InitialiseCache(version, m_authDetails.authGameEditionVersion, m_authDetails.freezeRequests,
                                       m_objectTypesToKeepInCache);
    m_isNewVersion = result.newVersion;
    m_isNewInstallation = result.newInstallation;
    if (!result.newVersion) {
        return;
    }
    // Written only when the cache reports a new installation, so later updates keep the first
    // version. The save below also flushes this value.
    if (Platform::PreferenceStore* store = Preferences(); store != nullptr && result.newInstallation) {
        store->SetString(INSTALLED_ON_VERSION_KEY, version);
    }
    m_authDetails.authGameEditionVersion = version;
    m_authDetails.SaveToPlayerPreferences();
}

std::vector<std::shared_ptr<QueueItem>> Server::GetQueueItemsForCacheFile() const
{
    // Follows m_queueOrder so that saved requests keep their sending order. Ended items are
    // included, so the caller has to check the status.
    std::vector<std::shared_ptr<QueueItem>> items;
    for (const std::string& key : m_queueOrder) {
        if (const auto found = m_requestQueue.find(key); found != m_requestQueue.end()) {
            items.push_back(found->second);
        }
    }
    return items;
}

void Server::QueueRestoredRequest(std::shared_ptr<Request> request, QueueCallbacks::ErrorCallback onError,
                                  QueueCallbacks::FinishedCallback onFinished)
{
    // With a cache timeout of 0, a stored answer with an age of 0 or more does not count as fresh,
    // and the negative response timeout means that no time-out routine is started.
    QueueRequest(std::move(request), std::nullopt, std::move(onError), std::move(onFinished), {}, 0, -1.0f);
}

std::optional<std::string> Server::GetStreamAddress() const
{
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    // The cache restores saved stream batches before the settings manager exists: the cached
    // document names the address they were sent to.
    if (!settings && m_serverCache) {
        if (const std::shared_ptr<CacheItem> cached =
                m_serverCache->GetObject(QVGameSettings::GameSettings::GameSettings::OBJECT_ID)) {
            // The cast gives null if the cached object is of another type, and the check below
            // then reports no address.
            settings = std::dynamic_pointer_cast<QVGameSettings::GameSettings::GameSettings>(cached->objectData);
        }
    }
    if (!settings || !settings->firehoseSettings || !settings->firehoseSettings->apiEndPoint) {
        return std::nullopt;
    }
    // Batches carry analytics data: they go only to an address that TLS protects.
    const std::string& address = *settings->firehoseSettings->apiEndPoint;
    const std::optional<std::string> scheme = Platform::UrlLauncher::SchemeOf(address);
    if (!scheme || *scheme != "https") {
        return std::nullopt;
    }
    return address;
}

void Server::SaveNewPlayerCreatedAuthDetails(const std::shared_ptr<ResponseObjectHandler>& responseObjectHandler)
{
    if (!responseObjectHandler) {
        return;
    }
    // A response without an object id saves an empty player id, and requests without
    // forceDoRequest then stay unsent. With an id, those requests are admitted from here on.
    m_authDetails.SaveAuth(responseObjectHandler->GetObjectId().value_or(std::string()),
                           responseObjectHandler->GetCreationKey());
}

void Server::StartQueue()
{
    m_queueActive = true;
    m_tickerRoutine = RunRoutine(QueueTicker(weak_from_this()));
}

Platform::RoutineHandle Server::RunRoutine(Platform::Routine routine)
{
    QVCore::Utils::CoroutineHelper* host = QVCore::Utils::CoroutineHelper::Instance();
    // Without a coroutine host the routine is not run and the returned handle is empty.
    return host != nullptr ? host->Run(std::move(routine)) : Platform::RoutineHandle();
}

Platform::Routine Server::QueueTicker(std::weak_ptr<Server> self)
{
    while (true) {
        co_await Platform::WaitRealSeconds{QUEUE_REFRESH_TIME};
        // The strong reference lives only for one pass of the loop and is released before the next
        // wait, so the ticker does not keep the server alive. Declared outside the loop, it would.
        std::shared_ptr<Server> server = self.lock();
        if (!server || !server->m_queueActive) {
            co_return;
        }
        server->CheckQueue();
    }
}

// Queueing -----------------------------------------------------------------------------------------

std::string Server::QueueRequest(std::shared_ptr<Request> request, std::optional<std::string> groupId,
                                 QueueCallbacks::ErrorCallback errorCallback,
                                 QueueCallbacks::FinishedCallback finishedCallback,
                                 QueueCallbacks::CacheCallback cacheCallback, int64_t cacheTimeout,
                                 float responseTimeout)
{
    if (!request) {
        return {};
    }
    request->utcOffset = m_lastServerTimeOffset;
    // A request that may not be sent can still be answered from the cache below; otherwise it is
    // not queued, and the caller just gets the key back.
    const bool maySend = request->forceDoRequest || !m_authDetails.authPlayerId.empty();

    auto item = std::make_shared<QueueItem>();
    // An override URL is dereferenced here, so IsTarnicRequest must be true whenever urlOverride
    // is not set.
    item->uri = IsTarnicRequest(*request) ? CreateAuthURLPrefix(request->endpoint.value_or(std::string()),
                                                                request->uriObject, request->action)
                                          : *request->urlOverride;
    item->request = request;
    QueueCallbacks callbacks;
    callbacks.error = std::move(errorCallback);
    callbacks.finished = std::move(finishedCallback);
    callbacks.cache = std::move(cacheCallback);
    callbacks.group = std::move(groupId);
    item->callbacks.push_back(std::move(callbacks));
    // Needs the URL and request set above. The URL has no query yet and the request's time stamp
    // is left out of the key, so two identical calls made at different moments still match.
    item->cacheKey = CreateQueueKey(*item);
    item->cacheTimeout = cacheTimeout;
    item->responseTimeout = responseTimeout;
    item->status = QueueStatus::NEW_REQUEST;
    ++m_traffic.requestsQueued;

    const bool frozenOut = GetRequestsFrozen() && !request->ignoreFrozenRequestsFlag;
    if (m_serverCache) {
        if (std::shared_ptr<ResponseObjectHandler> cached = m_serverCache->GetCachedObjectHandler(*item)) {
            request->cachedTimestamp = cached->GetCreationTime();
            cached->SetWriteToDisk(request->cacheToDisk);
            cached->SetObjectsAsImportant(request->cacheToDisk);
            // Age is measured on the server's clock by adding the offset to local time. With a
            // cacheTimeout of 60000, an answer 45000 ms old finishes the request here, while one
            // 90000 ms old goes only to the cache callback and the request carries on. Frozen
            // requests accept an answer of any age.
            const int64_t age =
                QVCore::Utils::TimeUtils::GetEpochTimeMills() + m_lastServerTimeOffset - cached->GetCreationTime();
            if (age < cacheTimeout || frozenOut) {
                item->status = QueueStatus::FINISHED;
                ++m_traffic.answeredFromCache;
                CallFinished(*item, cached);
                return item->cacheKey;
            }
            for (const QueueCallbacks& waiting : item->callbacks) {
                GuardCallback("cache", [&] {
                    if (waiting.cache) {
                        waiting.cache(cached);
                    }
                });
            }
        }
    }
    if (!maySend || frozenOut) {
        return item->cacheKey;
    }
    if (KeyExistsAndIsActive(item->cacheKey)) {
        // The caller joins the waiting item and its own request object is dropped: the first
        // caller's request, time-out and cache timeout stay in force.
        std::shared_ptr<QueueItem>& queued = m_requestQueue[item->cacheKey];
        queued->callbacks.push_back(std::move(item->callbacks.front()));
        return item->cacheKey;
    }
    // Copied first, because the item is moved into the map on the next line.
    const std::string key = item->cacheKey;
    const auto [place, added] = m_requestQueue.insert_or_assign(key, std::move(item));
    // An ended item under the same key is replaced and keeps its old place in the order. Adding
    // the key again would list it twice in m_queueOrder.
    if (added) {
        m_queueOrder.push_back(key);
    }
    return key;
}

std::string Server::CreateQueueKey(const QueueItem& queueItem) const
{
    const RequestData& data = queueItem.request->requestData;
    std::string text;
    if (data.argsString && !data.argsString->empty()) {
        text = *data.argsString;
    } else if (data.args) {
        text = JSON::JsonEncode(Dynamic(*data.args)).value_or(std::string());
    }
    // Keyed by the URL, so the same arguments sent to two endpoints give different keys. An empty
    // argument table still encodes to text; the key is empty only when there is no body text at
    // all.
    return text.empty() ? std::string() : QVCore::Utils::Crypto::GetHMAC(queueItem.uri, text);
}

bool Server::KeyExistsAndIsActive(const std::string& key) const
{
    const auto found = m_requestQueue.find(key);
    return found != m_requestQueue.end() && IsUnfinished(found->second->status);
}

std::string Server::CreateAuthURLPrefix(std::string_view endpoint, const std::optional<std::string>& serverObject,
                                        const std::optional<std::string>& action) const
{
    // No slash is added between the base address and the endpoint, so the base has to end with
    // one. Endpoint "users", object "42" and action "ban" append "users/42/ban"; empty parts are
    // skipped.
    std::string uri = m_baseURI;
    uri += endpoint;
    if (serverObject && !serverObject->empty()) {
        uri += "/" + *serverObject;
    }
    if (action && !action->empty()) {
        uri += "/" + *action;
    }
    return uri;
}

Dynamic::Table Server::CreateAuthPayload(Request& request, const std::string& uri) const
{
    // The URL is part of the data that gets signed, so it must be set before encoding.
    request.requestData.uri = uri;
    const std::optional<std::string> requestData = JSON::JsonEncode(Dynamic(request.requestData.GenerateHashTable()));
    if (!requestData) {
        throw UnsignableRequest();
    }
    Dynamic::Table payload;
    payload.Set("install_id", Dynamic(m_authDetails.authInstallId));
    payload.Set("game_id", Dynamic(GAME_ID));
    payload.Set("game_edition_id", Dynamic(m_authDetails.authGameEditionId));
    payload.Set("game_edition_version", Dynamic(QVCore::Utils::Application::GetApplicationVersion()));
    payload.Set("auth_resource_variant", Dynamic(m_authDetails.authResourceVariant));
    payload.Set("utc_offset", Dynamic(static_cast<int64_t>(request.utcOffset)));
    payload.Set("request_data", Dynamic(*requestData));
    if (request.requestHash && !request.requestHash->empty()) {
        payload.Set("request_data_hash", Dynamic(*request.requestHash));
    } else if (!m_authDetails.authCreationKey.empty()) {
        // The hash covers exactly the text sent as "request_data"; encoding it a second time for
        // the hash would risk a mismatch. Without a creation key, as before the first account
        // exists, no hash is sent.
        request.requestHash = QVCore::Utils::Crypto::GetHMAC(m_authDetails.authCreationKey, *requestData);
        payload.Set("request_data_hash", Dynamic(*request.requestHash));
    }
    if (!m_authDetails.authPlayerId.empty()) {
        payload.Set("auth_player_id", Dynamic(m_authDetails.authPlayerId));
    }
    return payload;
}

std::string Server::EscapeQueryText(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        // Converted to unsigned so that bytes above 0x7F stay positive and index HEX correctly. "a
        // b/+" becomes "a+b%2f%2b": a literal plus is escaped, so it cannot be confused with a
        // space.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            escaped.push_back('+');
        } else if (IsEscapedByte(byte)) {
            escaped.push_back('%');
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 0x0F]);
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

std::string Server::SerializePayload(const Dynamic::Table& payload)
{
    std::string query;
    for (const auto& [key, value] : payload) {
        if (!query.empty()) {
            query.push_back('&');
        }
        query += EscapeQueryText(key);
        query.push_back('=');
        query += EscapeQueryText(ValueText(value));
    }
    return query;
}

// Sending ------------------------------------------------------------------------------------------

void Server::CheckQueue()
{
    Platform::Application* app = Platform::Application::Current();
    // Either the device's reachability or the network service's may be set to "none" by a host.
    m_hasInternet = app != nullptr && app->Service<Platform::Reachability>().IsReachable() &&
                    app->Service<Platform::NetService>().Reachability() != Platform::NetworkReachability::NotReachable;
    // Nothing is lost while offline or paused: items keep their status and are sent by a later
    // check.
    if (!m_hasInternet || m_queuePaused || m_requestQueue.empty()) {
        return;
    }
    bool anyDue = false;
    // Callbacks run from here (an unsignable item's error) may queue requests: walk a snapshot.
    const std::vector<std::string> order = m_queueOrder;
    for (const std::string& key : order) {
        const auto found = m_requestQueue.find(key);
        if (found == m_requestQueue.end() || !IsSendable(found->second->status)) {
            continue;
        }
        anyDue = true;
        // This copy keeps the item alive while EndUnsignable erases its map entry and runs its
        // callbacks.
        std::shared_ptr<QueueItem> item = found->second;
        // UnsignableRequest is also a std::exception, so its handler has to come first. If
        // building the request fails for another reason, the status is still sendable and the next
        // check tries again.
        try {
            AuthRequest(item);
        } catch (const UnsignableRequest&) {
            EndUnsignable(item);
        } catch (const std::exception& error) {
            QVCore::Debugging::Debugger::Warning(std::string("A back-end send failed and is tried again: ") +
                                                 error.what());
        } catch (...) {
            QVCore::Debugging::Debugger::Warning("A back-end send failed and is tried again.");
        }
    }
    const bool inProgress = std::any_of(m_requestQueue.begin(), m_requestQueue.end(), [](const auto& entry) {
        return entry.second->status == QueueStatus::IN_PROGRESS;
    });
    // Ended items stay in the map until nothing is due or in progress. An unsignable item also
    // counts as due, so a request queued by its error callback is not cleared in the same pass.
    if (!anyDue && !inProgress) {
        m_requestQueue.clear();
        m_queueOrder.clear();
    }
}

void Server::EndUnsignable(const std::shared_ptr<QueueItem>& item)
{
    const auto found = m_requestQueue.find(item->cacheKey);
    // Comparing the pointers makes sure that a newer item under the same key is not removed. The
    // entry goes before the error callback runs, so a callback that repeats the request gets a new
    // item instead of joining this one.
    if (found != m_requestQueue.end() && found->second == item) {
        m_requestQueue.erase(found);
        m_queueOrder.erase(std::remove(m_queueOrder.begin(), m_queueOrder.end(), item->cacheKey), m_queueOrder.end());
    }
    QVCore::Debugging::Debugger::Warning("A back-end request cannot be signed and is dropped: " +
                                         std::string(WithoutQuery(item->uri)));
    QueueItemError(*item, MakeErrorTable(NO_CODE_RETURNED, std::string("Request data cannot be encoded")));
}

std::shared_ptr<HTTP::Request> Server::BuildHTTPRequest(QueueItem& item)
{
    Request& request = *item.request;
    const bool tarnic = IsTarnicRequest(request);
    Dynamic::Table payload;
    if (tarnic) {
        // Rebuilt for each send, since the previous one may have appended a query; otherwise a
        // resend would carry two. The payload is given the URL before any query is added.
        item.uri = CreateAuthURLPrefix(request.endpoint.value_or(std::string()), request.uriObject, request.action);
        payload = CreateAuthPayload(request, item.uri);
        // Merged after signing, so these keys are not covered by "request_data_hash" and may
        // replace payload entries of the same name.
        if (request.unAuthPayload) {
            for (const auto& [key, value] : *request.unAuthPayload) {
                payload.Set(key, value);
            }
        }
        if (request.method == "GET") {
            item.uri += "?" + SerializePayload(payload);
        } else if (!m_authDetails.authPlayerId.empty()) {
            item.uri += "?auth_player_id=" + EscapeQueryText(m_authDetails.authPlayerId);
        }
    }
    const std::string method = request.doHeadRequest ? std::string("HEAD") : request.method;
    // Looks at the request's own method, not the HEAD substitute, so a HEAD request built from a
    // GET still carries its payload in the query and has no body.
    if (request.method == "GET") {
        return std::make_shared<HTTP::Request>(method, item.uri);
    }
    const std::optional<std::string>& argsString = request.requestData.argsString;
    if (argsString && !argsString->empty()) {
        return std::make_shared<HTTP::Request>(method, item.uri, std::string_view(*argsString));
    }
    if (!tarnic) {
        return std::make_shared<HTTP::Request>(method, item.uri, std::string_view("null"));
    }
    // The signed data was encoded earlier, but the extra keys merged above were not, so the whole
    // payload is tested before it becomes the body.
    if (!JSON::JsonEncode(Dynamic(payload))) {
        throw UnsignableRequest();
    }
    return std::make_shared<HTTP::Request>(method, item.uri, payload);
}

void Server::AuthRequest(const std::shared_ptr<QueueItem>& item)
{
    std::shared_ptr<HTTP::Request> http = BuildHTTPRequest(*item);
    // Set after building, so a failed build leaves the item sendable, and before Send, so the next
    // check does not send it twice. Identical requests can still join it in this state.
    item->status = QueueStatus::IN_PROGRESS;
    if (item->responseTimeout > 0.0f) {
        item->timeoutRoutine = RunRoutine(TimeoutRequest(weak_from_this(), item));
    }
    ++m_traffic.requestsSent;
    std::weak_ptr<Server> self = weak_from_this();
    // The callback owns the item, which therefore survives a cleared queue, but holds the server
    // only weakly. The HTTP request is passed on as a shared pointer because the response routine
    // may outlive this callback.
    http->Send([self, item](HTTP::Request& finished) {
        if (std::shared_ptr<Server> server = self.lock()) {
            server->RunRoutine(server->ProcessResponseRecieved(self, finished.shared_from_this(), item));
        }
    });
}

// Cache pass-throughs --------------------------------------------------------------------------------

void Server::ClearCache()
{
    // The cache is created by Initialise; until then this and the pass-throughs below do nothing.
    if (m_serverCache) {
        m_serverCache->Clear();
    }
}

void Server::NukeLocalCache()
{
    if (m_serverCache) {
        m_serverCache->NukeLocalCache();
    }
}

void Server::WriteOutCache(bool threaded)
{
    if (m_serverCache) {
        m_serverCache->WriteOutSerializeCache(threaded);
    }
}

void Server::SetCacheItemImportant(const std::string& key, bool isImportant)
{
    if (m_serverCache) {
        m_serverCache->SetCacheItemImportant(key, isImportant);
    }
}

int64_t Server::GetServerAdjustedEpochTimeMills() const
{
    // With a local time of 1000000 and an offset of -2000 the result is 998000, the same clock
    // QueueRequest uses for cache ages.
    return QVCore::Utils::TimeUtils::GetEpochTimeMills() + m_lastServerTimeOffset;
}

void Server::DoOnApplicationPause(bool pause)
{
    if (!pause) {
        return;
    }
    // Written with threading off, so the cache write is not left to a background thread while the
    // application pauses. Due requests are then sent without waiting for the next tick; resuming
    // does nothing here.
    WriteOutCache(false);
    CheckQueue();
}

}
