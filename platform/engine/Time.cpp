/*
 * Answers frame-time questions by asking the current application on each call, so no time value is
 * stored in the static accessors and a change of application takes effect at once. The one piece
 * of state kept here is the moment of the last single scene load, held by a service belonging to
 * the application. That service listens to scene loads, and the level-load getters subtract its
 * moment from the scaled clock. The float getters of running clocks narrow the result of their
 * double versions.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"

namespace Platform {

namespace {

// Remembers the scaled time at which the application's last single scene load took effect.
class LevelLoadClock {
public:
    // The callback captures this, so the clock must stay at the address where it was built. Loads
    // in other modes leave the stored moment alone.
    explicit LevelLoadClock(Application& app)
        : m_app(&app), m_loaded(SceneManager::SceneLoaded().Connect([this](Scene, LoadSceneMode mode) {
              if (mode == LoadSceneMode::Single) {
                  m_loadTime = m_app->TimeSinceStartSeconds();
              }
          }))
    {}

    double LoadTime() const { return m_loadTime; }

private:
    Application* m_app;
    double m_loadTime = 0.0;
    // Declared last so that the members the callback uses are initialised before it is connected.
    EventConnection m_loaded;
};

}

void Time::TrackLevelLoads()
{
    if (Application* app = Application::Current()) {
        app->Service<LevelLoadClock>();
    }
}

float Time::TimeSinceLevelLoad()
{
    // Subtracts in double and narrows afterwards: past 65,536 seconds neighbouring floats lie
    // 1/128 s apart, which would make short differences jump.
    return static_cast<float>(TimeSinceLevelLoadAsDouble());
}

double Time::TimeSinceLevelLoadAsDouble()
{
    Application* app = Application::Current();
    if (app == nullptr) {
        return 0.0;
    }
    // With the clock at 12.5 s and a load at 10 s this gives 2.5.
    return app->TimeSinceStartSeconds() - app->Service<LevelLoadClock>().LoadTime();
}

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
    // Stands for 50 steps per second.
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
