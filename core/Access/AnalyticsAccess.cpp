/*
 * Routes analytics calls to one of two receivers: named events, progression and the player ID go
 * to the handler, schema events to the manager. Each call locks the weak pointer it needs, and the
 * resulting `shared_ptr` keeps the receiver alive until the call is over. The two are checked
 * separately, so losing one leaves the other's calls working. Nothing is queued here for a
 * receiver that has gone.
 */
#include "core/Access/AnalyticsAccess.h"

#include "core/Access/AccessFields.h"
#include "core/Analytics/AnalyticsHandler.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"

namespace QVCore
{

AnalyticsAccess::AnalyticsAccess(std::shared_ptr<QVAnalytics::Analytics::AnalyticsHandler> analyticsHandler,
                                 std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> analyticsManager)
{
    // Only weak references remain once the constructor's arguments are released, so both objects
    // need an owner elsewhere or these fields expire.
    detail::StoreIfEmpty(m_analyticsHandler, analyticsHandler);
    detail::StoreIfEmpty(m_analyticsManager, analyticsManager);
}

void AnalyticsAccess::SendEvent(const std::string& eventName)
{
    if (const auto handler = m_analyticsHandler.lock())
    {
        handler->SendEvent(eventName);
    }
}

void AnalyticsAccess::SendEvent(const std::string& eventName, const std::string& paramName, const Dynamic& paramVal)
{
    if (const auto handler = m_analyticsHandler.lock())
    {
        handler->SendEvent(eventName, paramName, paramVal);
    }
}

void AnalyticsAccess::SendEvent(const std::string& eventName,
                                const std::vector<QVAnalytics::Analytics::Param>& parameters)
{
    if (const auto handler = m_analyticsHandler.lock())
    {
        handler->SendEvent(eventName, parameters);
    }
}

void AnalyticsAccess::SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber,
                                           QVAnalytics::Analytics::ProgressPhase progressPhase,
                                           QVAnalytics::Analytics::ProgressState progressState, std::int32_t score)
{
    if (const auto handler = m_analyticsHandler.lock())
    {
        handler->SendProgressionEvent(levelNumber, stageNumber, progressPhase, progressState, score);
    }
}

// The ID is not remembered here, so one set while no handler is alive is dropped rather than
// applied later.
void AnalyticsAccess::SetPlayerID(const std::string& playerID)
{
    if (const auto handler = m_analyticsHandler.lock())
    {
        handler->SetUserId(playerID);
    }
}

// The schema pointer's static type picks the overload: closed schemas go in as instant events,
// open ones through `AddOpenEvent`.
void AnalyticsAccess::AddEvent(std::shared_ptr<QVAnalytics::Analytics::ClosedSchema> schema)
{
    if (const auto manager = m_analyticsManager.lock())
    {
        manager->AddInstantEvent(schema);
    }
}

void AnalyticsAccess::AddEvent(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema)
{
    if (const auto manager = m_analyticsManager.lock())
    {
        manager->AddOpenEvent(schema);
    }
}

std::int32_t AnalyticsAccess::AddEventWithKey(std::shared_ptr<QVAnalytics::Analytics::OpenSchema> schema)
{
    const auto manager = m_analyticsManager.lock();
    // Test the result for -1 before using it as a key.
    return manager ? manager->AddOpenEventWithKey(schema) : -1;
}

}
