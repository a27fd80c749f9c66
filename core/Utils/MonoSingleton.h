#pragma once

#include <typeindex>

#include "core/Utils/BaseBehaviour.h"
#include "core/Utils/SingletonRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::Utils {

// Base of every component of which at most one instance may exist (per application). The instance
// is found in the loaded scenes or created on first use, kept across scene loads, and set up once
// through `Init`, whichever comes first: the engine's creation call or `Instance`. A later
// component of the same type destroys itself at once when created. Main thread only.
//
// Deriving types put their set-up in `Init`; if they override `OnCreated` or `OnAppQuit` they must
// call these bases first.
template<class T>
class MonoSingleton : public BaseBehaviour {
public:
    // The instance, found or created; null while the app is quitting and no instance exists, and
    // when no application exists.
    static T* Instance();
    // An instance is registered and alive; never creates one.
    static bool Exist();
    // The instance seen as the derived type D (null when it is not one).
    template<class D>
    static D* GetTypedInstance()
    {
        return dynamic_cast<D*>(Instance());
    }
    // Does nothing; calling it through `Instance()` makes sure the instance exists.
    void Touch() {}

    static bool isTemporaryInstance();
    static void SetIsTemporaryInstance(bool value);

    virtual bool PerisistBetweenScenes() const { return false; }

    void OnCreated() override;
    void OnAppQuit() override;

protected:
    virtual void Init() = 0;

private:
    static SingletonRegistry::State* State() { return SingletonRegistry::CurrentState(typeid(T)); }
    static void InitialiseRegistered(SingletonRegistry::State& state);
};

template<class T>
T* MonoSingleton<T>::Instance()
{
    SingletonRegistry::State* state = State();
    if (state == nullptr) {
        return nullptr;
    }
    if (auto* live = static_cast<T*>(state->instance.Get()); live != nullptr && !live->IsPendingDestroy()) {
        return live;
    }
    // A type with no instance never received the quit call itself, so the app's own flag counts too.
    if (state->isQuitting.quitting || Platform::Application::Current()->IsQuitting()) {
        return nullptr;
    }
    if (T* found = Platform::SceneManager::FindFirst<T>(true)) {
        state->instance = found;
    } else {
        state->isTemporaryInstance = true;
        Platform::SceneObject* object = Platform::SceneObject::Create(SingletonRegistry::FullTypeName(typeid(T)));
        // Its creation call registers and initialises it when the object is active.
        T* created = object->AddComponent<T>();
        if (!state->instance) {
            state->instance = created;
        }
    }
    InitialiseRegistered(*state);
    return static_cast<T*>(state->instance.Get());
}

template<class T>
bool MonoSingleton<T>::Exist()
{
    SingletonRegistry::State* state = State();
    return state != nullptr && state->instance && !state->instance->IsPendingDestroy();
}

template<class T>
bool MonoSingleton<T>::isTemporaryInstance()
{
    SingletonRegistry::State* state = State();
    return state != nullptr && state->isTemporaryInstance;
}

template<class T>
void MonoSingleton<T>::SetIsTemporaryInstance(bool value)
{
    if (SingletonRegistry::State* state = State()) {
        state->isTemporaryInstance = value;
    }
}

template<class T>
void MonoSingleton<T>::OnCreated()
{
    SingletonRegistry::State* state = State();
    if (state == nullptr) {
        return;
    }
    if (!state->instance || state->instance->IsPendingDestroy()) {
        state->instance = static_cast<Platform::Component*>(this);
    } else if (state->instance.Get() != this) {
        Platform::DestroyNow(this);
        return;
    }
    InitialiseRegistered(*state);
}

template<class T>
void MonoSingleton<T>::OnAppQuit()
{
    if (SingletonRegistry::State* state = State()) {
        state->isQuitting.quitting = true;
    }
}

template<class T>
void MonoSingleton<T>::InitialiseRegistered(SingletonRegistry::State& state)
{
    if (state.isInitialized || !state.instance) {
        return;
    }
    auto* instance = static_cast<T*>(state.instance.Get());
    Platform::KeepAcrossLoads(&instance->Owner());
    state.isInitialized = true;
    static_cast<MonoSingleton<T>*>(instance)->Init();
}

}
