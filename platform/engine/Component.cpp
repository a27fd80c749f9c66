/*
 * Keeps a component's enabled flag, its place in the application's lists and its hooks in step,
 * and forwards routines and named messages. Enabling or disabling passes through one pair of
 * transitions, which update the lists before they call the hook. Whether a component is live is
 * tracked apart from whether it is enabled, since an enabled component on an inactive object is
 * not live. The frame lists and the routine scheduler belong to the current application, so most
 * operations need one to exist.
 */
#include "platform/engine/Component.h"

#include <cassert>

#include "platform/engine/Application.h"
#include "platform/engine/detail/ComponentLists.h"
#include "platform/engine/detail/RoutineScheduler.h"

namespace Platform {

// The owner comes from a variable that must be set before construction starts, which is why
// derived constructors can already use `Owner()`.
Component::Component() : m_owner(detail::s_constructingOwner)
{
    assert(m_owner != nullptr && "components are made by SceneObject::AddComponent");
}

// Leaves no pointer to this component in the live and start lists. Both removals do nothing when
// it is not listed, and with no current application the list and routine cleanup is skipped.
Component::~Component()
{
    detail::ObjectTable::Remove(Id());
    if (Application* app = Application::Current()) {
        app->Components().RemoveLive(this);
        app->Components().RemoveStart(this);
        app->Routines().StopAllOf(*this);
    }
}

Transform& Component::GetTransform() const
{
    return m_owner->GetTransform();
}

const std::string& Component::Name() const
{
    return m_owner->Name();
}

bool Component::IsPendingDestroy() const
{
    return m_pendingDestroy || m_owner->IsPendingDestroy();
}

bool Component::IsActiveAndEnabled() const
{
    return m_live;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    // The new flag is stored even when no transition can happen yet; no hook runs on this path.
    if (!m_created || !m_owner->IsActiveInHierarchy()) {
        return;
    }
    // Testing `m_live` as well avoids a second list entry or a repeated hook, and a component
    // being destroyed is not revived.
    if (enabled && !m_live && !m_destroying) {
        MakeLive();
    } else if (!enabled && m_live) {
        MakeDormant();
    }
}

// State and lists are updated before the hook, so code in OnEnabled sees a live component and may
// disable it again straight away.
void Component::MakeLive()
{
    detail::ComponentLists& lists = Application::Current()->Components();
    m_live = true;
    lists.AddLive(this);
    if (!m_started) {
        lists.QueueStart(this);
    }
    lists.Guard("OnEnabled", [this] { OnEnabled(); });
}

void Component::MakeDormant()
{
    detail::ComponentLists& lists = Application::Current()->Components();
    m_live = false;
    lists.RemoveLive(this);
    // A component disabled before its start ran loses its queue entry but keeps `m_started` false,
    // so the next `MakeLive` queues it again.
    lists.RemoveStart(this);
    lists.Guard("OnDisabled", [this] { OnDisabled(); });
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // `m_enabled` is not tested: a disabled component on an active object can still start
    // routines.
    if (routine.IsEmpty() || m_destroying || !m_owner->IsActiveInHierarchy()) {
        return {};
    }
    return Application::Current()->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle)
{
    Application::Current()->Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    Application::Current()->Routines().StopAllOf(*this);
}

void Component::RegisterMessageHandler(std::string handlerName, MessageHandler handler)
{
    // Replacing in place keeps at most one entry per name, which lets removal and delivery stop at
    // the first match.
    for (HandlerEntry& entry : m_handlers) {
        if (entry.name == handlerName) {
            entry.handler = std::move(handler);
            return;
        }
    }
    m_handlers.push_back(HandlerEntry{std::move(handlerName), std::move(handler)});
}

void Component::UnregisterMessageHandler(const std::string& handlerName)
{
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        if (it->name == handlerName) {
            m_handlers.erase(it);
            return;
        }
    }
}

bool Component::ReceiveMessage(const std::string& handlerName, const std::string& text)
{
    for (const HandlerEntry& entry : m_handlers) {
        // An entry registered with an empty function counts as no handler, so the result is false.
        if (entry.name == handlerName && entry.handler) {
            // A copy: the handler may replace or remove itself while it runs.
            const MessageHandler handler = entry.handler;
            handler(text);
            // Returning at once matters: the handler may have changed `m_handlers`, leaving the
            // loop's iterators invalid.
            return true;
        }
    }
    return false;
}

}
