/*
 * Starts the SDK services and reports social activations. OnStart launches two asynchronous steps,
 * the crash reporter's dependency check and the social start, and neither waits for the other. The
 * social completion sets m_socialInitialised, which OnAppPause reads to decide whether a resume
 * may report.
 */
#include "gameplay/Utils/Analytics.h"

#include <string>

#include "core/Debugging/PlatformLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace QVGameplay
{

void Analytics::OnCreated()
{
    Platform::Time::SetTargetFrameRate(60);
}

void Analytics::OnStart()
{
    // Cleared before the social start is requested, so a resume that arrives before the completion
    // reports nothing.
    m_socialInitialised = false;
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    app->Service<Platform::GameAnalyticsSdk>().Initialize();

    Platform::CrashReporter& reporter = app->Service<Platform::CrashReporter>();
    // The completions belong to the SDKs of this application, so they never outlive the SDKs they
    // call; the component may be gone by then, so the social one reaches it through a checked handle.
    reporter.CheckAndFixDependenciesAsync([&reporter](Platform::CrashReporterDependencyStatus status) {
        if (status == Platform::CrashReporterDependencyStatus::Available)
        {
            reporter.TakeDefaultInstance();
        }
        else
        {
            QVCore::Debugging::PlatformLog(std::string("Could not resolve all crash reporter dependencies: ") +
                                           Platform::CrashReporterDependencyStatusName(status));
        }
    });

    Platform::SocialSdk& social = app->Service<Platform::SocialSdk>();
    const Platform::Ref<Analytics> self(this);
    social.Init(Platform::SocialInitOptions{}, [self, &social] {
        Analytics* analytics = self.Get();
        // Reached with the component destroyed or the SDK not started, this leaves the flag false,
        // so later resumes stay silent too.
        if (analytics == nullptr || !social.IsInitialized())
        {
            return;
        }
        analytics->m_socialInitialised = true;
        // Covers the launch itself, which has no resume to trigger a report.
        analytics->ReportActivation();
    });
}

void Analytics::OnAppPause(bool paused)
{
    // The call comes for both pausing and resuming; only a resume (paused false) counts.
    if (!paused && m_socialInitialised)
    {
        ReportActivation();
    }
}

void Analytics::ReportActivation()
{
    if (Platform::Application* app = Platform::Application::Current())
    {
        Platform::SocialSdk& social = app->Service<Platform::SocialSdk>();
        social.ActivateApp(social.AppId());
    }
}
}
