/*
 * Turns the calls of a pop-up into changes of its open event in the schema manager, with an
 * integer key as the only link between the two. OpenEvent hands out the key, the setters find the
 * event by it and CloseEvent ends it. Every call locks the weak manager pointer afresh, which
 * keeps the manager alive during the lookup.
 */
#include "core/Analytics/Schemas/SchemaPopUpReporter.h"

#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/OpenSchemas.h"

namespace QVAnalytics::Analytics
{

std::int32_t SchemaPopUpReporter::OpenEvent(const std::string& popupType)
{
    std::shared_ptr<AnalyticsManager> manager = m_manager.lock();
    // The -1 stands for no event. A manager that is gone cannot come back through the weak
    // pointer, so later calls with this key do nothing either.
    return manager ? manager->AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>(popupType)) : -1;
}

void SchemaPopUpReporter::JoinEvent(std::int32_t key, const std::string& popupType)
{
    if (std::shared_ptr<AnalyticsManager> manager = m_manager.lock())
    {
        // A pause in between has logged the first event; the pop-up carries on with a new one.
        manager->GetOpenOrJoinEventWithKey<PlayerPopupSchema>(key)->SetPopupType(popupType);
    }
}

// Looks up without opening: once the event has been logged, the setters have no effect until
// JoinEvent supplies a new one.
std::shared_ptr<PlayerPopupSchema> SchemaPopUpReporter::OpenPopupEvent(std::int32_t key) const
{
    std::shared_ptr<AnalyticsManager> manager = m_manager.lock();
    return manager ? manager->GetOpenEventWithKey<PlayerPopupSchema>(key) : nullptr;
}

void SchemaPopUpReporter::SetCloseType(std::int32_t key, const std::string& closeType)
{
    if (std::shared_ptr<PlayerPopupSchema> schema = OpenPopupEvent(key))
    {
        schema->SetCloseType(closeType);
    }
}

bool SchemaPopUpReporter::HasSetCloseType(std::int32_t key) const
{
    std::shared_ptr<PlayerPopupSchema> schema = OpenPopupEvent(key);
    // Also false when no event is open under the key.
    return schema && schema->HasSetCloseType();
}

void SchemaPopUpReporter::SetValue(std::int32_t key, std::int32_t value)
{
    if (std::shared_ptr<PlayerPopupSchema> schema = OpenPopupEvent(key))
    {
        schema->SetValue(value);
    }
}

void SchemaPopUpReporter::CloseEvent(std::int32_t key)
{
    if (std::shared_ptr<AnalyticsManager> manager = m_manager.lock())
    {
        manager->CloseOpenEventWithKey<PlayerPopupSchema>(key);
    }
}

}
