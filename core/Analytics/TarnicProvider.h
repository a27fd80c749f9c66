#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Analytics/AnalyticLocalStorage.h"
#include "core/Analytics/Provider.h"

namespace QVAnalytics::Analytics
{

// The back-end sink: numbers every event, caches its record and uploads the cache as one batch at
// 30 records, on a flush and at the start of a session; while no player id is known a batch is
// written as a page file instead, and the pages go out once an id is known. With full recording
// switched off only the always-send list reaches the cache. Main thread only.
class TarnicProvider : public Provider
{
public:
    static constexpr std::int32_t MAX_CACHE_ENTRY_COUNT = 30;
    static constexpr const char* PROVIDER_NAME = "Tarnic";

    explicit TarnicProvider(AnalyticsBatchSender sender);

    void StartSession() override { FlushCache(); }
    void FlushSession() override { FlushCache(); }
    void LogAdEventInternal(const std::string&) override {}
    void LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters) override;
    void LogErrorEventInternal(const std::string&, const std::string&) override {}
    void StartTimedEventInternal(const std::string&, const Dynamic::Table*) override {}
    void StopTimedEventInternal(const std::string&) override {}
    virtual void SetMandatoryList(std::vector<std::string> mandatoryList) { m_tarnicList = std::move(mandatoryList); }

    void SetRecordAnalytics(bool log) { m_logEvents = log; }
    bool IsRecordingAll() const { return m_logEvents; }
    const std::optional<std::vector<std::string>>& MandatoryList() const { return m_tarnicList; }
    std::size_t CachedCount() const { return m_eventCache.size(); }
    AnalyticLocalStorage& LocalStorage() { return m_localStorage; }

private:
    void CacheEvent(const std::string& eventName, const Dynamic::Table* parameters);
    Dynamic CreateEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void FlushCache();

    AnalyticsBatchSender m_sender;
    AnalyticLocalStorage m_localStorage;
    Dynamic::List m_eventCache;
    std::int32_t m_order = 0;
    bool m_logEvents = true;
    std::optional<std::vector<std::string>> m_tarnicList;
};

}
