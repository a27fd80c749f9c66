#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Platform {

// What a finger did. Hosts queue `Began`, `Moved` and `Ended` (or `Canceled`); `Stationary` is what
// a held finger that did not move reports for a frame.
enum class TouchPhase : uint8_t {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger's state for the current frame. Positions in screen pixels, (0, 0) at the bottom-left
// corner of the screen.
struct Touch {
    int32_t fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame, pixels; zero in the frame the finger went down.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Stationary;
};

}
