#pragma once

#include <cstdint>

namespace QVCore::Input
{

// Finger queries for game code, gated by the input gate: false while a blocking pop-up is open or
// an advert is about to show, and always false without an input gate (no input interface in the
// scene). Finger 0 is the primary pointer. Main thread only.
class QVInput
{
public:
    QVInput() = delete;

    // The finger went down / is held / went up this frame.
    static bool GetMouseButtonDown(std::int32_t fingerIndex);
    static bool GetMouseButton(std::int32_t fingerIndex);
    static bool GetMouseButtonUp(std::int32_t fingerIndex);
};

}
