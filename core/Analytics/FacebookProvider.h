#pragma once

#include "core/Analytics/Provider.h"

namespace QVAnalytics::Analytics
{

// The social sink: events as app events of the social SDK, with their parameters as a text-keyed
// map; dropped while the SDK is not initialised. Construction initialises the SDK with the locale
// "en_US"; once it reports itself initialised the app activation is reported. Main thread only.
class FacebookProvider : public Provider
{
public:
    static constexpr const char* PROVIDER_NAME = "Facebook";

    FacebookProvider();

    void StartSession() override {}
    void FlushSession() override {}
    void LogAdEventInternal(const std::string& eventName) override;
    void LogEventInternal(const std::string& eventName, const Dynamic::Table* parameters) override;
    void LogErrorEventInternal(const std::string&, const std::string&) override {}
    void StartTimedEventInternal(const std::string&, const Dynamic::Table*) override {}
    void StopTimedEventInternal(const std::string&) override {}
};

}
