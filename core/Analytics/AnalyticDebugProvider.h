#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Analytics/Provider.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class TextLabel;
}

namespace QVAnalytics::Analytics
{

// An on-screen sink for developers: while enabled, each call prints one entry on a text label over
// the debug canvas ("DebugPopupCanvas"), newest first, each kept for VISIBLE_TIME seconds. Nothing
// registers it by default; a developer adds it to the handler by hand. Main thread only.
class AnalyticDebugProvider : public Provider
{
public:
    static constexpr const char* PROVIDER_NAME = "Debug";
    static constexpr const char* OBJECT_NAME = "AnalyticsDebug";
    static constexpr const char* CANVAS_OBJECT_NAME = "DebugPopupCanvas";
    static constexpr float VISIBLE_TIME = 10.0f;

    struct AnalyticEvent
    {
        std::string eventName;
        float timeStamp = 0.0f;
    };

    AnalyticDebugProvider() : Provider(PROVIDER_NAME) {}

    static void EnableOnScreenDebug(bool enabled) { s_activeScreenDebug = enabled; }
    static bool IsOnScreenDebugEnabled() { return s_activeScreenDebug; }

    void StartSession() override;
    void FlushSession() override;
    void LogAdEventInternal(const std::string& eventName) override;
    void LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters) override;
    void LogErrorEventInternal(const std::string& eventName, const std::string& description) override;
    void StartTimedEventInternal(const std::string& eventName, const Dynamic::Table* parameters) override;
    void StopTimedEventInternal(const std::string& eventName) override;

    const std::vector<AnalyticEvent>& FiredEvents() const { return m_firedEvents; }

private:
    void PrintEventOnScreen(std::string entry);
    Platform::TextLabel* FindOrMakeLabel();

    static inline bool s_activeScreenDebug = false;
    std::vector<AnalyticEvent> m_firedEvents;
    Platform::Ref<Platform::TextLabel> m_text;
};

}
