#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/engine/Routine.h"

namespace QVCore::Utils {

enum class ThreadPriority {
    Lowest,
    BelowNormal,
    Normal,
    AboveNormal,
    Highest,
};

// Runs one action on a new worker thread; a routine that `co_await`s this object resumes on the
// first frame after the action has returned. Whatever the action writes may be read on the main
// thread once `KeepWaiting()` has turned false (the flag is released by the worker and acquired
// here). The action must not touch engine objects.
//
// An action that throws is caught: the flag is cleared all the same, so the waiting routine goes
// on and finds its result unset. The destructor joins the worker, so no thread outlives the object
// (and therefore the routine frame or the application that holds it).
//
// Not copyable or movable: the worker refers to this object.
class WaitForThreadedTask : public Platform::CustomWait {
public:
    // Starts the action at once. The priority is handed to the worker and not used: the thread
    // runs at the platform's default priority.
    explicit WaitForThreadedTask(std::function<void()> task, ThreadPriority priority = ThreadPriority::Normal);
    ~WaitForThreadedTask() override;

    WaitForThreadedTask(const WaitForThreadedTask&) = delete;
    WaitForThreadedTask& operator=(const WaitForThreadedTask&) = delete;

    bool KeepWaiting() override { return m_isRunning.load(std::memory_order_acquire); }
    bool keepWaiting() { return KeepWaiting(); }
    // The action threw instead of returning. Read only after `KeepWaiting()` turned false.
    bool Failed() const { return m_failed.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_isRunning{true};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

}
