#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Platform
{
class Application;
}

// The host's side of the SDK stand-ins: loads the keys file and writes the stand-ins' call log to
// the data directory. The log lines come already blanked of every configured key by the recorder.
class HostSdk
{
public:
    static constexpr const char* CALL_LOG = "sdk-calls.log";

    HostSdk() = default;
    HostSdk(const HostSdk&) = delete;
    HostSdk& operator=(const HostSdk&) = delete;
    ~HostSdk();

    // Loads `configFile` (none when empty: the stand-ins run on their placeholders) and routes the
    // call log. False with `error` set when the file cannot be read or the log cannot be opened.
    bool Start(const std::filesystem::path& configFile, Platform::Application& app, std::string& error);

    // Scripts the advert stand-in's load answer ("ok", "none" or "fail") and, when the keys file
    // names no ad units, gives it placeholder ones so that adverts run at all.
    void ScriptAds(const std::string& adsFill, Platform::Application& app);

    std::int64_t CallCount() const { return m_callCount; }
    std::vector<std::string> SummaryLines() const;

private:
    Platform::Application* m_app = nullptr;
    std::filesystem::path m_configFile;
    std::ofstream m_log;
    std::int64_t m_callCount = 0;
};
