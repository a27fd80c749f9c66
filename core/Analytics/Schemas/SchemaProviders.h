#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"

namespace QVServer::Server
{
class Request;
}

namespace QVGameSettings::GameSettings
{
class FirehoseSettings;
}

namespace QVAnalytics::Analytics
{

class BaseSchema;

// What the stream needs of the framework around it: the remote "firehoseSettings" block (null
// when absent), whether the back-end client is in the live environment, the current player id and
// the back-end queue to post through. `Framework()` reads them through the hub and the facade,
// null-safe; tests hand in their own.
struct SchemaStreamEnvironment
{
    std::function<std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings>()> firehoseSettings;
    std::function<bool()> isLiveEnvironment;
    std::function<std::string()> playerId;
    // Queues the request with the error callback; no answer is waited for.
    std::function<void(std::shared_ptr<QVServer::Server::Request>, std::function<void(const Dynamic::Table&)>)> post;

    static SchemaStreamEnvironment Framework();
};

// Base of the schema sinks; the base operations do nothing. Main thread only.
class BaseProvider
{
public:
    virtual ~BaseProvider() = default;
    virtual void StartSession() {}
    virtual void FlushSession() {}
    virtual void LogEventInternal(BaseSchema& baseSchema) {}
    virtual void AppSuspendHasBegun(bool suspend) {}
    void LogEvent(BaseSchema& baseSchema) { LogEventInternal(baseSchema); }
};

// Events of an earlier installation kept in the save bucket "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE":
// "item_count" and one "item_json" text per event under its decimal index.
class AnalyticProviderLocalStorage
{
public:
    void Initialise();
    // The stored tables with at least one key; with clear, the count drops to 0 (the texts stay and
    // are overwritten later).
    std::vector<Dynamic::Table> GetAllEvents(bool clear);
    std::vector<Dynamic::Table> GetAllEventsFromStorage(bool clear) { return GetAllEvents(clear); }
    void SaveEvents(const std::vector<Dynamic::Table>& eventQueue);
    std::int32_t NumPages() const { return m_numPages; }

private:
    std::int32_t m_numPages = 0;
};

// The stream sink: holds events in memory and posts them in batches of "countToSend" through the
// back-end queue, in the live environment only, to an https "apiEndPoint"; every batch outside the
// live environment, or without such an address, is discarded. While a pause or quit is under way
// new events only wait for that pause's flush.
class FirehoseProvider : public BaseProvider
{
public:
    // The fallback when the settings give no address. Left empty on purpose: without an address of
    // its own the stream posts nowhere rather than to a guessed one.
    static constexpr const char* FALLBACK_API_END_POINT = "";

    explicit FirehoseProvider(SchemaStreamEnvironment environment);

    void FlushSession() override { FlushCache(); }
    void LogEventInternal(BaseSchema& baseSchema) override;
    void AppSuspendHasBegun(bool suspend) override { m_suspendHasBegun = suspend; }

    std::size_t CachedEventCount() const { return m_eventCache.size(); }
    // The body of one post: the events' JSON texts concatenated with nothing between them.
    static std::string BuildPostData(std::vector<Dynamic::Table> batch);

private:
    void TryFlushCacheOnNewEvents();
    void FlushCache();
    // The batch is the cache taken at the flush, followed by the stored events.
    void SendEventsToHTTP(std::vector<Dynamic::Table> batch);
    void AddEventToServer(const std::string& url, std::string postData);
    static void EventErrorCallback(const Dynamic::Table& errorTable);

    SchemaStreamEnvironment m_environment;
    AnalyticProviderLocalStorage m_localStorage;
    std::vector<Dynamic::Table> m_eventCache;
    bool m_suspendHasBegun = false;
};

// Keeps every event it receives, for the debug tools; its list is never emptied.
class DebugProvider : public BaseProvider
{
public:
    using Listener = std::function<void(const Dynamic::Table&)>;

    void LogEventInternal(BaseSchema& baseSchema) override;
    const std::vector<Dynamic::Table>& EventList() const { return m_eventList; }

    // Receives each event of every debug sink; none in this system.
    static std::vector<Listener>& DebugAnalyticSent();

private:
    std::vector<Dynamic::Table> m_eventList;
};

// True for an address the stream may post to: https only.
bool IsStreamAddress(const std::string& url);

}
