#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "apps/gorsedale/HostStepFields.h"

namespace Platform
{
class Application;
class InputService;
class SceneObject;
}

enum class HostStepStatus : uint8_t
{
    Running,  // call again before the next frame
    Done,
    Failed,
};

// What a running step may use, handed to it before the input sample of each frame while it runs.
// Input goes through the platform input service only, as a finger or a key would.
class HostStepContext
{
public:
    HostStepContext(Platform::Application& app, double frameSeconds, std::function<void(double)> spendInBackground);

    Platform::Application& App() { return m_app; }
    Platform::InputService& Input();
    double FrameSeconds() const { return m_frameSeconds; }

    // The frame about to be stepped, counted from 1 as the host steps them.
    int32_t Frame() const { return m_frame; }
    // Frames since the step began: 0 in the frame it began in.
    int32_t FramesInStep() const { return m_framesInStep; }
    // Frames the step waits for what it names (its "timeout"), >= 1.
    int32_t TimeoutFrames() const { return m_timeoutFrames; }
    // The frame the previous step finished in (0 before the first): an event raised in it or
    // later happened after that step.
    int32_t SinceFrame() const { return m_sinceFrame; }

    // The screen point of a target: a point as it is; an element's rectangle centre when an object
    // of that name is active in the hierarchy under a screen-space canvas and interactable (its
    // control interactable, or, without a control, no canvas group above it forbidding
    // interaction). None when there is no such element now.
    std::optional<glm::vec2> Locate(const HostTarget& target);
    // Locates every target, waiting for elements: Done with the points set once all are found,
    // Running while the time-out lasts, then Failed naming the first element not found.
    HostStepStatus LocateWithin(std::initializer_list<std::pair<const HostTarget*, glm::vec2*>> targets);

    // The app goes to the background for `seconds` and comes back: pause hooks, the clock moves on,
    // resume hooks. No frame is stepped meanwhile.
    void SpendInBackground(double seconds);
    const std::function<void(double)>& BackgroundSpender() const { return m_spendInBackground; }

    // Asks the host to end the run after this frame's steps; no later step begins.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Records why the step failed; returns Failed.
    HostStepStatus Fail(std::string reason);
    const std::string& Failure() const { return m_failure; }

    // The runner's bookkeeping.
    void BeginFrame(int32_t frame, int32_t framesInStep, int32_t timeoutFrames, int32_t sinceFrame = 0);

private:
    Platform::Application& m_app;
    double m_frameSeconds;
    std::function<void(double)> m_spendInBackground;
    int32_t m_frame = 0;
    int32_t m_framesInStep = 0;
    int32_t m_timeoutFrames = 1;
    int32_t m_sinceFrame = 0;
    bool m_quitRequested = false;
    std::string m_failure;
};

// One step of an input script, made by its kind's parser. Steps are plain values that hold their
// own progress; a step object runs once.
class HostScriptStep
{
public:
    virtual ~HostScriptStep() = default;
    // What the step does, for messages: `press "PlayButton"`, `back`.
    virtual std::string Describe() const = 0;
    // Called before the input sample of each frame from the one the step begins in, until it
    // answers Done or Failed (with `context.Fail`).
    virtual HostStepStatus Advance(HostStepContext& context) = 0;
};
