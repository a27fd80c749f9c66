/*
 * Keeps each logged event twice: as a structured entry that can be counted by name, and as flat
 * text handed to the shared recorder.
 */
#include "platform/sdk/AppAnalyticsSdk.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkRecorder.h"

namespace Platform {

AppAnalyticsSdk::AppAnalyticsSdk(Application& app) : m_app(app) {}

void AppAnalyticsSdk::LogEvent(const std::string& name, SdkParameters parameters)
{
    // Built before `parameters` is moved away below; a key "level" whose value text is "3" becomes
    // "level=3".
    std::vector<std::string> arguments{name};
    for (const auto& [key, value] : parameters) {
        arguments.push_back(key + "=" + SdkValueText(value));
    }
    m_events.push_back(LoggedEvent{name, std::move(parameters)});
    KeepBounded(m_events);
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "LogEvent", std::move(arguments));
}

// Counts over the kept entries, so an event trimmed by `KeepBounded` no longer counts.
std::int32_t AppAnalyticsSdk::CountOf(const std::string& name) const
{
    return static_cast<std::int32_t>(
        std::count_if(m_events.begin(), m_events.end(), [&](const LoggedEvent& event) { return event.name == name; }));
}

}
