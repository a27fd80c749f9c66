#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "apps/gorsedale/HostScript.h"
#include "apps/gorsedale/HostScriptStep.h"

namespace Platform
{
class Application;
}

// Plays an input script on a running app, one step after the other, through the platform input.
// The host calls `BeforeFrame` before it steps each frame; the current step then feeds that frame's
// input (or waits for what it names). A step begins no earlier than the frame after the one the
// previous step finished in, later by its wait, and not before its "frame". The first failing step
// stops the script. Main thread only, outside a frame.
class HostScriptRunner
{
public:
    // `frameSeconds`: the host's fixed frame delta, > 0, for waits given in seconds and for the UI
    // look-ups. `spendInBackground(seconds)`: what a pause does to the app (its pause hooks, the
    // clock, its resume hooks).
    // `firstFrame`: the earliest frame of the first step; a runner of a step's own steps starts
    // at the frame its step began in. `name`: how failures name a step ("input script step").
    HostScriptRunner(Platform::Application& app, HostScript script, double frameSeconds,
                     std::function<void(double seconds)> spendInBackground, int32_t firstFrame = 1,
                     std::string name = "input script step");

    // Runs the steps due before frame `frame` (from 1, increasing by one each call).
    void BeforeFrame(int32_t frame);

    bool IsFinished() const { return m_next >= m_script.steps.size() || QuitRequested(); }
    // Whether a step asked to end the run.
    bool QuitRequested() const { return m_context.QuitRequested(); }
    bool HasFailed() const { return !m_failure.empty(); }
    // "input script step 3 (press \"PlayButton\"): no active interactable object named ..."; empty
    // while no step failed.
    const std::string& Failure() const { return m_failure; }
    // Steps finished without failing.
    std::size_t StepsDone() const { return m_next; }
    std::size_t StepCount() const { return m_script.steps.size(); }

    // The failure of a run that ended after `frames` frames with steps left; empty when the script
    // finished or already failed.
    std::string Unfinished(int32_t frames) const;

private:
    std::string Where() const;

    HostScript m_script;
    HostStepContext m_context;
    std::size_t m_next = 0;
    bool m_begun = false;
    std::string m_name;
    int32_t m_earliestFrame = 1;  // of the next step, before its own timing
    int32_t m_beginFrame = 0;     // of the running step
    std::string m_failure;
};
