#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Touch.h"

namespace Platform {

// A timeline of finger events and back-key presses for hosts and tests that drive the game without
// a touch screen. Frames count input samples from the one after the script is handed to
// `InputService::Play` (frame 0). Positions in screen pixels. A plain value; build it, then hand it
// over.
class InputScript {
public:
    struct Step {
        int32_t frame = 0;  // >= 0
        int32_t fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
        bool backKey = false;  // a press of the system back key; finger, phase and position unused
    };

    InputScript& Down(int32_t frame, glm::vec2 position, int32_t fingerId = 0);
    InputScript& Move(int32_t frame, glm::vec2 position, int32_t fingerId = 0);
    InputScript& Up(int32_t frame, glm::vec2 position, int32_t fingerId = 0);
    // Down at `frame`, up `holdFrames` frames later (at least 1, so the finger is seen held).
    InputScript& Tap(int32_t frame, glm::vec2 position, int32_t holdFrames = 1, int32_t fingerId = 0);
    // Down at `from` on `frame`, one move per frame along the straight line, up at `to` after
    // `frames` frames (at least 1).
    InputScript& Drag(int32_t frame, glm::vec2 from, glm::vec2 to, int32_t frames, int32_t fingerId = 0);
    // One press of the system back key at `frame`.
    InputScript& Back(int32_t frame);

    // Steps in frame order; steps of one frame keep the order they were added in.
    std::vector<Step> SortedSteps() const;
    // The frame of the last step; -1 when empty.
    int32_t LastFrame() const;
    bool IsEmpty() const { return m_steps.empty(); }

    // Frames of `frameSeconds` that cover `seconds`, rounded to the nearest frame; 0 for
    // non-positive inputs.
    static int32_t FramesFor(double seconds, double frameSeconds);

private:
    InputScript& Add(int32_t frame, int32_t fingerId, TouchPhase phase, glm::vec2 position);

    std::vector<Step> m_steps;
};

}
