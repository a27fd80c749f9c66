#pragma once

namespace Platform {

// Optional base of an application service that takes part in the frame phases (input, physics,
// animation, render ...), so that the engine never includes those services. A service derived from
// it is called in each of its phases, services in creation order, on the main thread. See
// Application.h for where each call falls in the frame. Seconds throughout.
class FrameService {
public:
    virtual ~FrameService() = default;

    // Phase 1, after queued messages and main-thread actions.
    virtual void SampleInput() {}
    // Phase 2, once per fixed step after the components' fixed-step hooks: simulate, then deliver
    // contact hooks.
    virtual void FixedStep(double fixedDeltaSeconds) {}
    // Phase 3, after the components' frame hooks.
    virtual void FrameStep(double deltaSeconds) {}
    // Phase 5.
    virtual void AnimationStep(double deltaSeconds) {}
    // Phase 6, after the components' late hooks.
    virtual void LateStep(double deltaSeconds) {}
    // Phase 7.
    virtual void Render() {}
    // Phase 9, after the deferred destroys and scene operations.
    virtual void EndFrame() {}

    // After the components' hooks.
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}
};

}
