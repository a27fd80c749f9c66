#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class Application;

enum class CrashReporterDependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ... as the SDK names its status.
const char* CrashReporterDependencyStatusName(CrashReporterDependencyStatus status);

// Stand-in of the crash reporter: log lines kept with the next report, and non-fatal error
// reports by name. The dependency check answers later when a test scripts it. One per
// application (`Application::Service`); main thread only.
class CrashReporter {
public:
    static constexpr const char* SDK_NAME = "CrashReporter";

    explicit CrashReporter(Application& app);

    // Answers through the completion with the scripted status (`Available` unless set).
    void CheckAndFixDependenciesAsync(std::function<void(CrashReporterDependencyStatus)> completion);
    // Takes the default app instance; true once the dependencies have been found available.
    bool TakeDefaultInstance();
    bool HasDefaultInstance() const { return m_hasInstance; }

    void Log(const std::string& line);
    // A non-fatal error report with this message (the failure's name).
    void ReportError(const std::string& message);

    const std::vector<std::string>& LogLines() const { return m_lines; }
    const std::vector<std::string>& Reports() const { return m_reports; }

    void SetDependencyStatus(CrashReporterDependencyStatus status) { m_status = status; }
    void SetDependencyCheckDelayFrames(std::int32_t frames) { m_checkDelayFrames = frames; }

private:
    Application& m_app;
    CrashReporterDependencyStatus m_status = CrashReporterDependencyStatus::Available;
    bool m_dependenciesChecked = false;
    bool m_hasInstance = false;
    std::int32_t m_checkDelayFrames = 0;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_reports;
};

}
