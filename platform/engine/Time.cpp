#include "platform/engine/Time.h"

#include "platform/engine/Application.h"

namespace Platform {

float Time::DeltaTime()
{
    const Application* app = Application::Current();
    return app != nullptr ? static_cast<float>(app->DeltaSeconds()) : 0.0f;
}

float Time::UnscaledDeltaTime()
{
    const Application* app = Application::Current();
    return app != nullptr ? static_cast<float>(app->UnscaledDeltaSeconds()) : 0.0f;
}

float Time::TimeScale()
{
    const Application* app = Application::Current();
    return app != nullptr ? static_cast<float>(app->TimeScale()) : 1.0f;
}

void Time::SetTimeScale(float scale)
{
    if (Application* app = Application::Current()) {
        app->SetTimeScale(scale);
    }
}

float Time::FixedDeltaTime()
{
    const Application* app = Application::Current();
    return app != nullptr ? static_cast<float>(app->FixedDeltaSeconds()) : 0.02f;
}

void Time::SetFixedDeltaTime(float seconds)
{
    if (Application* app = Application::Current()) {
        app->SetFixedDeltaSeconds(seconds);
    }
}

float Time::TimeSinceStart()
{
    return static_cast<float>(TimeSinceStartAsDouble());
}

double Time::TimeSinceStartAsDouble()
{
    const Application* app = Application::Current();
    return app != nullptr ? app->TimeSinceStartSeconds() : 0.0;
}

float Time::RealtimeSinceStart()
{
    return static_cast<float>(RealtimeSinceStartAsDouble());
}

double Time::RealtimeSinceStartAsDouble()
{
    const Application* app = Application::Current();
    return app != nullptr ? app->RealtimeSinceStartSeconds() : 0.0;
}

int32_t Time::FrameCount()
{
    const Application* app = Application::Current();
    return app != nullptr ? app->FrameCount() : 0;
}

int32_t Time::TargetFrameRate()
{
    const Application* app = Application::Current();
    return app != nullptr ? app->TargetFrameRate() : DEFAULT_TARGET_FRAME_RATE;
}

void Time::SetTargetFrameRate(int32_t framesPerSecond)
{
    if (Application* app = Application::Current()) {
        app->SetTargetFrameRate(framesPerSecond);
    }
}

bool Time::InFixedStep()
{
    const Application* app = Application::Current();
    return app != nullptr && app->InFixedStep();
}

}
