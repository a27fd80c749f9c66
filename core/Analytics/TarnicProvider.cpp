/*
 * Filters events, turns the accepted ones into numbered records and moves them on in batches. An
 * event passes the recording filter in LogEventInternal, becomes a table in CreateEvent and waits
 * in m_eventCache until FlushCache hands the whole list to the sender or, with no player id, to
 * local storage.
 */
#include "core/Analytics/TarnicProvider.h"

#include "core/Stats/UseStatsManager.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"

namespace QVAnalytics::Analytics
{

namespace
{

std::int64_t CumulativeSessionSeconds()
{
    const QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const auto stats = core != nullptr ? core->GetUseStats() : nullptr;
    return stats != nullptr ? stats->GetAccumulativeSessionTimeSeconds() : 0;
}

}

// m_sender is declared before m_localStorage, so it already holds the callback when the storage
// receives it; the sender parameter has been moved from by then. The id is read through a lambda
// because it can become known later.
TarnicProvider::TarnicProvider(AnalyticsBatchSender sender)
    : Provider(PROVIDER_NAME), m_sender(std::move(sender)),
      m_localStorage([this] { return m_userId.value_or(std::string()); }, m_sender)
{
    m_localStorage.Init();
}

void TarnicProvider::LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters)
{
    if (!m_logEvents && !(m_tarnicList && ListContains(*m_tarnicList, eventName)))
    {
        return;
    }
    CacheEvent(eventName, parameters);
}

void TarnicProvider::CacheEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    m_eventCache.push_back(CreateEvent(eventName, parameters));
    if (m_eventCache.size() >= static_cast<std::size_t>(MAX_CACHE_ENTRY_COUNT))
    {
        FlushCache();
    }
}

// Runs only for accepted events, so a filtered one uses up no order number.
Dynamic TarnicProvider::CreateEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    Dynamic::Table record;
    record.Reserve(5);
    record.Set("order", Dynamic(m_order++));
    record.Set("device_time_ms", Dynamic(QVCore::Utils::TimeUtils::GetEpochTimeMills()));
    record.Set("event_type", Dynamic(eventName));
    record.Set("parameters", parameters != nullptr ? Dynamic(*parameters) : Dynamic());
    record.Set("cumulative_session_time", Dynamic(CumulativeSessionSeconds()));
    return Dynamic(std::move(record));
}

void TarnicProvider::FlushCache()
{
    const bool hasPlayer = m_userId && !m_userId->empty();
    if (hasPlayer)
    {
        // Pages written before the id was known go first, so the back end sees records in order.
        m_localStorage.GotUserID();
    }
    // Tested after the stored pages are handled, so those go out even when nothing new is cached.
    if (m_eventCache.empty())
    {
        return;
    }
    if (hasPlayer)
    {
        if (m_sender)
        {
            m_sender(m_eventCache);
        }
    }
    else
    {
        m_localStorage.SaveEvents(m_eventCache);
    }
    m_eventCache = Dynamic::List();
}

}
