#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/SdkValue.h"

namespace Platform {

class Application;

// Stand-in of the app-analytics SDK's event log: events by name with optional parameters, kept in
// order (at most the newest MAX_RECORDED_ENTRIES) and recorded through `SdkRecorder`. It needs no
// start-up and refuses nothing. One per application (`Application::Service`); main thread only.
class AppAnalyticsSdk {
public:
    static constexpr const char* SDK_NAME = "AppAnalytics";

    struct LoggedEvent {
        std::string name;
        SdkParameters parameters;
    };

    explicit AppAnalyticsSdk(Application& app);

    void LogEvent(const std::string& name, SdkParameters parameters = {});

    const std::vector<LoggedEvent>& Events() const { return m_events; }
    std::int32_t CountOf(const std::string& name) const;

private:
    Application& m_app;
    std::vector<LoggedEvent> m_events;
};

}
