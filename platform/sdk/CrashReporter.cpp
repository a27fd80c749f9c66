/*
 * Plays a crash reporter whose default instance depends on an earlier dependency check. The check
 * is scheduled through the shared recorder and sets the flag that `TakeDefaultInstance` reads
 * together with the scripted status. Log lines and error reports go to separate bounded lists and
 * do not depend on that check.
 */
#include "platform/sdk/CrashReporter.h"

#include "platform/engine/Application.h"
#include "platform/sdk/SdkRecorder.h"

namespace Platform {

const char* CrashReporterDependencyStatusName(CrashReporterDependencyStatus status)
{
    switch (status) {
    case CrashReporterDependencyStatus::Available:
        return "Available";
    case CrashReporterDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case CrashReporterDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case CrashReporterDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case CrashReporterDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case CrashReporterDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case CrashReporterDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case CrashReporterDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached when the value matches no enumerator, such as a cast from 42.
    return "UnavailableOther";
}

CrashReporter::CrashReporter(Application& app) : m_app(app) {}

void CrashReporter::CheckAndFixDependenciesAsync(std::function<void(CrashReporterDependencyStatus)> completion)
{
    auto& recorder = m_app.Service<SdkRecorder>();
    recorder.Record(SDK_NAME, "CheckAndFixDependenciesAsync");
    // The status is read when the callback runs, so a `SetDependencyStatus` call made during the
    // delay decides the answer.
    recorder.Schedule(m_checkDelayFrames, [this, completion = std::move(completion)] {
        // Set before the completion runs, so that the completion can itself call
        // `TakeDefaultInstance` and succeed.
        m_dependenciesChecked = true;
        m_app.Service<SdkRecorder>().Record(SDK_NAME, "DependenciesChecked",
                                            {CrashReporterDependencyStatusName(m_status)});
        // Calling an empty `std::function` would throw.
        if (completion) {
            completion(m_status);
        }
    });
}

bool CrashReporter::TakeDefaultInstance()
{
    // Worked out afresh on each call: after a successful take, a status changed to
    // `UnavailableMissing` makes the next call return false and clears `HasDefaultInstance`.
    m_hasInstance = m_dependenciesChecked && m_status == CrashReporterDependencyStatus::Available;
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "DefaultInstance", {m_hasInstance ? "taken" : "unavailable"});
    return m_hasInstance;
}

void CrashReporter::Log(const std::string& line)
{
    m_lines.push_back(line);
    KeepBounded(m_lines);
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "Log", {line});
}

void CrashReporter::ReportError(const std::string& message)
{
    m_reports.push_back(message);
    KeepBounded(m_reports);
    m_app.Service<SdkRecorder>().Record(SDK_NAME, "ReportError", {message});
}

}
