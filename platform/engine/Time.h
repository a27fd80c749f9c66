#pragma once

#include <cstdint>

namespace Platform {

// Frame time of the current application (static accessors forward to `Application::Current()`;
// with no application they answer 0, or the defaults). Seconds throughout. Main thread only.
class Time {
public:
    static constexpr int32_t DEFAULT_TARGET_FRAME_RATE = 60;

    // Scaled frame delta; inside a fixed-step hook, the fixed delta.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // Values of 0 or below are ignored.
    static void SetFixedDeltaTime(float seconds);
    // Scaled time since the application started (the fixed time inside a fixed-step hook).
    static float TimeSinceStart();
    static double TimeSinceStartAsDouble();
    // Scaled time since the last single scene load took effect (since the application started when
    // there was none). Loads are tracked from the first call of this or `TrackLevelLoads` on in
    // each application, so a user that needs it calls `TrackLevelLoads` at start.
    static float TimeSinceLevelLoad();
    static double TimeSinceLevelLoadAsDouble();
    static void TrackLevelLoads();
    // Unscaled time since the application started.
    static float RealtimeSinceStart();
    static double RealtimeSinceStartAsDouble();
    // Frames begun so far: 1 during the first frame.
    static int32_t FrameCount();
    static int32_t TargetFrameRate();
    // Never 0 or below: such values restore the default (60).
    static void SetTargetFrameRate(int32_t framesPerSecond);
    static bool InFixedStep();
};

}
