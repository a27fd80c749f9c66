#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Access/AnalyticsAccess.h"

namespace QVAnalytics::Analytics
{

// Base of the named-event sinks. `m_providerName` is what the remote sampling lists match. A
// white list, when present, lets only its names through; a black list, when present, holds its
// names back; comparisons are exact. `parameters` is null for an event without a table. Main
// thread only.
class Provider
{
public:
    explicit Provider(std::string providerName) : m_providerName(std::move(providerName)) {}
    virtual ~Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    virtual void StartSession() = 0;
    virtual void FlushSession() = 0;
    virtual void SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber, ProgressPhase progressPhase,
                                      ProgressState progressState, std::int32_t score);
    virtual void LogAdEventInternal(const std::string& eventName) = 0;
    virtual void LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters) = 0;
    virtual void LogErrorEventInternal(const std::string& eventName, const std::string& description) = 0;
    virtual void StartTimedEventInternal(const std::string& eventName, const Dynamic::Table* parameters) = 0;
    virtual void StopTimedEventInternal(const std::string& eventName) = 0;
    virtual void SetUserId(const std::optional<std::string>& userId) { m_userId = userId; }

    const std::string& GetName() const { return m_providerName; }
    bool CanSendEvent(const std::string& eventName) const;
    bool IsEventOnWhiteList(const std::string& eventName) const;
    bool IsEventOnBlackList(const std::string& eventName) const;
    void SetWhiteList(std::vector<std::string> whiteList) { m_whiteList = std::move(whiteList); }
    void SetBlackList(std::vector<std::string> blackList) { m_blackList = std::move(blackList); }
    void ClearLists();

    // The same operations behind `CanSendEvent`.
    void LogEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void LogAdEvent(const std::string& eventName);
    void LogErrorEvent(const std::string& eventName, const std::string& description);
    void StartTimedEvent(const std::string& eventName, const Dynamic::Table* parameters);
    void StopTimedEvent(const std::string& eventName);

protected:
    std::string m_providerName;
    std::optional<std::string> m_userId;
    std::optional<std::vector<std::string>> m_whiteList;
    std::optional<std::vector<std::string>> m_blackList;
};

// Exact, case-sensitive membership of a name in a list.
bool ListContains(const std::vector<std::string>& names, const std::string& name);

}
