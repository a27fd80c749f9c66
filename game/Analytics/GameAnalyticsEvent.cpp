/*
 * Wraps the analytics manager's keyed events: a caller opens one, fetches it by key to fill its
 * slots, then closes it. The manager is looked up afresh in each call and no state is held here,
 * so the key is the caller's only handle on its event.
 */
#include "game/Analytics/GameAnalyticsEvent.h"

#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/BaseSchema.h"
#include "core/Zazoruze.h"
#include "gameplay/Progress/GameProgressManager.h"

namespace GameAnalyticsEvent
{

using QVAnalytics::Analytics::GenericEvent;

std::int32_t Open(const std::string& eventName)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return NO_KEY;
    }
    return analytics->AddEventWithKey(std::make_shared<GenericEvent>(eventName));
}

std::int32_t OpenWithLevelAndStage(const std::string& eventName)
{
    // When `Open` gives `NO_KEY`, `Get` returns null, the slots are skipped and `NO_KEY` is passed
    // on.
    const std::int32_t key = Open(eventName);
    if (const std::shared_ptr<GenericEvent> event = Get(key, eventName))
    {
        event->SetIntParam(0, QVGameplay::GameProgressManager::CurrentLevel());
        event->SetIntParam(1, QVGameplay::GameProgressManager::CurrentStage());
    }
    return key;
}

std::shared_ptr<GenericEvent> Get(std::int32_t key, const std::string& eventName)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr || key == NO_KEY)
    {
        return nullptr;
    }
    std::shared_ptr<GenericEvent> event = analytics->GetOrJoinEventWithKey<GenericEvent>(key);
    if (event)
    {
        event->SetEventName(eventName);
    }
    return event;
}

// The key comes by value, so a caller that keeps it must reset its own copy.
void Close(std::int32_t key)
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics != nullptr && key != NO_KEY)
    {
        analytics->CloseEventWithKey<GenericEvent>(key);
    }
}

}
