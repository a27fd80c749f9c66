#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace detail {
struct SceneData;
// Set while a component is being constructed so that `Component::Owner()` works in constructors.
inline SceneObject* s_constructingOwner = nullptr;
// One address per looked-up type, the key of an object's component lookups.
template<class T>
struct LookupTag {
    static constexpr char tag = 0;
};
}

// An object of a scene: name, tag, layer, active flag, place in the hierarchy, transform and an
// ordered list of components. Owned by its parent, or by its scene when it is a root; never
// delete one yourself, use `Destroy` or `DestroyNow`. Main thread only.
class SceneObject final : public Object {
public:
    static constexpr int32_t LAYER_COUNT = 32;
    static constexpr const char* DEFAULT_TAG = "Untagged";

    // Makes an active object at the root of the scene being built (inside a scene builder) or else
    // of the active scene. With no scene loaded at all, the object goes to the scene kept across loads.
    static SceneObject* Create(std::string name = "Object");
    // Makes an object as the last child of `parent` (at the root as above when null).
    static SceneObject* Create(std::string name, SceneObject* parent);
    // Makes an object at the root of a loaded scene; null when the scene is not valid.
    static SceneObject* Create(std::string name, Scene scene);

    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // 0 to 31; values outside are ignored.
    int32_t Layer() const { return m_layer; }
    void SetLayer(int32_t layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs the created and enabled hooks of every component that becomes active in the
    // hierarchy, parents before children; deactivating runs the disabled hooks and stops the
    // routines of every component that stops being active in the hierarchy.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    SceneObject* Parent() const { return m_parent; }
    SceneObject* Root();
    // Moves the object under `parent` as its last child (to its scene's root when null). With
    // `keepWorldPose` the world position, rotation and scale are kept, else the local ones.
    // Refused (false) when `parent` is this object or one of its descendants.
    bool SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(std::size_t index) const;
    int32_t SiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A direct or deeper child by a "/"-separated path of names; inactive children included.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    Scene GetScene() const;
    // Destroy was called on this object or an ancestor and the end-of-frame destroy has not
    // happened yet.
    bool IsPendingDestroy() const;

    // Adds a component of type T constructed from `args`. Its created and enabled hooks run at once
    // when the object is active in the hierarchy. Returns null when a hook destroyed it at once.
    template<class T, class... Args>
    T* AddComponent(Args&&... args);

    // Components in order; derived types match.
    template<class T>
    T* GetComponent() const;
    template<class T>
    void GetComponents(std::vector<T*>& out) const;
    template<class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first in child order. Objects not active in
    // the hierarchy are skipped unless `includeInactive`.
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template<class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template<class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template<class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(std::size_t index) const;

    // The first object in the loaded scenes (and those kept across loads) with that name or tag
    // that is active in the hierarchy and not pending destroy; null when none.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);

private:
    friend class Component;
    friend class SceneRegistry;
    friend class Transform;
    friend class Resources;
    friend void Destroy(SceneObject* object);
    friend void DestroyNow(SceneObject* object);
    friend void DestroyNow(Component* component);
    friend void KeepAcrossLoads(SceneObject* object);

    SceneObject(std::string name, detail::SceneData* scene, SceneObject* parent);

    // Takes ownership and runs the hooks due; false when a hook destroyed the component.
    bool AttachComponent(std::unique_ptr<Component> component);
    void AwakeComponent(Component* component);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(detail::SceneData* scene);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<SceneObject> child);
    bool ShouldBeActiveInHierarchy() const;
    void DestroyRecursive();

    // What a lookup of one type found among the components: the first match (already converted to
    // that type) and how many match. A component's dynamic type is fixed once it is attached, so
    // the answer only changes when the component list does; lookups are kept until then.
    struct ComponentLookup {
        const void* tag;
        const void* first;
        std::size_t matches;
    };
    template<class T>
    ComponentLookup LookupComponents() const;
    void ForgetLookups() { m_lookups.clear(); }

    std::string m_name;
    std::string m_tag = DEFAULT_TAG;
    int32_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_pendingDestroy = false;
    bool m_destroying = false;
    bool m_dormant = false;  // a template root under construction: not active until built
    detail::SceneData* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<ComponentLookup> m_lookups;
    Transform m_transform;
};

// Deferred destroy: the object (with its children and components) or the component goes at the
// end of the current frame, after the end-of-frame routines; its disabled and destroyed hooks run
// then. Until then it still works and its handles still resolve. Null or already destroyed: nothing.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroy after `delaySeconds` of scaled time, at the end of the frame in which they have passed.
void Destroy(SceneObject* object, double delaySeconds);
// Destroys at once: hooks run and memory is freed inside this call. Do not touch the object (or a
// component of it) after the call, even from one of its own hooks.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);

template<class T>
void Destroy(const Ref<T>& target)
{
    Destroy(target.Get());
}
template<class T>
void DestroyNow(const Ref<T>& target)
{
    DestroyNow(target.Get());
}

// Moves the object's root into the scene that is never unloaded, so that it survives single loads.
void KeepAcrossLoads(SceneObject* object);

template<class T, class... Args>
T* SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    SceneObject* previous = std::exchange(detail::s_constructingOwner, this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::s_constructingOwner = previous;
        throw;
    }
    detail::s_constructingOwner = previous;
    T* raw = component.get();
    return AttachComponent(std::move(component)) ? raw : nullptr;
}

template<class T>
SceneObject::ComponentLookup SceneObject::LookupComponents() const
{
    // Lookups run hundreds of times per frame and a failing dynamic_cast walks the type graph
    // comparing names; a kept answer is a few pointer compares.
    const void* tag = &detail::LookupTag<T>::tag;
    for (const ComponentLookup& kept : m_lookups) {
        if (kept.tag == tag) {
            return kept;
        }
    }
    ComponentLookup found{tag, nullptr, 0};
    for (const std::unique_ptr<Component>& component : m_components) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            if (found.first == nullptr) {
                found.first = match;
            }
            ++found.matches;
        }
    }
    m_lookups.push_back(found);
    return found;
}

template<class T>
T* SceneObject::GetComponent() const
{
    return static_cast<T*>(const_cast<void*>(LookupComponents<T>().first));
}

template<class T>
void SceneObject::GetComponents(std::vector<T*>& out) const
{
    const ComponentLookup found = LookupComponents<T>();
    if (found.matches <= 1) {
        if (found.matches == 1) {
            out.push_back(static_cast<T*>(const_cast<void*>(found.first)));
        }
        return;
    }
    for (const std::unique_ptr<Component>& component : m_components) {
        if (T* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
        }
    }
}

template<class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template<class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* match = GetComponent<T>()) {
        return match;
    }
    for (const std::unique_ptr<SceneObject>& child : m_children) {
        if (T* match = child->GetComponentInChildren<T>(includeInactive)) {
            return match;
        }
    }
    return nullptr;
}

template<class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    GetComponents(out);
    for (const std::unique_ptr<SceneObject>& child : m_children) {
        child->GetComponentsInChildren(out, includeInactive);
    }
}

template<class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template<class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const
{
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
        if (!includeInactive && !object->m_activeInHierarchy) {
            continue;
        }
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template<class T>
T* Component::GetComponent() const
{
    return m_owner->GetComponent<T>();
}

template<class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_owner->GetComponentInChildren<T>(includeInactive);
}

template<class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_owner->GetComponentInParent<T>(includeInactive);
}

}
