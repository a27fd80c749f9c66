/*
 * Builds the touch, back-key and pause steps of a host script and carries out their actions frame
 * by frame. RegisterBuiltInSteps ties a kind's name to a parse function, which reads the fields
 * and returns a step, or null when a field is refused. Advance then does one frame's work: Running
 * keeps the step going, Done ends it. What one step leaves for another is the state of the fingers
 * in the input service: a hold leaves its finger down, and a later release fails if that finger is
 * not held.
 */
#include "apps/gorsedale/HostBuiltInSteps.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "apps/gorsedale/HostStepKinds.h"
#include "platform/input/InputService.h"

namespace
{

// In frames, for both the hold of a press and the length of a drag.
constexpr int32_t MAX_STEP_FRAMES = 1000000;
constexpr double MAX_PAUSE_SECONDS = 365.0 * 24.0 * 3600.0;

// The upper bound follows the input service, so no step is built for a finger number it does not
// have. The callers set 0 beforehand, which is the finger used when the field is left out.
bool ReadFinger(HostStepFields& fields, int32_t& finger)
{
    return fields.ReadWhole("finger", finger, 0, Platform::InputService::MAX_FINGERS - 1);
}

// Finger 2 gives " with finger 2"; finger 0, the default, is left out to keep the usual
// descriptions short.
std::string FingerSuffix(int32_t finger)
{
    return finger == 0 ? "" : " with finger " + std::to_string(finger);
}

// Works in two phases told apart by m_downFrame: empty while the target is looked for, then the
// step frame at which the finger went down.
class PressStep final : public HostScriptStep
{
public:
    PressStep(HostTarget target, int32_t holdFrames, int32_t finger)
        : m_target(std::move(target)), m_holdFrames(holdFrames), m_finger(finger)
    {
    }

    std::string Describe() const override { return "press " + m_target.Describe() + FingerSuffix(m_finger); }

    HostStepStatus Advance(HostStepContext& context) override
    {
        if (!m_downFrame)
        {
            // Running and Failed are both handed on unchanged; no touch has been queued at that
            // point.
            const HostStepStatus located = context.LocateWithin({{&m_target, &m_point}});
            if (located != HostStepStatus::Done)
            {
                return located;
            }
            context.Input().QueueDown(m_point, m_finger);
            m_downFrame = context.FramesInStep();
            return HostStepStatus::Running;
        }
        // Counted from the down, not from the start of the step, so time spent looking for the
        // target does not shorten the hold. Down at frame 5 with holdFrames 3: frames 6 and 7
        // wait, frame 8 queues the up.
        if (context.FramesInStep() - *m_downFrame < m_holdFrames)
        {
            return HostStepStatus::Running;
        }
        context.Input().QueueUp(m_point, m_finger);
        return HostStepStatus::Done;
    }

private:
    HostTarget m_target;
    int32_t m_holdFrames;
    int32_t m_finger;
    // Kept from the down so that the up comes at the same spot, even if the element has moved
    // since.
    glm::vec2 m_point{0.0f};
    std::optional<int32_t> m_downFrame;
};

// Is done as soon as the down is queued and queues no up, so the finger stays held while the
// following steps run.
class HoldStep final : public HostScriptStep
{
public:
    HoldStep(HostTarget target, int32_t finger) : m_target(std::move(target)), m_finger(finger) {}

    std::string Describe() const override { return "hold " + m_target.Describe() + FingerSuffix(m_finger); }

    HostStepStatus Advance(HostStepContext& context) override
    {
        glm::vec2 point{0.0f};
        const HostStepStatus located = context.LocateWithin({{&m_target, &point}});
        if (located == HostStepStatus::Done)
        {
            context.Input().QueueDown(point, m_finger);
        }
        return located;
    }

private:
    HostTarget m_target;
    int32_t m_finger;
};

class ReleaseStep final : public HostScriptStep
{
public:
    ReleaseStep(std::optional<HostTarget> target, int32_t finger) : m_target(std::move(target)), m_finger(finger) {}

    std::string Describe() const override
    {
        return "release" + (m_target ? " at " + m_target->Describe() : std::string()) + FingerSuffix(m_finger);
    }

    // The held check is repeated on each call, so the step also fails when the finger is lost
    // while the target is still being looked for.
    HostStepStatus Advance(HostStepContext& context) override
    {
        Platform::InputService& input = context.Input();
        if (!input.GetFinger(m_finger))
        {
            return context.Fail("finger " + std::to_string(m_finger) + " is not held");
        }
        // Where the finger is now; with a target, the located point takes its place.
        glm::vec2 point = input.Finger(m_finger).position;
        if (m_target)
        {
            const HostStepStatus located = context.LocateWithin({{&*m_target, &point}});
            if (located != HostStepStatus::Done)
            {
                return located;
            }
        }
        input.QueueUp(point, m_finger);
        return HostStepStatus::Done;
    }

private:
    std::optional<HostTarget> m_target;
    int32_t m_finger;
};

class DragStep final : public HostScriptStep
{
public:
    DragStep(HostTarget from, HostTarget to, int32_t frames, int32_t finger)
        : m_from(std::move(from)), m_to(std::move(to)), m_frames(frames), m_finger(finger)
    {
    }

    std::string Describe() const override
    {
        return "drag " + m_from.Describe() + " to " + m_to.Describe() + FingerSuffix(m_finger);
    }

    HostStepStatus Advance(HostStepContext& context) override
    {
        Platform::InputService& input = context.Input();
        if (!m_downFrame)
        {
            // Both ends are found before the finger goes down, so a drag never starts towards
            // an element that is not there.
            const HostStepStatus located = context.LocateWithin({{&m_from, &m_fromPoint}, {&m_to, &m_toPoint}});
            if (located != HostStepStatus::Done)
            {
                return located;
            }
            input.QueueDown(m_fromPoint, m_finger);
            m_downFrame = context.FramesInStep();
            return HostStepStatus::Running;
        }
        // Down at frame 3 with 10 frames: frame 4 moves a tenth of the way, frame 12 nine tenths,
        // and frame 13 queues the up at the end point itself. With 1 frame the up follows the down
        // with no move between.
        const int32_t moved = context.FramesInStep() - *m_downFrame;
        if (moved < m_frames)
        {
            // ParseDrag asks for at least 1 frame, which keeps this divisor from being zero.
            const float t = static_cast<float>(moved) / static_cast<float>(m_frames);
            input.QueueMove(m_fromPoint + (m_toPoint - m_fromPoint) * t, m_finger);
            return HostStepStatus::Running;
        }
        input.QueueUp(m_toPoint, m_finger);
        return HostStepStatus::Done;
    }

private:
    HostTarget m_from;
    HostTarget m_to;
    int32_t m_frames;
    int32_t m_finger;
    // Both ends stay as first found, so elements that move during the drag do not bend its path.
    glm::vec2 m_fromPoint{0.0f};
    glm::vec2 m_toPoint{0.0f};
    std::optional<int32_t> m_downFrame;
};

class BackStep final : public HostScriptStep
{
public:
    std::string Describe() const override { return "back"; }

    HostStepStatus Advance(HostStepContext& context) override
    {
        context.Input().QueueBack();
        return HostStepStatus::Done;
    }
};

class PauseStep final : public HostScriptStep
{
public:
    explicit PauseStep(double seconds) : m_seconds(seconds) {}

    std::string Describe() const override
    {
        // %g prints six significant digits at most, so even the longest pause, "pause 3.1536e+07
        // s", fits easily.
        char text[48];
        std::snprintf(text, sizeof(text), "pause %g s", m_seconds);
        return text;
    }

    HostStepStatus Advance(HostStepContext& context) override
    {
        // The whole pause is handed over in one call, so the step takes a single Advance whatever
        // its length.
        context.SpendInBackground(m_seconds);
        return HostStepStatus::Done;
    }

private:
    double m_seconds;
};

// The chain stops at the first refused field. Require stands before ReadTarget because the read
// alone lets a missing target pass, which ParseRelease relies on.
std::unique_ptr<HostScriptStep> ParsePress(HostStepFields& fields)
{
    HostTarget target;
    int32_t holdFrames = 1;
    int32_t finger = 0;
    if (!fields.Require("target") || !fields.ReadTarget("target", target) ||
        !fields.ReadWhole("holdFrames", holdFrames, 1, MAX_STEP_FRAMES) || !ReadFinger(fields, finger))
    {
        return nullptr;
    }
    return std::make_unique<PressStep>(std::move(target), holdFrames, finger);
}

std::unique_ptr<HostScriptStep> ParseHold(HostStepFields& fields)
{
    HostTarget target;
    int32_t finger = 0;
    if (!fields.Require("target") || !fields.ReadTarget("target", target) || !ReadFinger(fields, finger))
    {
        return nullptr;
    }
    return std::make_unique<HoldStep>(std::move(target), finger);
}

std::unique_ptr<HostScriptStep> ParseRelease(HostStepFields& fields)
{
    HostTarget target;
    int32_t finger = 0;
    if (!fields.ReadTarget("target", target) || !ReadFinger(fields, finger))
    {
        return nullptr;
    }
    // A missing field would leave `target` default-built, which the step could not tell from a
    // real one; Has decides, and an empty optional means "where the finger is".
    std::optional<HostTarget> at;
    if (fields.Has("target"))
    {
        at = std::move(target);
    }
    return std::make_unique<ReleaseStep>(std::move(at), finger);
}

std::unique_ptr<HostScriptStep> ParseDrag(HostStepFields& fields)
{
    HostTarget from;
    HostTarget to;
    int32_t frames = 10;
    int32_t finger = 0;
    if (!fields.Require("from") || !fields.ReadTarget("from", from) || !fields.Require("to") ||
        !fields.ReadTarget("to", to) || !fields.ReadWhole("frames", frames, 1, MAX_STEP_FRAMES) ||
        !ReadFinger(fields, finger))
    {
        return nullptr;
    }
    return std::make_unique<DragStep>(std::move(from), std::move(to), frames, finger);
}

std::unique_ptr<HostScriptStep> ParseBack(HostStepFields&)
{
    return std::make_unique<BackStep>();
}

std::unique_ptr<HostScriptStep> ParsePause(HostStepFields& fields)
{
    double seconds = 0.0;
    if (!fields.Require("seconds") || !fields.ReadNumber("seconds", seconds, 0.0, MAX_PAUSE_SECONDS, true))
    {
        return nullptr;
    }
    return std::make_unique<PauseStep>(seconds);
}

}

// Scripts use these names, so renaming one breaks the scripts that contain it.
void RegisterBuiltInSteps(HostStepKinds& kinds)
{
    kinds.Register("press", ParsePress);
    kinds.Register("hold", ParseHold);
    kinds.Register("release", ParseRelease);
    kinds.Register("drag", ParseDrag);
    kinds.Register("back", ParseBack);
    kinds.Register("pause", ParsePause);
}
