/*
 * Keeps three callback lists indexed by state number, all sized in the constructor, and changes
 * state only in Update. SetState merely records the wish; Update then runs the exit callback,
 * switches and runs the enter callback. Callback checks the index against the list, so NO_STATE or
 * a number out of range simply runs nothing.
 */
#include "gameplay/StateMachine/StateMachine.h"

#include <string>

#include "core/Debugging/Debugger.h"
#include "platform/engine/Time.h"

namespace QVGameplay
{

StateMachine::StateMachine(std::int32_t nStates, bool debug) : m_debug(debug)
{
    const std::size_t count = nStates > 0 ? static_cast<std::size_t>(nStates) : 0;
    m_onEnterFunc.resize(count);
    m_onExitFunc.resize(count);
    m_onUpdateFunc.resize(count);
}

void StateMachine::RegisterState(std::int32_t state, Function onEnter, Function onUpdate, Function onExit)
{
    if (state < 0 || static_cast<std::size_t>(state) >= m_onEnterFunc.size())
    {
        return;
    }
    m_onEnterFunc[state] = std::move(onEnter);
    m_onUpdateFunc[state] = std::move(onUpdate);
    m_onExitFunc[state] = std::move(onExit);
}

void StateMachine::SetState(std::int32_t state)
{
    m_NextState = state;
    if (m_debug)
    {
        QVCore::Debugging::Debugger::Log("SET From " + std::to_string(m_currentState) + " to " +
                                         std::to_string(m_NextState));
    }
}

// A copy, so that a callback registering its own state again cannot free what is running.
StateMachine::Function StateMachine::Callback(const std::vector<Function>& list, std::int32_t state)
{
    if (state < 0 || static_cast<std::size_t>(state) >= list.size())
    {
        return {};
    }
    return list[state];
}

void StateMachine::Update()
{
    m_time += Platform::Time::DeltaTime();
    if (m_NextState != m_currentState)
    {
        // m_NextState is read again after the exit callback, while m_currentState is still the old
        // state, so a SetState made during exit redirects this very change.
        Execute(Callback(m_onExitFunc, m_currentState));
        if (m_debug)
        {
            QVCore::Debugging::Debugger::Log("From " + std::to_string(m_currentState) + " to " +
                                             std::to_string(m_NextState));
        }
        m_lastState = m_currentState;
        m_currentState = m_NextState;
        Execute(Callback(m_onEnterFunc, m_currentState));
        // Reset after the enter callback, which therefore still sees the old state's time; the
        // update callback below starts at 0.
        m_time = 0.0f;
    }
    Execute(Callback(m_onUpdateFunc, m_currentState));
}

}
