#include "core/Access/AnalyticsAccess.h"

#include "core/Access/AccessFields.h"

namespace QVCore
{

// Both analytics layers come with their own parts of the framework; until then every operation
// answers as for an absent manager.

AnalyticsAccess::AnalyticsAccess(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler,
                                 std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> analyticsManager)
{
    detail::StoreIfEmpty(m_analyticsHandler, analyticsHandler);
    detail::StoreIfEmpty(m_analyticsManager, analyticsManager);
}

void AnalyticsAccess::SendEvent(const std::string& eventName)
{
}

void AnalyticsAccess::SendEvent(const std::string& eventName, const std::string& paramName, const Dynamic& paramVal)
{
}

void AnalyticsAccess::SendEvent(const std::string& eventName,
                                const std::vector<QVAnalytics::Analytics::Param>& parameters)
{
}

void AnalyticsAccess::SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber,
                                           QVAnalytics::Analytics::ProgressPhase progressPhase,
                                           QVAnalytics::Analytics::ProgressState progressState, std::int32_t score)
{
}

void AnalyticsAccess::SetPlayerID(const std::string& playerID)
{
}

void AnalyticsAccess::AddEvent(std::shared_ptr<QVAnalytics::Analytics::ClosedSchema> schema)
{
}

void AnalyticsAccess::AddEvent(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema)
{
}

std::int32_t AnalyticsAccess::AddEventWithKey(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema)
{
    return -1;
}

}
