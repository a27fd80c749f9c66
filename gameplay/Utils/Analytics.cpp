#include "gameplay/Utils/Analytics.h"

#include "platform/engine/Time.h"

namespace QVGameplay
{

void Analytics::OnCreated()
{
    Platform::Time::SetTargetFrameRate(60);
}

// The platform has no stand-ins of the progression-analytics, crash-reporting and social services
// yet; each step below is where its service is started once the platform provides it, and until
// then none of them runs, as on a device without the service.
void Analytics::OnStart()
{
    m_socialInitialised = false;
}

void Analytics::OnAppPause(bool paused)
{
    if (!paused && m_socialInitialised)
    {
        ReportActivation();
    }
}

void Analytics::ReportActivation() {}

}
