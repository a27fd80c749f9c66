#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

// Runs `step` (one frame) until `done` holds, pausing between frames so that a real socket on the
// other side can answer; false when `wallSeconds` of wall-clock time pass first. Frame time alone
// would not bound the wait: the answer comes when the other thread gets to it.
inline bool StepUntilWithin(const std::function<void()>& step, const std::function<bool()>& done,
                            double wallSeconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}
