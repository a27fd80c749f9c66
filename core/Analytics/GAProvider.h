#pragma once

#include "core/Analytics/Provider.h"

namespace QVAnalytics::Analytics
{

// The game-analytics sink: level and stage progression as progression events, ad events as
// design events; everything else is ignored. Construction initialises the SDK, which takes its
// keys from its own settings. Without an application every call does nothing. Main thread only.
class GAProvider : public Provider
{
public:
    static constexpr const char* PROVIDER_NAME = "GA";

    GAProvider();

    void StartSession() override {}
    void FlushSession() override {}
    void SendProgressionEvent(std::int32_t levelNumber, std::int32_t stageNumber, ProgressPhase progressPhase,
                              ProgressState progressState, std::int32_t score) override;
    void LogAdEventInternal(const std::string& eventName) override;
    void LogEventInternal(const std::string&, const Dynamic::Table*) override {}
    void LogErrorEventInternal(const std::string&, const std::string&) override {}
    void StartTimedEventInternal(const std::string&, const Dynamic::Table*) override {}
    void StopTimedEventInternal(const std::string&) override {}
};

}
