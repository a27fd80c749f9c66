/*
 * Builds the default sender as a lambda that captures nothing, so its copies share no state and
 * can be kept for any length of time.
 */
#include "core/Analytics/AnalyticsBatch.h"

#include "records/Analytics/ServerAnalytics.h"

namespace QVAnalytics::Analytics
{

AnalyticsBatchSender DefaultAnalyticsBatchSender()
{
    return [](const Dynamic::List& events) {
        using QVServer::Requests::ServerAnalytics;
        ServerAnalytics::Send(ServerAnalytics::AnalyticsOptions(events, false), {}, {});
    };
}

}
