/*
 * Holds the time scale at 0 through a counter and a saved scale shared by the stoppers of one
 * application. Creation joins the count, each frame sets 0 again, and destruction leaves the count
 * and restores the scale when it reaches 0.
 */
#include "vehicle/Input/TimeStopper.h"

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace
{

struct StopperNest
{
    explicit StopperNest(Platform::Application&) {}
    int count = 0;
    float savedScale = 1.0f;
};

StopperNest* Nest()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<StopperNest>() : nullptr;
}

}

int TimeStopper::Count()
{
    const StopperNest* nest = Nest();
    return nest != nullptr ? nest->count : 0;
}

void TimeStopper::OnCreated()
{
    StopperNest* nest = Nest();
    if (nest == nullptr)
    {
        return;
    }
    if (nest->count == 0)
    {
        // Later stoppers would read the 0 set by the first, so they copy the saved scale instead.
        nest->savedScale = Platform::Time::TimeScale();
    }
    m_timeScale = nest->savedScale;
    ++nest->count;
    m_counted = true;
    Platform::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnFrame()
{
    Platform::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnDestroyed()
{
    StopperNest* nest = Nest();
    // A stopper created without an application never joined the count, so it must not lower it.
    if (!m_counted || nest == nullptr)
    {
        return;
    }
    m_counted = false;
    if (--nest->count == 0)
    {
        Platform::Time::SetTimeScale(nest->savedScale);
    }
}
