#pragma once

#include <functional>

#include "backend/Dynamic.h"

namespace QVAnalytics::Analytics
{

// Hands one batch of event records to the back end (POST "analytics_events" with the records as
// its "events" argument, no record forced, no callbacks). Fire-and-forget: a batch whose request
// fails is lost. Main thread only.
using AnalyticsBatchSender = std::function<void(const Dynamic::List& events)>;

// The sender that the handler uses unless it is given another: the back-end analytics request
// queued through the hub (nothing is sent while the hub holds no back-end client).
AnalyticsBatchSender DefaultAnalyticsBatchSender();

}
