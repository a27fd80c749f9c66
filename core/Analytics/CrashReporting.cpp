/*
 * Looks the application up at each call, so a failure can be reported with or without one.
 */
#include "core/Analytics/CrashReporting.h"

#include "core/Debugging/PlatformLog.h"
#include "platform/engine/Application.h"
#include "platform/sdk/CrashReporter.h"

namespace QVAnalytics::Analytics
{

void ReportToCrashReporter(const std::string& line, const std::string& failureName)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        QVCore::Debugging::PlatformLog(line);
        return;
    }
    Platform::CrashReporter& reporter = app->Service<Platform::CrashReporter>();
    // Logged first, so the line is already with the reporter when the error that it explains is
    // reported.
    reporter.Log(line);
    reporter.ReportError(failureName);
}

}
