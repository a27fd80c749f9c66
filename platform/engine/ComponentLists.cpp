/*
 * Holds the live components and the queue of pending starts as plain pointer arrays, with each
 * component storing its own index in both. The stored index makes removal direct: the slot is
 * nulled instead of shifting the others, so readers must skip nulls. Live slots are closed up
 * later, when no walk is in progress, while the start queue is emptied at the end of its pass.
 */
#include "platform/engine/detail/ComponentLists.h"

#include "platform/engine/Application.h"

namespace Platform::detail {

void ComponentLists::AddLive(Component* component)
{
    component->m_listIndex = static_cast<int32_t>(m_live.size());
    m_live.push_back(component);
}

// An index of -1 means not listed, so repeated removal is harmless. While `m_walkDepth` is nonzero
// the array neither shrinks nor moves, so positions held by a walk stay valid.
void ComponentLists::RemoveLive(Component* component)
{
    const int32_t index = component->m_listIndex;
    if (index < 0) {
        return;
    }
    component->m_listIndex = -1;
    if (m_walkDepth == 0 && static_cast<std::size_t>(index) + 1 == m_live.size()) {
        m_live.pop_back();
        return;
    }
    m_live[static_cast<std::size_t>(index)] = nullptr;
    ++m_holes;
    // Compacts once more than half the slots are holes: with 4 slots, 2 holes give 4 > 4 and wait,
    // while a third gives 6 > 4 and compacts.
    if (m_walkDepth == 0 && m_holes * 2 > m_live.size()) {
        Compact();
    }
}

// Closes the holes in place, keeping the order and rewriting each stored index. `write` never
// passes `read`, so no unread slot is overwritten.
void ComponentLists::Compact()
{
    std::size_t write = 0;
    for (std::size_t read = 0; read < m_live.size(); ++read) {
        Component* component = m_live[read];
        if (component != nullptr) {
            component->m_listIndex = static_cast<int32_t>(write);
            m_live[write++] = component;
        }
    }
    m_live.resize(write);
    m_holes = 0;
}

void ComponentLists::QueueStart(Component* component)
{
    // Refuses a component already queued or already started, which keeps OnStart to one call.
    if (component->m_startIndex >= 0 || component->m_started) {
        return;
    }
    component->m_startIndex = static_cast<int32_t>(m_starts.size());
    m_starts.push_back(component);
}

void ComponentLists::RemoveStart(Component* component)
{
    const int32_t index = component->m_startIndex;
    if (index < 0) {
        return;
    }
    component->m_startIndex = -1;
    m_starts[static_cast<std::size_t>(index)] = nullptr;
}

void ComponentLists::RunStarts()
{
    // A nested call from inside a start hook returns here; the outer loop picks up whatever was
    // added.
    if (m_runningStarts || m_starts.empty()) {
        return;
    }
    m_runningStarts = true;
    // Start hooks may enable further components; their starts run in this same pass.
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        Component* component = m_starts[i];
        if (component == nullptr) {
            continue;
        }
        // The slot and index are released before the hook, so a component that disables or
        // destroys itself in OnStart has no queue entry left to remove.
        m_starts[i] = nullptr;
        component->m_startIndex = -1;
        if (!component->m_live || component->m_started) {
            continue;
        }
        // Set before the call so that disabling and enabling again inside OnStart does not queue a
        // second start.
        component->m_started = true;
        Guard("OnStart", [component] { component->OnStart(); });
    }
    m_starts.clear();
    m_runningStarts = false;
}

void ComponentLists::ReportHookFault(const char* hookName, std::exception_ptr fault) const
{
    std::string text = std::string("Component hook ") + hookName + " threw";
    try {
        // Rethrowing is how the stored exception's type is recovered. One derived from
        // std::exception adds its message; for other types the report names just the hook.
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        text += ": ";
        text += error.what();
    } catch (...) {
    }
    m_app.ReportError(text);
}

}
