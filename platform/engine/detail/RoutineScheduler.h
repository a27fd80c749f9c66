#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Platform {

class Application;
class Component;
class RoutineScheduler;

namespace detail {

enum class RoutineList : uint8_t {
    None,
    Frame,
    EndOfFrame,
    FixedStep,
    // Lists taken aside while their phase resumes them; new waits go to the lists above.
    EndOfFrameWalk,
    FixedStepWalk,
};

// One started routine: the chain of coroutine frames (the root owns the frames it awaits), its
// current wait and its owner. Pooled by the scheduler; slots are reused with a new generation.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitSpec wait;
    int32_t readyFrame = 0;
    double readyTime = 0.0;
    Component* owner = nullptr;
    RoutineState* ownerPrevious = nullptr;
    RoutineState* ownerNext = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
    int32_t listIndex = -1;
    RoutineList list = RoutineList::None;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool faulted = false;
};

}

// Runs the routines of one application: resumes them in the routine, end-of-frame and fixed-step
// phases, in the order they started waiting. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Application& app);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; `owner` may be null (the application owns it).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOf(Component& owner);
    void StopAll();

    void ResumeFrameWaiters();
    void ResumeEndOfFrame();
    void ResumeFixedStep();

    std::size_t RunningCount() const { return m_runningCount; }

    void Suspend(detail::RoutineState& state, std::coroutine_handle<> current, const detail::WaitSpec& spec);
    void Fault(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);

private:
    detail::RoutineState* Lookup(RoutineHandle handle) const;
    void Resume(detail::RoutineState& state);
    void Release(detail::RoutineState& state);
    void StopState(detail::RoutineState& state);
    bool IsReady(detail::RoutineState& state);
    std::vector<detail::RoutineState*>& ListOf(detail::RoutineList list);
    void Place(detail::RoutineState& state, detail::RoutineList list);
    void Unplace(detail::RoutineState& state);
    void UnlinkOwner(detail::RoutineState& state);
    void ResumeSwapped(std::vector<detail::RoutineState*>& list, std::vector<detail::RoutineState*>& spare,
                       detail::RoutineList walkKind);
    void CompactFrameList();

    static inline uint32_t s_nextGeneration = 1;

    Application& m_app;
    std::vector<std::unique_ptr<detail::RoutineState>> m_slots;
    std::vector<uint32_t> m_freeSlots;
    std::size_t m_runningCount = 0;

    std::vector<detail::RoutineState*> m_frameList;
    std::size_t m_frameHoles = 0;
    bool m_walkingFrameList = false;
    std::vector<detail::RoutineState*> m_endOfFrameList;
    std::vector<detail::RoutineState*> m_endOfFrameSpare;
    std::vector<detail::RoutineState*> m_fixedList;
    std::vector<detail::RoutineState*> m_fixedSpare;
};

}
