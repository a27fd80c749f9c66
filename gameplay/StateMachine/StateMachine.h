#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace QVGameplay
{

// A small plain object a component owns to run its own states, the values 0..n-1 of one of its
// enumerations. A change asked for by `SetState` waits for the owner's next `Update`, so exit and
// enter callbacks always run from the owner's frame step, never inside another callback; of several
// requests between two updates only the last counts, and asking for the current state again does
// nothing. Main thread only.
class StateMachine
{
public:
    using Function = std::function<void()>;

    static constexpr std::int32_t NO_STATE = -1;

    // `nStates` is the number of states, typically the enumeration's last, counting member.
    template<class E>
    requires std::is_enum_v<E>
    explicit StateMachine(E nStates) : StateMachine(static_cast<std::int32_t>(nStates), false) {}
    StateMachine(std::int32_t nStates, bool debug);

    // Stores the callbacks (each may be empty) of `state`, replacing earlier ones. A state outside
    // 0..n-1 is ignored.
    template<class E>
    requires std::is_enum_v<E>
    void RegisterState(E state, Function onEnter, Function onUpdate, Function onExit)
    {
        RegisterState(static_cast<std::int32_t>(state), std::move(onEnter), std::move(onUpdate), std::move(onExit));
    }
    void RegisterState(std::int32_t state, Function onEnter, Function onUpdate, Function onExit);

    template<class E>
    requires std::is_enum_v<E>
    void SetState(E state) { SetState(static_cast<std::int32_t>(state)); }
    void SetState(std::int32_t state);

    template<class E>
    requires std::is_enum_v<E>
    bool IsState(E state) const { return m_currentState == static_cast<std::int32_t>(state); }

    // `NO_STATE` until the first change has been carried out.
    std::int32_t GetState() const { return m_currentState; }
    std::int32_t GetLastState() const { return m_lastState; }
    // Seconds of scaled frame time since the current state was entered.
    float GetStateTime() const { return m_time; }

    // Called by the owner once per frame: counts the frame time, carries out a pending change
    // (exit of the old state, then enter of the new one, with the time reset to 0) and then runs the
    // current state's update callback.
    void Update();

    static void Execute(const Function& f)
    {
        if (f)
        {
            f();
        }
    }

private:
    static Function Callback(const std::vector<Function>& list, std::int32_t state);

    std::int32_t m_currentState = NO_STATE;
    std::int32_t m_NextState = NO_STATE;
    std::int32_t m_lastState = NO_STATE;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    float m_time = 0.0f;
};

}
