/*
 * Builds a list of timed input steps through chained calls. Finger calls end in Add, back presses
 * are appended directly, and both keep insertion order; SortedSteps returns an ordered copy, so
 * the calls may describe frames in any order.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>

namespace Platform {

InputScript& InputScript::Add(int32_t frame, int32_t fingerId, TouchPhase phase, glm::vec2 position)
{
    // Negative frames become 0, which keeps the -1 of LastFrame unique to an empty script.
    m_steps.push_back(Step{std::max(frame, 0), fingerId, phase, position});
    return *this;
}

InputScript& InputScript::Down(int32_t frame, glm::vec2 position, int32_t fingerId)
{
    return Add(frame, fingerId, TouchPhase::Began, position);
}

InputScript& InputScript::Move(int32_t frame, glm::vec2 position, int32_t fingerId)
{
    return Add(frame, fingerId, TouchPhase::Moved, position);
}

InputScript& InputScript::Up(int32_t frame, glm::vec2 position, int32_t fingerId)
{
    return Add(frame, fingerId, TouchPhase::Ended, position);
}

InputScript& InputScript::Tap(int32_t frame, glm::vec2 position, int32_t holdFrames, int32_t fingerId)
{
    Down(frame, position, fingerId);
    return Up(frame + std::max(holdFrames, 1), position, fingerId);
}

// For example, frame 10, x from 0 to 100 and 4 frames: down at 10, moves at 11, 12 and 13 with x
// 25, 50 and 75, up at 14 with x 100. A single frame gives no moves.
InputScript& InputScript::Drag(int32_t frame, glm::vec2 from, glm::vec2 to, int32_t frames, int32_t fingerId)
{
    const int32_t count = std::max(frames, 1);
    Down(frame, from, fingerId);
    for (int32_t i = 1; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        Move(frame + i, from + (to - from) * t, fingerId);
    }
    return Up(frame + count, to, fingerId);
}

InputScript& InputScript::Back(int32_t frame)
{
    Step step;
    step.frame = std::max(frame, 0);
    step.backKey = true;
    m_steps.push_back(step);
    return *this;
}

std::vector<InputScript::Step> InputScript::SortedSteps() const
{
    std::vector<Step> sorted = m_steps;
    // The sort must be stable: a press and release on one frame would otherwise be able to swap.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return sorted;
}

int32_t InputScript::LastFrame() const
{
    int32_t last = -1;
    for (const Step& step : m_steps) {
        last = std::max(last, step.frame);
    }
    return last;
}

int32_t InputScript::FramesFor(double seconds, double frameSeconds)
{
    // The negated comparisons also catch NaN, and a zero frame length never reaches the division.
    if (!(seconds > 0.0) || !(frameSeconds > 0.0)) {
        return 0;
    }
    return static_cast<int32_t>(std::lround(seconds / frameSeconds));
}

}
