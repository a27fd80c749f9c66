/*
 * Carries logged schema events to their destination: a stream over HTTP, or listeners for
 * debugging. FirehoseProvider copies each event into a memory cache, flushes the cache when enough
 * have gathered, adds the events kept in local storage and posts them all as one text. Settings,
 * player id and the posting itself come in through SchemaStreamEnvironment, whose functions may be
 * empty and are tested before use. Local storage numbers its entries by a running count, so
 * Initialise has to load that count before anything is read or saved.
 */
#include "core/Analytics/Schemas/SchemaProviders.h"

#include "backend/JSON.h"
#include "backend/Queue/Request.h"
#include "core/Analytics/Schemas/BaseSchema.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/JsonSerializer.h"
#include "core/Utils/VendorID.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/sdk/CrashReporter.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"

namespace QVAnalytics::Analytics
{

namespace
{

using LocalStorageBucket = QVCore::SaveData::BucketAnalyticsProviderLocalStorage;

}

// The functions capture nothing and look up the server and the settings at each call, so the
// environment can be built before either exists.
SchemaStreamEnvironment SchemaStreamEnvironment::Framework()
{
    SchemaStreamEnvironment environment;
    environment.firehoseSettings = []() -> std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings> {
        std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
        return settings ? settings->firehoseSettings : nullptr;
    };
    environment.isLiveEnvironment = [] {
        QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
        // No server counts as not live, and FlushCache then sends nothing.
        return server != nullptr && server->GetIsLiveEnvironment();
    };
    environment.playerId = [] {
        QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
        return server != nullptr ? server->GetPlayerID() : std::string();
    };
    environment.post = [](std::shared_ptr<QVServer::Server::Request> request,
                          std::function<void(const Dynamic::Table&)> errorCallback) {
        if (QVCore::ServerAccess* server = QVCore::Zazoruze::Server())
        {
            // The reply itself is not used, hence the empty response handler; only errors are
            // passed on.
            server->AddRequest(
                std::move(request), std::string(), std::move(errorCallback),
                [](std::shared_ptr<QVServer::Server::ResponseObjectHandler>) {}, {}, 0, -1.0f);
        }
    };
    return environment;
}

bool IsStreamAddress(const std::string& url)
{
    static constexpr std::string_view SCHEME = "https://";
    return url.size() > SCHEME.size() && url.compare(0, SCHEME.size(), SCHEME) == 0;
}

void AnalyticProviderLocalStorage::Initialise()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    // SaveEvents goes on numbering from this count, so a wrong start at 0 would write over earlier
    // entries.
    m_numPages = core != nullptr ? core->GetInt(LocalStorageBucket::ITEM_COUNT, 0) : 0;
}

std::vector<Dynamic::Table> AnalyticProviderLocalStorage::GetAllEvents(bool clear)
{
    std::vector<Dynamic::Table> events;
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr)
    {
        return events;
    }
    // Entries are named by their number: a count of 2 reads "0" and "1".
    for (std::int32_t i = 0; i < m_numPages; ++i)
    {
        const std::string text =
            core->GetString(LocalStorageBucket::ITEM_JSON, std::string(), std::to_string(i)).value_or(std::string());
        Dynamic decoded = QVCore::Utils::JsonSerializer::JsonDecode(text);
        // Skips a text that does not decode to a non-empty table. The table can be moved out
        // because decoded ends with this pass.
        if (Dynamic::Table* table = decoded.AsTable(); table != nullptr && !table->Empty())
        {
            events.push_back(std::move(*table));
        }
    }
    if (clear)
    {
        // Only the count is reset. The old texts stay until later saves write over them, and the
        // loop above does not read past the count.
        m_numPages = 0;
        core->SetInt(LocalStorageBucket::ITEM_COUNT, 0);
    }
    return events;
}

void AnalyticProviderLocalStorage::SaveEvents(const std::vector<Dynamic::Table>& eventQueue)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    if (core == nullptr)
    {
        return;
    }
    for (const Dynamic::Table& event : eventQueue)
    {
        std::optional<std::string> text = QVCore::Utils::JsonSerializer::JsonEncode(Dynamic(event), false);
        // Continues after the existing entries: with a count of 2, three events go to "2", "3" and
        // "4" and the count ends at 5. An event that cannot be encoded still takes a number, with
        // an empty text.
        core->SetString(LocalStorageBucket::ITEM_JSON, text.value_or(std::string()), std::to_string(m_numPages));
        ++m_numPages;
    }
    // Written once and after the texts, so the stored count does not cover an entry before it has
    // been set.
    core->SetInt(LocalStorageBucket::ITEM_COUNT, m_numPages);
}

FirehoseProvider::FirehoseProvider(SchemaStreamEnvironment environment) : m_environment(std::move(environment))
{
    m_localStorage.Initialise();
}

void FirehoseProvider::LogEventInternal(BaseSchema& baseSchema)
{
    // The cache gets a copy, so later changes to the schema do not alter the cached event.
    m_eventCache.push_back(baseSchema.GetDataHastable());
    TryFlushCacheOnNewEvents();
}

void FirehoseProvider::TryFlushCacheOnNewEvents()
{
    // Once suspending has begun, new events only gather in the cache.
    if (m_suspendHasBegun)
    {
        return;
    }
    std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings> settings =
        m_environment.firehoseSettings ? m_environment.firehoseSettings() : nullptr;
    // With a countToSend of 5 the fifth event triggers the flush; a count of 0 or less, or missing
    // settings, flushes at every event. The clamp to 0 is needed because a negative count cast to
    // size_t would become huge and hold the events back.
    if (!settings || m_eventCache.size() >= static_cast<std::size_t>(std::max(settings->countToSend, 0)))
    {
        FlushCache();
    }
}

void FirehoseProvider::FlushCache()
{
    if (m_eventCache.empty())
    {
        return;
    }
    // The cache is emptied before the send, so an event logged meanwhile starts a new batch.
    // Outside the live environment the batch is dropped.
    std::vector<Dynamic::Table> batch = std::move(m_eventCache);
    m_eventCache.clear();
    if (m_environment.isLiveEnvironment && m_environment.isLiveEnvironment())
    {
        SendEventsToHTTP(std::move(batch));
    }
}

std::string FirehoseProvider::BuildPostData(std::vector<Dynamic::Table> batch)
{
    // The stored-data writer's compact form, appended in place rather than one text per event.
    std::string postData;
    // About the size of one event with its common keys, so that a batch grows its text rarely.
    static constexpr std::size_t TYPICAL_EVENT_BYTES = 640;
    // Ten events, for example, reserve 6400 bytes.
    postData.reserve(batch.size() * TYPICAL_EVENT_BYTES);
    for (Dynamic::Table& event : batch)
    {
        const std::size_t before = postData.size();
        if (!QVServer::JSON::JsonEncodeTo(Dynamic(std::move(event)), postData, QVServer::JSON::Layout::Compact))
        {
            // A failed encoding may leave part of an event behind; cutting back to the former
            // length drops it and keeps the others. Nothing is put between one event and the next.
            postData.resize(before);
        }
    }
    return postData;
}

void FirehoseProvider::SendEventsToHTTP(std::vector<Dynamic::Table> batch)
{
    // Passing true resets the storage, so the next batch does not pick up the same events again.
    // Stored events end up behind the new ones.
    for (Dynamic::Table& stored : m_localStorage.GetAllEvents(true))
    {
        batch.push_back(std::move(stored));
    }
    const std::string playerId = m_environment.playerId ? m_environment.playerId() : std::string();
    // Runs after the merge so that stored events are covered too. An event without a usable player
    // id gets the current one; a non-empty id already present is kept.
    for (Dynamic::Table& event : batch)
    {
        const Dynamic* player = event.Find(AnalyticParameterTypes::GamePlayerId::NAME);
        if (player == nullptr || !player->IsString() || player->AsString().empty())
        {
            event.Set(AnalyticParameterTypes::GamePlayerId::NAME, Dynamic(playerId));
        }
    }
    std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings> settings =
        m_environment.firehoseSettings ? m_environment.firehoseSettings() : nullptr;
    // A missing or empty setting leaves the built-in address in place; the test below applies to
    // whichever was chosen.
    std::string url = FALLBACK_API_END_POINT;
    if (settings && settings->apiEndPoint && !settings->apiEndPoint->empty())
    {
        url = *settings->apiEndPoint;
    }
    // The stream carries player data: it goes out over TLS or not at all.
    if (!IsStreamAddress(url))
    {
        return;
    }
    AddEventToServer(url, BuildPostData(std::move(batch)));
}

void FirehoseProvider::AddEventToServer(const std::string& url, std::string postData)
{
    if (!m_environment.post)
    {
        return;
    }
    // The request is filled in completely before the post, as this function gives up its pointer
    // there.
    auto request = std::make_shared<QVServer::Server::Request>();
    request->method = "POST";
    request->urlOverride = url;
    request->saveRequestOnExit = true;
    request->forceDoRequest = true;
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    request->requestData.argsString = std::move(postData);
    // The callback is a static member, so an error that arrives late does not depend on this
    // provider still existing.
    m_environment.post(std::move(request), &FirehoseProvider::EventErrorCallback);
}

void FirehoseProvider::EventErrorCallback(const Dynamic::Table& errorTable)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    app->ReportError("EventErrorCallback");
    const Dynamic* code = errorTable.Find("code");
    // The -2 marks an error table without a usable integer code.
    const std::int32_t statusCode = code != nullptr && code->IsInteger() ? code->AsInt32(-2) : -2;
    Platform::CrashReporter& crashReporter = app->Service<Platform::CrashReporter>();
    // The reported error has a fixed text, so the status code and the vendor id appear only in
    // this log line.
    crashReporter.Log("EventErrorCallback statusCode: " + std::to_string(statusCode) +
                      ", vendorID: " + QVCore::Utils::VendorID::get());
    crashReporter.ReportError("EventErrorCallback");
}

void DebugProvider::LogEventInternal(BaseSchema& baseSchema)
{
    m_eventList.push_back(baseSchema.GetDataHastable());
    // Goes through a copy, because a listener may add or remove listeners while it is called,
    // which could invalidate the iterators of the shared list.
    const std::vector<Listener> listeners = DebugAnalyticSent();
    for (const Listener& listener : listeners)
    {
        listener(m_eventList.back());
    }
}

// Hands out the list itself, so callers subscribe by changing it. It is created on first use,
// shared by all debug providers and kept for the life of the process, not of one application.
std::vector<DebugProvider::Listener>& DebugProvider::DebugAnalyticSent()
{
    static std::vector<Listener> s_listeners;
    return s_listeners;
}

}
