/*
 * Forwards settings updates to a plain callback, which the connected lambda owns, so the caller
 * need not keep its own copy.
 */
#include "core/Analytics/AnalyticsSettingsEvents.h"

#include "records/GameSettings/GameSettingsEvents.h"

namespace QVAnalytics::Analytics
{

Platform::EventConnection ConnectGameSettingsUpdated(std::function<void()> handler)
{
    return QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect(
        [handler = std::move(handler)] { handler(); });
}

}
