#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/input/Touch.h"

namespace Platform {

// Engine-style static queries of the current application's `InputService` for the current frame.
// With no application, or before anything made the service, every query answers false, zero or a
// default touch. The mouse-button queries take a finger index (0 is the primary pointer, which a
// mouse's first button would be). Positions in screen pixels. Main thread only.
class Input {
public:
    static bool GetMouseButtonDown(int32_t fingerIndex);
    static bool GetMouseButton(int32_t fingerIndex);
    static bool GetMouseButtonUp(int32_t fingerIndex);
    static glm::vec3 MousePosition();
    static int32_t TouchCount();
    static Touch GetTouch(int32_t index);
    // The system back key went down this frame (see InputService::GetBackDown).
    static bool GetBackDown();
    static void ResetInputAxes();
};

}
