#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Contact.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Platform {

class SceneObject;
class Transform;
class Application;

namespace detail {
class ComponentLists;
}

// A message handler: receives the optional text of a message sent to its object by name.
using MessageHandler = std::function<void(const std::string& text)>;

// Base of every behaviour attached to a scene object. Components are made by
// `SceneObject::AddComponent<T>()`, owned by their object, and destroyed with it or by
// `Destroy`/`DestroyNow`. `Owner()` is valid from the constructor on.
//
// Hooks are called by the engine on the main thread, in the frame phases written down in
// Application.h. An exception thrown by a hook is caught and reported; it does not stop the frame.
// - OnCreated: once, when the object is first active in the hierarchy (at once if it already is).
// - OnEnabled / OnDisabled: each time the component becomes active-and-enabled / stops being so.
// - OnStart: once, before the component's first fixed-step or frame hook.
// - OnFrame, OnLateFrame, OnFixedStep: while active-and-enabled and started.
// - OnDestroyed: once, when the component is really destroyed (after OnDisabled), provided
//   OnCreated has run.
// - OnAppPause, OnAppQuit: active-and-enabled components, in enable order.
// - Contact hooks: called by the physics service after its step (see Contact.h).
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }
    // Destroy was called on this component or its object and has not happened yet.
    bool IsPendingDestroy() const;

    template<class T>
    T* GetComponent() const;
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template<class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts the routine at once (it runs to its first wait inside this call). The routine belongs
    // to this component: it is stopped when the component is destroyed or its object stops being
    // active in the hierarchy; disabling the component alone does not stop it. On an object that is
    // not active in the hierarchy nothing starts and an empty handle is returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Handlers for messages sent to this component's object by name (Messages.h). Several
    // components of one object may handle the same name; each is called. Registering a name again
    // replaces this component's handler for it.
    void RegisterMessageHandler(std::string handlerName, MessageHandler handler);
    void UnregisterMessageHandler(const std::string& handlerName);
    // Calls this component's handler for the name; false when it has none.
    bool ReceiveMessage(const std::string& handlerName, const std::string& text);

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

private:
    void MakeLive();
    void MakeDormant();

    friend class SceneObject;
    friend class SceneRegistry;
    friend class detail::ComponentLists;
    friend void Destroy(Component* component);
    friend void DestroyNow(Component* component);
    friend class RoutineScheduler;

    struct HandlerEntry {
        std::string name;
        MessageHandler handler;
    };

    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_live = false;  // counted as active-and-enabled: in the frame list, OnEnabled sent
    bool m_destroying = false;
    bool m_pendingDestroy = false;
    int32_t m_listIndex = -1;
    int32_t m_startIndex = -1;
    detail::RoutineState* m_routines = nullptr;
    std::vector<HandlerEntry> m_handlers;
};

}

#include "platform/engine/SceneObject.h"
