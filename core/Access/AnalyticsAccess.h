#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Dynamic;

namespace QVAnalytics::Analytics
{
class AnalyticsHandler;
class AnalyticsManager;
class ClosedSchema;
class OpenSchema;
struct Param;

// The phase and state of a progression event; the named-event handler knows them as
// `AnalyticsHandler::ProgressPhase` and `AnalyticsHandler::ProgressState`.
enum class ProgressPhase : std::int32_t
{
    LEVEL_PROGRESS = 0,
    FIGHT_WITH_BOSS = 1,
};

enum class ProgressState : std::int32_t
{
    START = 0,
    COMPLETE = 1,
    FAIL = 2,
};
}

namespace QVCore
{

// The hub's door to analytics: the named-event handler and the schema-event manager, both held
// weakly. Analytics is fire-and-forget: without a manager a call does nothing. Main thread only.
class AnalyticsAccess
{
public:
    AnalyticsAccess(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler,
                    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> analyticsManager);

    void SendEvent(const std::string& eventName);
    void SendEvent(const std::string& eventName, const std::string& paramName, const Dynamic& paramVal);
    void SendEvent(const std::string& eventName, const std::vector<QVAnalytics::Analytics::Param>& parameters);
    void SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber,
                              QVAnalytics::Analytics::ProgressPhase progressPhase,
                              QVAnalytics::Analytics::ProgressState progressState, std::int32_t score = -1);
    void SetPlayerID(const std::string& playerID);

    // Logs a closed schema event at once / keeps an open one until it is closed.
    void AddEvent(std::shared_ptr<QVAnalytics::Analytics::ClosedSchema> schema);
    void AddEvent(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema);
    // Keeps an open event under a new key and returns it; -1 when nothing was kept.
    std::int32_t AddEventWithKey(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema);
    // The open event of class T (under the key), made when there is none; null without a manager.
    // Defined in core/Analytics/Schemas/AnalyticsManager.h: include it to call these.
    template<class T>
    std::shared_ptr<T> GetOrJoinEvent();
    template<class T>
    std::shared_ptr<T> GetOrJoinEventWithKey(std::int32_t key);
    // Logs and lets go the open event of class T (under the key, when it is a T).
    template<class T>
    void CloseEvent();
    template<class T>
    void CloseEventWithKey(std::int32_t key);

private:
    std::weak_ptr<QVAnalytics::Analytics::AnalyticsHandler> m_analyticsHandler;
    std::weak_ptr<QVAnalytics::Analytics::AnalyticsManager> m_analyticsManager;
};

}
