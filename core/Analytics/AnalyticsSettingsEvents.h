#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace QVAnalytics::Analytics
{

// Subscribes a handler to the remote settings' `GameSettingsUpdated` for as long as the returned
// connection lives. Main thread only.
Platform::EventConnection ConnectGameSettingsUpdated(std::function<void()> handler);

}
