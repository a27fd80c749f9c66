#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {

class Application;

namespace detail {

// The application's list of active-and-enabled components (in the order they became so) and the
// queue of components whose start hook is due. Removals during a walk leave a hole that is closed
// after the walk; additions during a walk are appended and not visited by it, so no hook runs
// on a component that joined during the same walk.
class ComponentLists {
public:
    explicit ComponentLists(Application& app) : m_app(app) {}

    void AddLive(Component* component);
    void RemoveLive(Component* component);
    void QueueStart(Component* component);
    void RemoveStart(Component* component);

    // Runs every start hook that is due, including those of components that became due meanwhile.
    void RunStarts();

    // Calls `hook` on each live component; `startedOnly` skips those whose start hook has not run.
    template<class Hook>
    void ForEachLive(bool startedOnly, const char* hookName, Hook&& hook)
    {
        ++m_walkDepth;
        const std::size_t count = m_live.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = m_live[i];
            if (component == nullptr || (startedOnly && !component->m_started)) {
                continue;
            }
            try {
                hook(*component);
            } catch (...) {
                ReportHookFault(hookName, std::current_exception());
            }
        }
        --m_walkDepth;
        if (m_walkDepth == 0 && m_holes != 0) {
            Compact();
        }
    }

    std::size_t LiveCount() const { return m_live.size() - m_holes; }

    // Runs one hook of one component, reporting an exception instead of letting it through.
    template<class Hook>
    void Guard(const char* hookName, Hook&& hook)
    {
        try {
            hook();
        } catch (...) {
            ReportHookFault(hookName, std::current_exception());
        }
    }

    void ReportHookFault(const char* hookName, std::exception_ptr fault) const;

private:
    void Compact();

    Application& m_app;
    std::vector<Component*> m_live;
    std::size_t m_holes = 0;
    int32_t m_walkDepth = 0;
    std::vector<Component*> m_starts;
    bool m_runningStarts = false;
};

}
}
