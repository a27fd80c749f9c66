/*
 * Advances a script by at most one step per frame. m_next is the current step, m_begun tells
 * whether it is past its wait, and m_earliestFrame carries the end of one step over to the start
 * of the next. A failure leaves m_next on the failing step, so messages and the count of finished
 * steps agree.
 */
#include "apps/gorsedale/HostScriptRunner.h"

#include <algorithm>
#include <limits>
#include <utility>

HostScriptRunner::HostScriptRunner(Platform::Application& app, HostScript script, double frameSeconds,
                                   std::function<void(double seconds)> spendInBackground, int32_t firstFrame,
                                   std::string name)
    : m_script(std::move(script)), m_context(app, frameSeconds, std::move(spendInBackground)), m_name(std::move(name)),
      m_earliestFrame(std::max(firstFrame, 1))
{
}

// Needs m_next to be a valid index, so callers use it only while a step is left.
std::string HostScriptRunner::Where() const
{
    return m_name + " " + std::to_string(m_next + 1) + " (" + m_script.steps[m_next].step->Describe() + ")";
}

void HostScriptRunner::BeforeFrame(int32_t frame)
{
    if (IsFinished() || HasFailed())
    {
        return;
    }
    HostScriptEntry& entry = m_script.steps[m_next];
    if (!m_begun)
    {
        // Summed in 64 bits, as a late frame plus a long wait can exceed int32_t. After a step
        // done in frame 10, "wait": 5 begins in frame 16, "frame": 20 in 20, and "frame": 4 in 11.
        const int64_t waited = int64_t{m_earliestFrame} + entry.timing.WaitFramesAt(m_context.FrameSeconds());
        const int64_t begin = std::max<int64_t>(waited, entry.timing.atFrame.value_or(0));
        if (frame < begin)
        {
            return;
        }
        m_begun = true;
        m_beginFrame = frame;
    }
    m_context.BeginFrame(frame, frame - m_beginFrame, entry.timing.timeoutFrames, m_earliestFrame - 1);
    switch (entry.step->Advance(m_context))
    {
    case HostStepStatus::Running:
        return;
    case HostStepStatus::Failed:
        m_failure = Where() + ": " + m_context.Failure();
        return;
    case HostStepStatus::Done:
        ++m_next;
        m_begun = false;
        m_earliestFrame = frame < std::numeric_limits<int32_t>::max() ? frame + 1 : frame;
        return;
    }
}

std::string HostScriptRunner::Unfinished(int32_t frames) const
{
    if (IsFinished() || HasFailed())
    {
        return {};
    }
    return Where() + ": " + (m_begun ? "still running" : "not begun") + " when the run ended after " +
           std::to_string(frames) + " frames (--frames)";
}
