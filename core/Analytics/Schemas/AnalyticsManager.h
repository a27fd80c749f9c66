#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Access/AnalyticsAccess.h"
#include "core/Analytics/Schemas/BaseSchema.h"
#include "core/Analytics/Schemas/SchemaProviders.h"

namespace QVAnalytics::Analytics
{

// The schema-event manager: the game session id, the open events and the sinks. A closed event is
// logged to every sink at once; an open event is kept by its class, or under an int key, until it
// is closed, and at the latest until the next pause or quit. The session id and the join ids live
// in `SchemaSessionState` (per application). Main thread only.
class AnalyticsManager
{
public:
    // More than this long away (epoch milliseconds) and a resume starts a new game session.
    static constexpr std::int64_t SESSION_TIMEOUT_MS = 120000;

    explicit AnalyticsManager(SchemaStreamEnvironment environment = SchemaStreamEnvironment::Framework());

    // New session id; the stream and debug sinks when "firehoseSettings" is enabled now (read once
    // per process); the install event once per installation. The argument is not used.
    void Initialize(const std::optional<std::string>& userId = std::nullopt);
    void TryGenerateNewSessionID(bool fromPauseEvent);
    void RegisterProvider(std::shared_ptr<BaseProvider> provider);
    void TrySendPlayerInstallEvent();
    void HandleSessionIDEnd();
    static std::optional<std::string> GetGameSessionID();

    void LogEvent(BaseSchema& schema);
    void AddInstantEvent(const std::shared_ptr<ClosedSchema>& schema);
    // Opens the event under its class; a second of a class already open is not kept (its join id
    // still replaces the first's).
    void AddOpenEvent(const std::shared_ptr<OpenSchema>& openSchema);
    // Opens the event under the next free key and returns that key. Keys are never reused in a
    // process; a key that a join put in place first is skipped.
    std::int32_t AddOpenEventWithKey(const std::shared_ptr<OpenSchema>& schema);

    template<class T>
    std::shared_ptr<T> GetOpenEvent() const;
    template<class T>
    std::shared_ptr<T> GetOpenEventWithKey(std::int32_t key) const;
    template<class T>
    std::shared_ptr<T> GetOpenOrJoinEvent();
    // The event under the key when it is a T; else a new T under the key, and an event of another
    // class that held the key is logged first.
    template<class T>
    std::shared_ptr<T> GetOpenOrJoinEventWithKey(std::int32_t key);
    template<class T>
    void CloseOpenEvent();
    template<class T>
    void CloseOpenEventWithKey(std::int32_t key);

    void CloseAnyOpenEvents();
    void FlushSession();
    void DoOnApplicationQuit() { FlushSession(); }
    void AppSuspendHasBegun(bool suspend);
    void DoOnApplicationPause(bool paused);
    void SessionStartEvent();
    void SessionEndEvent();

    const std::vector<std::shared_ptr<BaseProvider>>& Providers() const { return m_providersList; }

private:
    SchemaStreamEnvironment m_environment;
    std::vector<std::shared_ptr<BaseProvider>> m_providersList;
    std::map<std::type_index, std::shared_ptr<OpenSchema>> m_openSchemas;
    std::map<std::int32_t, std::shared_ptr<OpenSchema>> m_openKeySchemas;
    std::int32_t m_openSchemaKeyIndex = 0;
};

template<class T>
std::shared_ptr<T> AnalyticsManager::GetOpenEvent() const
{
    const auto found = m_openSchemas.find(std::type_index(typeid(T)));
    return found != m_openSchemas.end() ? std::static_pointer_cast<T>(found->second) : nullptr;
}

template<class T>
std::shared_ptr<T> AnalyticsManager::GetOpenEventWithKey(std::int32_t key) const
{
    const auto found = m_openKeySchemas.find(key);
    return found != m_openKeySchemas.end() ? std::dynamic_pointer_cast<T>(found->second) : nullptr;
}

template<class T>
std::shared_ptr<T> AnalyticsManager::GetOpenOrJoinEvent()
{
    if (std::shared_ptr<T> open = GetOpenEvent<T>())
    {
        return open;
    }
    auto created = std::make_shared<T>();
    m_openSchemas[std::type_index(typeid(T))] = created;
    return created;
}

template<class T>
std::shared_ptr<T> AnalyticsManager::GetOpenOrJoinEventWithKey(std::int32_t key)
{
    const auto found = m_openKeySchemas.find(key);
    if (found != m_openKeySchemas.end())
    {
        if (std::shared_ptr<T> open = std::dynamic_pointer_cast<T>(found->second))
        {
            return open;
        }
        // The displaced event is logged, not lost.
        std::shared_ptr<OpenSchema> displaced = found->second;
        m_openKeySchemas.erase(found);
        LogEvent(*displaced);
    }
    auto created = std::make_shared<T>();
    m_openKeySchemas[key] = created;
    return created;
}

template<class T>
void AnalyticsManager::CloseOpenEvent()
{
    const auto found = m_openSchemas.find(std::type_index(typeid(T)));
    if (found == m_openSchemas.end())
    {
        return;
    }
    std::shared_ptr<OpenSchema> open = found->second;
    m_openSchemas.erase(found);
    LogEvent(*open);
}

template<class T>
void AnalyticsManager::CloseOpenEventWithKey(std::int32_t key)
{
    const auto found = m_openKeySchemas.find(key);
    if (found == m_openKeySchemas.end() || std::dynamic_pointer_cast<T>(found->second) == nullptr)
    {
        return;
    }
    std::shared_ptr<OpenSchema> open = found->second;
    m_openKeySchemas.erase(found);
    LogEvent(*open);
}

}

namespace QVCore
{

// The hub's template operations on open events; they need the manager's definition, so they live
// here beside it.
template<class T>
std::shared_ptr<T> AnalyticsAccess::GetOrJoinEvent()
{
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> manager = m_analyticsManager.lock();
    return manager ? manager->GetOpenOrJoinEvent<T>() : nullptr;
}

template<class T>
std::shared_ptr<T> AnalyticsAccess::GetOrJoinEventWithKey(std::int32_t key)
{
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> manager = m_analyticsManager.lock();
    return manager ? manager->GetOpenOrJoinEventWithKey<T>(key) : nullptr;
}

template<class T>
void AnalyticsAccess::CloseEvent()
{
    if (std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> manager = m_analyticsManager.lock())
    {
        manager->CloseOpenEvent<T>();
    }
}

template<class T>
void AnalyticsAccess::CloseEventWithKey(std::int32_t key)
{
    if (std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> manager = m_analyticsManager.lock())
    {
        manager->CloseOpenEventWithKey<T>(key);
    }
}

}
