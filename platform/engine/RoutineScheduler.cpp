/*
 * Drives coroutine routines from start to end, keeping each one's state in a reusable slot that
 * handles address by index and generation. Start runs a routine up to its first wait; each wait
 * comes back through Suspend, which files the state in the frame, end-of-frame or fixed-step list.
 * The Resume... methods walk those lists and continue the routines that are due. Finishing,
 * faulting or stopping while a routine runs only sets a flag, and Release destroys the frames once
 * control is back in Resume.
 */
#include "platform/engine/detail/RoutineScheduler.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"

namespace Platform {

namespace {
// Time waits compare accumulated sums of frame deltas; the slack keeps 50 steps of 0.02 s equal
// to one second instead of one frame short of it.
constexpr double TIME_SLACK_SECONDS = 1e-9;
}

namespace detail {

void SuspendRoutine(RoutineState* state, std::coroutine_handle<> current, const WaitSpec& spec)
{
    assert(state != nullptr && "a routine must be started before it can wait");
    state->scheduler->Suspend(*state, current, spec);
}

void ReportRoutineFault(RoutineState* state)
{
    if (state != nullptr) {
        state->scheduler->Fault(*state);
    }
}

void FinishRoutine(RoutineState* state)
{
    if (state != nullptr) {
        state->scheduler->Finish(*state);
    }
}

}

using detail::RoutineList;
using detail::RoutineState;
using detail::WaitKind;

bool RoutineHandle::IsRunning() const
{
    Application* app = Application::Current();
    return app != nullptr && app->Routines().IsRunning(*this);
}

void RoutineHandle::Stop() const
{
    if (Application* app = Application::Current()) {
        app->Routines().Stop(*this);
    }
}

RoutineScheduler::RoutineScheduler(Application& app) : m_app(app) {}

RoutineScheduler::~RoutineScheduler()
{
    StopAll();
}

// Takes over the frame and runs it at once up to its first wait, so the returned handle may
// already belong to an ended routine. An empty routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner)
{
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        // Each state is allocated on its own because promises, wait lists and owner links keep raw
        // pointers to it, which must survive growth of m_slots.
        m_slots.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& state = *m_slots[slot];
    state = RoutineState{};
    state.scheduler = this;
    state.slot = slot;
    state.generation = s_nextGeneration++;
    // Generation 0 marks a free slot and an empty handle, so the counter skips it when it wraps.
    if (s_nextGeneration == 0) {
        s_nextGeneration = 1;
    }
    state.root = root;
    state.current = root;
    root.promise().m_state = &state;
    // Pushes the state onto the front of the owner's doubly linked list, which lets StopAllOf find
    // it and UnlinkOwner remove it without a search.
    if (owner != nullptr) {
        state.owner = owner;
        state.ownerNext = owner->m_routines;
        if (owner->m_routines != nullptr) {
            owner->m_routines->ownerPrevious = &state;
        }
        owner->m_routines = &state;
    }
    ++m_runningCount;
    // Made before Resume, because a routine that ends without waiting is released there and its
    // generation is reset to 0.
    const RoutineHandle handle(slot, state.generation);
    Resume(state);
    return handle;
}

// Gives the state only while the handle's own routine still holds the slot. If slot 3 is released
// at generation 7 and reused at 8, the old handle (3, 7) no longer matches and yields null.
RoutineState* RoutineScheduler::Lookup(RoutineHandle handle) const
{
    if (handle.m_generation == 0 || handle.m_index >= m_slots.size()) {
        return nullptr;
    }
    RoutineState* state = m_slots[handle.m_index].get();
    return state->generation == handle.m_generation ? state : nullptr;
}

// A routine that has been told to stop counts as not running from that moment, even though its
// frame lives on until its next wait.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    const RoutineState* state = Lookup(handle);
    return state != nullptr && !state->stopRequested && !state->finished && !state->faulted;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (RoutineState* state = Lookup(handle)) {
        StopState(*state);
    }
}

void RoutineScheduler::StopState(RoutineState& state)
{
    if (state.running) {
        // Its frame is on the call stack: it ends at its next wait.
        state.stopRequested = true;
        return;
    }
    Release(state);
}

void RoutineScheduler::StopAllOf(Component& owner)
{
    while (RoutineState* state = owner.m_routines) {
        // Unlinking first moves the list head on even when StopState merely flags a running
        // routine; otherwise this loop would never end.
        UnlinkOwner(*state);
        StopState(*state);
    }
}

void RoutineScheduler::StopAll()
{
    // Destructors of locals in stopped frames may start routines again; a few passes settle it.
    for (int pass = 0; pass < 8 && m_runningCount != 0; ++pass) {
        // The size is read again on each step, since destructors run by StopState may start
        // routines and add slots.
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            RoutineState& state = *m_slots[i];
            if (state.generation != 0) {
                UnlinkOwner(state);
                StopState(state);
            }
        }
    }
}

// Does nothing for a state without an owner, so Release can call it again after StopAllOf or
// StopAll has already unlinked.
void RoutineScheduler::UnlinkOwner(RoutineState& state)
{
    Component* owner = state.owner;
    if (owner == nullptr) {
        return;
    }
    if (state.ownerPrevious != nullptr) {
        state.ownerPrevious->ownerNext = state.ownerNext;
    } else {
        owner->m_routines = state.ownerNext;
    }
    if (state.ownerNext != nullptr) {
        state.ownerNext->ownerPrevious = state.ownerPrevious;
    }
    state.owner = nullptr;
    state.ownerPrevious = nullptr;
    state.ownerNext = nullptr;
}

// Continues the innermost frame, which may belong to an awaited child routine. The running flag
// keeps Stop from destroying a frame that is on the call stack; what happened meanwhile is settled
// after control returns.
void RoutineScheduler::Resume(RoutineState& state)
{
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.finished || state.faulted || state.stopRequested) {
        Release(state);
    }
}

void RoutineScheduler::Release(RoutineState& state)
{
    if (state.generation == 0) {
        return;
    }
    Unplace(state);
    UnlinkOwner(state);
    // From here handles to this routine are stale, and a nested Release of the same state returns
    // early.
    state.generation = 0;
    state.current = {};
    Routine::Handle root = std::exchange(state.root, {});
    --m_runningCount;
    if (root) {
        // Destroying the root destroys the frames it awaits; their locals' destructors may call
        // back into the scheduler, which now sees this slot as free but not yet reusable.
        root.destroy();
    }
    // Freed only after the frames are gone, so a routine started by one of their destructors gets
    // another slot.
    m_freeSlots.push_back(state.slot);
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> current, const detail::WaitSpec& spec)
{
    // Remembers the frame that waited, not the root, so that Resume continues a nested routine
    // where it left off.
    state.current = current;
    state.wait = spec;
    const int32_t frame = m_app.FrameCount();
    switch (spec.kind) {
    case WaitKind::EndOfFrame:
        Place(state, RoutineList::EndOfFrame);
        return;
    case WaitKind::FixedStep:
        Place(state, RoutineList::FixedStep);
        return;
    case WaitKind::Frames:
        // Waiting 3 frames from frame 10 makes the routine due in frame 13.
        state.readyFrame = frame + spec.frames;
        break;
    case WaitKind::ScaledSeconds:
        // Even a wait of zero seconds holds until the next frame; the time is tested on top of
        // that.
        state.readyFrame = frame + 1;
        state.readyTime = m_app.TimeSinceStartSeconds() + spec.seconds;
        break;
    case WaitKind::RealSeconds:
        state.readyFrame = frame + 1;
        state.readyTime = m_app.RealtimeSinceStartSeconds() + spec.seconds;
        break;
    default:
        state.readyFrame = frame + 1;
        break;
    }
    Place(state, RoutineList::Frame);
}

// Must be called while an exception is being handled, because the bare throw below rethrows it to
// read its message. It only flags and reports; the caller's side has to release the state.
void RoutineScheduler::Fault(RoutineState& state)
{
    state.faulted = true;
    std::string text = "Routine stopped by an exception";
    try {
        throw;
    } catch (const std::exception& error) {
        text += ": ";
        text += error.what();
    } catch (...) {
    }
    m_app.ReportError(text);
}

void RoutineScheduler::Finish(RoutineState& state)
{
    state.finished = true;
}

// The two walk kinds name the spare vectors, so Unplace clears the right entry when a routine is
// stopped while its list is being walked.
std::vector<RoutineState*>& RoutineScheduler::ListOf(RoutineList list)
{
    switch (list) {
    case RoutineList::EndOfFrame:
        return m_endOfFrameList;
    case RoutineList::FixedStep:
        return m_fixedList;
    case RoutineList::EndOfFrameWalk:
        return m_endOfFrameSpare;
    case RoutineList::FixedStepWalk:
        return m_fixedSpare;
    default:
        return m_frameList;
    }
}

void RoutineScheduler::Place(RoutineState& state, RoutineList list)
{
    // A routine resumed from the frame list is still in it, so waiting for a frame again keeps its
    // place and the resume order.
    if (state.list == list) {
        return;
    }
    Unplace(state);
    std::vector<RoutineState*>& target = ListOf(list);
    state.list = list;
    state.listIndex = static_cast<int32_t>(target.size());
    target.push_back(&state);
}

void RoutineScheduler::Unplace(RoutineState& state)
{
    if (state.list == RoutineList::None) {
        return;
    }
    std::vector<RoutineState*>& list = ListOf(state.list);
    const std::size_t index = static_cast<std::size_t>(state.listIndex);
    const bool frameList = state.list == RoutineList::Frame;
    state.list = RoutineList::None;
    state.listIndex = -1;
    // The last entry can simply be dropped, but not during a walk, which counts on the vector not
    // shrinking.
    if (frameList && !m_walkingFrameList && index + 1 == list.size()) {
        list.pop_back();
        return;
    }
    // Other entries leave a null hole, so the stored indices of the rest stay valid.
    list[index] = nullptr;
    if (frameList) {
        ++m_frameHoles;
        // Compacts once more than half are holes: with 10 entries, the sixth hole triggers it.
        if (!m_walkingFrameList && m_frameHoles * 2 > m_frameList.size()) {
            CompactFrameList();
        }
    }
}

// Closes the holes in order and rewrites each stored index. It must not run during a walk, which
// would then skip entries.
void RoutineScheduler::CompactFrameList()
{
    std::size_t write = 0;
    for (std::size_t read = 0; read < m_frameList.size(); ++read) {
        RoutineState* state = m_frameList[read];
        if (state != nullptr) {
            state->listIndex = static_cast<int32_t>(write);
            m_frameList[write++] = state;
        }
    }
    m_frameList.resize(write);
    m_frameHoles = 0;
}

bool RoutineScheduler::IsReady(RoutineState& state)
{
    if (m_app.FrameCount() < state.readyFrame) {
        return false;
    }
    const detail::WaitSpec& wait = state.wait;
    switch (wait.kind) {
    case WaitKind::ScaledSeconds:
        return m_app.TimeSinceStartSeconds() + TIME_SLACK_SECONDS >= state.readyTime;
    case WaitKind::RealSeconds:
        return m_app.RealtimeSinceStartSeconds() + TIME_SLACK_SECONDS >= state.readyTime;
    case WaitKind::Routine:
        // An awaited routine that finished, faulted or was stopped ends the wait, and so does an
        // empty handle.
        return !IsRunning(wait.routine);
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Poll:
        break;
    default:
        return true;
    }
    // Conditions are the system's code: one that throws ends its routine like a throwing step.
    try {
        if (wait.kind == WaitKind::Poll) {
            return !wait.poll(wait.pollTarget);
        }
        // An empty condition counts as true, which ends a WaitUntil but keeps a WaitWhile waiting.
        const bool value = *wait.condition ? (*wait.condition)() : true;
        return wait.kind == WaitKind::Until ? value : !value;
    } catch (...) {
        Fault(state);
        // Released here because no Resume follows for this routine. The walk is still going on, so
        // its entry becomes a hole.
        Release(state);
        return false;
    }
}

void RoutineScheduler::ResumeFrameWaiters()
{
    const bool outerWalk = m_walkingFrameList;
    m_walkingFrameList = true;
    // Routines added during the walk land past this count and are left for a later one. Access is
    // by index because such additions may reallocate the vector.
    const std::size_t count = m_frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = m_frameList[i];
        if (state != nullptr && IsReady(*state)) {
            Resume(*state);
        }
    }
    // A nested walk restores the flag as set, leaving compaction to the outermost one.
    m_walkingFrameList = outerWalk;
    if (!m_walkingFrameList && m_frameHoles != 0) {
        CompactFrameList();
    }
}

void RoutineScheduler::ResumeSwapped(std::vector<RoutineState*>& list, std::vector<RoutineState*>& spare,
                                     RoutineList walkKind)
{
    // A spare that is not empty means this list is already being walked further up the call stack.
    if (list.empty() || !spare.empty()) {
        return;
    }
    // The swap leaves the list empty for new waits, so a routine that waits for the same phase
    // again is resumed in the next pass, not endlessly in this one.
    spare.swap(list);
    for (RoutineState* state : spare) {
        if (state != nullptr) {
            state->list = walkKind;
        }
    }
    for (std::size_t i = 0; i < spare.size(); ++i) {
        RoutineState* state = spare[i];
        if (state == nullptr) {
            continue;
        }
        // Detached before it runs, so its next wait is placed afresh in whichever list it needs.
        spare[i] = nullptr;
        state->list = RoutineList::None;
        state->listIndex = -1;
        Resume(*state);
    }
    spare.clear();
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeSwapped(m_endOfFrameList, m_endOfFrameSpare, RoutineList::EndOfFrameWalk);
}

void RoutineScheduler::ResumeFixedStep()
{
    ResumeSwapped(m_fixedList, m_fixedSpare, RoutineList::FixedStepWalk);
}

}
