#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

namespace detail {
struct RoutineState;
}

// Handle to a started routine. Copyable; stays safe after the routine has ended (it then reports
// not running and `Stop` does nothing). Main thread only.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;

    // Stops the routine: its coroutine frame (and every frame of routines it awaits) is destroyed,
    // so its locals are destructed. A routine stopping itself ends at its next wait.
    void Stop() const;

    bool IsEmpty() const { return m_generation == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

// Waits a routine can `co_await`. Every wait except end-of-frame and fixed-step resumes in the
// routine phase of a later frame, never in the frame it was awaited in.
struct WaitNextFrame {};
struct WaitFrames {
    int32_t count = 1;  // frames; values below 1 count as 1
};
// Scaled time: stands still while the time scale is 0.
struct WaitSeconds {
    double seconds = 0.0;
};
// Unscaled time: goes on whatever the time scale.
struct WaitRealSeconds {
    double seconds = 0.0;
};
// Resumes after rendering, in the end-of-frame phase of the current frame.
struct WaitEndOfFrame {};
// Resumes right after the next fixed step's hooks (frames without a fixed step do not resume it).
struct WaitFixedStep {};
// Checked once per frame in the routine phase, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Base for wait objects of the system (e.g. a wait for a worker-thread task): the routine waits
// while `KeepWaiting()` is true, checked once per frame in the routine phase, from the next frame on.
// Any type with a `bool KeepWaiting()` member can be awaited the same way, by reference (the object
// must outlive the wait) or by `std::shared_ptr`.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

template<class T>
concept KeepWaitingObject = requires(T& object) {
    { object.KeepWaiting() } -> std::convertible_to<bool>;
};

namespace detail {

enum class WaitKind : uint8_t {
    None,
    Frames,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Until,
    While,
    Poll,
    Routine,
};

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    int32_t frames = 1;
    double seconds = 0.0;
    const std::function<bool()>* condition = nullptr;
    void* pollTarget = nullptr;
    bool (*poll)(void*) = nullptr;
    RoutineHandle routine;
};

inline WaitSpec MakeWait(WaitKind kind, int32_t frames = 1)
{
    WaitSpec spec;
    spec.kind = kind;
    spec.frames = frames;
    return spec;
}

// Records the wait of the routine whose innermost frame is `current` (implemented by the scheduler).
void SuspendRoutine(RoutineState* state, std::coroutine_handle<> current, const WaitSpec& spec);
void ReportRoutineFault(RoutineState* state);
void FinishRoutine(RoutineState* state);

template<class Promise>
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> handle) const
    {
        SuspendRoutine(handle.promise().m_state, handle, spec);
    }
    void await_resume() const noexcept {}
};

template<class Promise, class T>
struct SharedWaitAwaiter {
    std::shared_ptr<T> target;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> handle) const
    {
        WaitSpec spec;
        spec.kind = WaitKind::Poll;
        spec.pollTarget = target.get();
        spec.poll = [](void* object) { return static_cast<bool>(static_cast<T*>(object)->KeepWaiting()); };
        SuspendRoutine(handle.promise().m_state, handle, spec);
    }
    void await_resume() const noexcept {}
};

}

// The return type of a routine: `Routine Blink() { co_await WaitSeconds{0.5}; ... }`.
// Lazily started: nothing runs until it is given to `StartRoutine` (of a component or of the
// application) or awaited by another routine. Move-only; destroying an unstarted routine
// destroys its frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !m_handle; }

    // Gives up ownership of the frame (used by the scheduler).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset()
    {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;

    struct ChildAwaiter;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsEmpty(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    detail::RoutineState* m_state = nullptr;
    std::coroutine_handle<> m_continuation;
    bool m_faulted = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) const noexcept
        {
            promise_type& promise = handle.promise();
            if (promise.m_continuation && !promise.m_faulted) {
                return promise.m_continuation;
            }
            if (!promise.m_continuation) {
                detail::FinishRoutine(promise.m_state);
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void return_void() {}
    void unhandled_exception()
    {
        m_faulted = true;
        detail::ReportRoutineFault(m_state);
    }

    detail::WaitAwaiter<promise_type> await_transform(WaitNextFrame) { return {detail::MakeWait(detail::WaitKind::Frames)}; }
    detail::WaitAwaiter<promise_type> await_transform(WaitFrames wait)
    {
        return {detail::MakeWait(detail::WaitKind::Frames, wait.count < 1 ? 1 : wait.count)};
    }
    detail::WaitAwaiter<promise_type> await_transform(WaitSeconds wait)
    {
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::ScaledSeconds);
        spec.seconds = wait.seconds;
        return {spec};
    }
    detail::WaitAwaiter<promise_type> await_transform(WaitRealSeconds wait)
    {
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::RealSeconds);
        spec.seconds = wait.seconds;
        return {spec};
    }
    detail::WaitAwaiter<promise_type> await_transform(WaitEndOfFrame) { return {detail::MakeWait(detail::WaitKind::EndOfFrame)}; }
    detail::WaitAwaiter<promise_type> await_transform(WaitFixedStep) { return {detail::MakeWait(detail::WaitKind::FixedStep)}; }
    // The condition lives in the awaited object, which lasts until the wait ends.
    detail::WaitAwaiter<promise_type> await_transform(const WaitUntil& wait)
    {
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::Until);
        spec.condition = &wait.condition;
        return {spec};
    }
    detail::WaitAwaiter<promise_type> await_transform(const WaitWhile& wait)
    {
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::While);
        spec.condition = &wait.condition;
        return {spec};
    }
    // Waits until another started routine has ended (finished or stopped).
    detail::WaitAwaiter<promise_type> await_transform(RoutineHandle routine)
    {
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::Routine);
        spec.routine = routine;
        return {spec};
    }
    // Runs the awaited routine at once, as part of this one; this routine goes on when it ends.
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }
    // A named routine is taken over by the wait (it is empty afterwards).
    ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{std::move(child)}; }

    template<class T>
        requires KeepWaitingObject<std::remove_cvref_t<T>>
    detail::WaitAwaiter<promise_type> await_transform(T&& object)
    {
        using Target = std::remove_cvref_t<T>;
        detail::WaitSpec spec = detail::MakeWait(detail::WaitKind::Poll);
        spec.pollTarget = const_cast<Target*>(&object);
        spec.poll = [](void* target) { return static_cast<bool>(static_cast<Target*>(target)->KeepWaiting()); };
        return {spec};
    }

    template<class T>
        requires KeepWaitingObject<T>
    detail::SharedWaitAwaiter<promise_type, T> await_transform(std::shared_ptr<T> object)
    {
        return {std::move(object)};
    }
};

inline std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept
{
    promise_type& promise = child.m_handle.promise();
    promise.m_state = parent.promise().m_state;
    promise.m_continuation = parent;
    return child.m_handle;
}

}
