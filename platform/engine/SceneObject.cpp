/*
 * Maintains the tree of scene objects: who owns each object, whether it is active, and how it is
 * torn down. An object is owned by exactly one list, its parent's children or its scene's roots,
 * and moves between them as a `unique_ptr`. Changes that can affect activity end in
 * `RefreshActiveInHierarchy`, which compares the cached flag with the wanted one and passes a
 * difference down the subtree, running component hooks. Destruction turns the subtree off, runs
 * the destroyed hooks, then frees the memory. Hooks can change or delete nearly anything here, so
 * handles are tested again after them.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/detail/ComponentLists.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/SceneRegistry.h"

namespace Platform {

namespace {

Application& App()
{
    Application* app = Application::Current();
    assert(app != nullptr && "scene objects need a live Application");
    return *app;
}

// Handles to the members of an owning list, taken before a walk whose hooks may add, remove or
// destroy members, so that the walk neither dangles nor visits what was added during it.
template<class T>
std::vector<Ref<T>> HandlesOf(const std::vector<std::unique_ptr<T>>& owned)
{
    std::vector<Ref<T>> handles;
    handles.reserve(owned.size());
    for (const std::unique_ptr<T>& item : owned) {
        handles.emplace_back(item.get());
    }
    return handles;
}

// Pre-order search: an object is tested before its children, and children in sibling order. An
// inactive object ends the search of its whole branch, since nothing below it can be active in the
// hierarchy.
template<class Match>
SceneObject* FindDepthFirst(SceneObject& object, const Match& match)
{
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (match(object) && !object.IsPendingDestroy()) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindDepthFirst(*object.Child(i), match)) {
            return found;
        }
    }
    return nullptr;
}

template<class Match>
SceneObject* FindInLoadedScenes(const Match& match)
{
    std::vector<Scene> scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::KeptScene());
    std::vector<SceneObject*> roots;
    for (Scene scene : scenes) {
        roots.clear();
        scene.GetRootObjects(roots);
        for (SceneObject* root : roots) {
            if (SceneObject* found = FindDepthFirst(*root, match)) {
                return found;
            }
        }
    }
    return nullptr;
}

}

SceneObject::SceneObject(std::string name, detail::SceneData* scene, SceneObject* parent)
    : m_name(std::move(name)), m_scene(scene), m_parent(parent), m_transform(*this)
{
}

// Runs no destroyed hooks itself; `DestroyRecursive` must have done that beforehand. The explicit
// clears make components go before children, whatever order the members are declared in.
SceneObject::~SceneObject()
{
    // Handles test false from here on, while the components and children are torn down.
    detail::ObjectTable::Remove(Id());
    ForgetLookups();
    m_components.clear();
    m_children.clear();
}

SceneObject* SceneObject::Create(std::string name)
{
    return Create(std::move(name), static_cast<SceneObject*>(nullptr));
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent)
{
    if (parent != nullptr) {
        // A child takes its parent's scene, so the registry's creation target matters only for
        // objects made without a parent.
        std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), parent->m_scene, parent));
        SceneObject* raw = object.get();
        parent->m_children.push_back(std::move(object));
        raw->RefreshActiveInHierarchy();
        return raw;
    }
    detail::SceneData* scene = App().Scenes().CreationTarget();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), scene, nullptr));
    SceneObject* raw = object.get();
    scene->roots.push_back(std::move(object));
    raw->RefreshActiveInHierarchy();
    return raw;
}

SceneObject* SceneObject::Create(std::string name, Scene scene)
{
    detail::SceneData* data = App().Scenes().Find(scene.Handle());
    // A scene that is still loading is accepted, and the object then stays inactive until the
    // scene is awake. One being unloaded is refused.
    if (data == nullptr || data->state == detail::SceneState::Unloading) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), data, nullptr));
    SceneObject* raw = object.get();
    data->roots.push_back(std::move(object));
    raw->RefreshActiveInHierarchy();
    return raw;
}

// A layer outside 0 to `LAYER_COUNT` - 1 is ignored and the previous one stays.
void SceneObject::SetLayer(int32_t layer)
{
    if (layer >= 0 && layer < LAYER_COUNT) {
        m_layer = layer;
    }
}

// Looks up through the ancestors, so queueing a parent makes its whole subtree count as pending at
// once, without touching the children's own flags.
bool SceneObject::IsPendingDestroy() const
{
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
        if (object->m_pendingDestroy) {
            return true;
        }
    }
    return false;
}

// Records the object's own switch even when the result does not change. Under an inactive parent,
// switching on only sets `m_activeSelf`; the hooks run later, when the parent becomes active.
void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

bool SceneObject::ShouldBeActiveInHierarchy() const
{
    if (!m_activeSelf || m_destroying || m_dormant) {
        return false;
    }
    if (m_parent != nullptr) {
        // Reads the parent's cached flag instead of walking to the root, so a parent's flag must
        // be up to date before its children are refreshed.
        return m_parent->m_activeInHierarchy;
    }
    return m_scene != nullptr && m_scene->awake;
}

void SceneObject::RefreshActiveInHierarchy()
{
    const bool active = ShouldBeActiveInHierarchy();
    // An unchanged result ends the walk here, because the children depend on this object only
    // through this flag.
    if (active == m_activeInHierarchy) {
        return;
    }
    // Written before any hook runs: children and nested calls read it, and a hook that flips the
    // object back starts its own walk, which the outer one detects by the changed flag.
    m_activeInHierarchy = active;
    Application& app = App();
    const Ref<SceneObject> self(this);
    // Hooks may add, remove or destroy components and objects, or flip this object back: walk
    // handles taken beforehand and stop as soon as the walk no longer applies.
    const std::vector<Ref<Component>> components = HandlesOf(m_components);
    for (const Ref<Component>& handle : components) {
        if (!self || m_activeInHierarchy != active) {
            return;
        }
        Component* component = handle.Get();
        if (component == nullptr) {
            continue;
        }
        if (active) {
            AwakeComponent(component);
        } else {
            if (component->m_live) {
                component->MakeDormant();
            }
            // `MakeDormant` can run code that destroys the component, so the handle is read again
            // rather than reusing the pointer.
            if (Component* still = handle.Get()) {
                app.Routines().StopAllOf(*still);
            }
        }
    }
    // The check in the loop comes before each component, so this one covers what the last
    // component's hook did.
    if (!self || m_activeInHierarchy != active) {
        return;
    }
    const std::vector<Ref<SceneObject>> children = HandlesOf(m_children);
    for (const Ref<SceneObject>& handle : children) {
        if (!self || m_activeInHierarchy != active) {
            return;
        }
        if (SceneObject* child = handle.Get()) {
            child->RefreshActiveInHierarchy();
        }
    }
}

void SceneObject::AwakeComponent(Component* component)
{
    const Ref<Component> handle(component);
    if (!component->m_created) {
        // Set before the hook, so a nested activation from inside `OnCreated` cannot run it a
        // second time.
        component->m_created = true;
        App().Components().Guard("OnCreated", [component] { component->OnCreated(); });
        if (!handle) {
            return;
        }
    }
    // All conditions are read after `OnCreated`, which may have disabled the component, switched
    // the object off or already made it live through a nested walk. A disabled component still
    // gets `OnCreated` but does not go live.
    if (component->m_enabled && !component->m_live && !component->m_destroying && m_activeInHierarchy) {
        component->MakeLive();
    }
}

// Returns false when the component was destroyed by its own hooks during the call, in which case
// the caller must not use its pointer. On an inactive object no hook runs yet; the next activation
// wakes it.
bool SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_owner = this;
    const Ref<Component> handle(raw);
    m_components.push_back(std::move(component));
    ForgetLookups();
    if (m_activeInHierarchy) {
        AwakeComponent(raw);
    }
    return static_cast<bool>(handle);
}

Component* SceneObject::ComponentAt(std::size_t index) const
{
    return index < m_components.size() ? m_components[index].get() : nullptr;
}

SceneObject* SceneObject::Root()
{
    SceneObject* object = this;
    while (object->m_parent != nullptr) {
        object = object->m_parent;
    }
    return object;
}

SceneObject* SceneObject::Child(std::size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* object = m_parent; object != nullptr; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

// Hands ownership to the caller, who must put the object into another list or it is destroyed with
// the returned pointer. `m_scene` is left as it was.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner()
{
    std::vector<std::unique_ptr<SceneObject>>& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->roots;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const std::unique_ptr<SceneObject>& entry) { return entry.get() == this; });
    assert(found != siblings.end());
    std::unique_ptr<SceneObject> owned = std::move(*found);
    siblings.erase(found);
    m_parent = nullptr;
    return owned;
}

void SceneObject::SetSceneRecursive(detail::SceneData* scene)
{
    m_scene = scene;
    for (const std::unique_ptr<SceneObject>& child : m_children) {
        child->SetSceneRecursive(scene);
    }
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == m_parent) {
        return true;
    }
    // Moving an object under itself or one of its descendants would make a cycle that nothing
    // outside owns.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return false;
    }
    // The world pose has to be read while the old parent is still linked, since it is derived from
    // the ancestors.
    const glm::vec3 position = m_transform.Position();
    const glm::quat rotation = m_transform.Rotation();
    const glm::vec3 scale = m_transform.LossyScale();
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (parent != nullptr) {
        m_parent = parent;
        SetSceneRecursive(parent->m_scene);
        parent->m_children.push_back(std::move(owned));
    } else {
        // Without a parent the object becomes the last root of the scene it is already in.
        m_scene->roots.push_back(std::move(owned));
    }
    if (keepWorldPose) {
        m_transform.SetPosition(position);
        m_transform.SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->m_transform.LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        for (int axis = 0; axis < 3; ++axis) {
            // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
            // gives local 3. A parent scale of 0 cannot be divided out, so the world value is used
            // as the local one.
            local[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        }
        m_transform.SetLocalScale(local);
    }
    m_transform.MarkChanged();
    RefreshActiveInHierarchy();
    return true;
}

int32_t SceneObject::SiblingIndex() const
{
    const std::vector<std::unique_ptr<SceneObject>>& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int32_t index)
{
    std::vector<std::unique_ptr<SceneObject>>& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->roots;
    const int32_t current = SiblingIndex();
    if (current < 0) {
        return;
    }
    const int32_t last = static_cast<int32_t>(siblings.size()) - 1;
    const int32_t target = std::clamp(index, 0, last);
    if (target == current) {
        return;
    }
    std::unique_ptr<SceneObject> owned = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // `target` is the final position, counted after the removal. Moving A to 2 in A, B, C, D
    // leaves B, C, D, then gives B, C, A, D. An index of 99 is clamped to 3.
    siblings.insert(siblings.begin() + target, std::move(owned));
}

// Walks one name per level: "arm/hand" looks for a child "arm", then for "hand" below it. Among
// siblings with the same name only the first is followed, and inactive objects are found too. An
// empty path gives null.
SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* object = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const std::unique_ptr<SceneObject>& child : object->m_children) {
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        object = next;
    }
    return object == this ? nullptr : const_cast<SceneObject*>(object);
}

Scene SceneObject::GetScene() const
{
    return App().Scenes().HandleOf(m_scene);
}

SceneObject* SceneObject::Find(std::string_view name)
{
    return FindInLoadedScenes([name](const SceneObject& object) { return object.Name() == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag)
{
    return FindInLoadedScenes([tag](const SceneObject& object) { return object.CompareTag(tag); });
}

// Runs destroyed hooks for the components first, then for each child's subtree, but frees nothing;
// the caller releases the memory afterwards. The caller also sets this object's own
// `m_destroying`.
void SceneObject::DestroyRecursive()
{
    Application& app = App();
    const Ref<SceneObject> self(this);
    const std::vector<Ref<Component>> components = HandlesOf(m_components);
    for (const Ref<Component>& handle : components) {
        Component* component = handle.Get();
        if (component == nullptr || component->m_destroying) {
            continue;
        }
        component->m_destroying = true;
        app.Routines().StopAllOf(*component);
        // A component whose object was never active has not had `OnCreated`, so it gets no
        // `OnDestroyed` either.
        if (component->m_created) {
            app.Components().Guard("OnDestroyed", [component] { component->OnDestroyed(); });
        }
        if (!self) {
            return;
        }
    }
    const std::vector<Ref<SceneObject>> children = HandlesOf(m_children);
    for (const Ref<SceneObject>& handle : children) {
        SceneObject* child = handle.Get();
        if (child == nullptr || child->m_destroying) {
            continue;
        }
        child->m_destroying = true;
        child->DestroyRecursive();
        if (!self) {
            return;
        }
    }
}

void Destroy(SceneObject* object)
{
    if (object == nullptr || object->m_pendingDestroy || object->m_destroying) {
        return;
    }
    // Marks the object so that a second request is not queued; the object stays in its list until
    // the queue is handled.
    object->m_pendingDestroy = true;
    App().Scenes().QueueDestroy(object);
}

void Destroy(Component* component)
{
    if (component == nullptr || component->m_pendingDestroy || component->m_destroying) {
        return;
    }
    component->m_pendingDestroy = true;
    App().Scenes().QueueDestroy(component);
}

void Destroy(SceneObject* object, double delaySeconds)
{
    if (object == nullptr) {
        return;
    }
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    Application& app = App();
    // The registry gets an absolute time: a delay of 1.5 asked for at 12.0 seconds is due at 13.5.
    // The object is not marked pending here.
    app.Scenes().QueueDelayedDestroy(object, app.TimeSinceStartSeconds() + delaySeconds);
}

void DestroyNow(SceneObject* object)
{
    if (object == nullptr || object->m_destroying) {
        return;
    }
    const Ref<SceneObject> self(object);
    // This makes `ShouldBeActiveInHierarchy` false, which is what lets the refresh below switch
    // the subtree off, and it turns a repeated call from a hook into a no-op.
    object->m_destroying = true;
    // Disabled hooks and routine stops across the subtree first, then the destroyed hooks.
    object->RefreshActiveInHierarchy();
    if (!self) {
        return;
    }
    object->DestroyRecursive();
    if (!self) {
        return;
    }
    // Leaves the owning list before it is freed, so the list holds no entry for an object whose
    // destructor is running.
    std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
    owned.reset();
}

void DestroyNow(Component* component)
{
    if (component == nullptr || component->m_destroying) {
        return;
    }
    Application& app = App();
    const Ref<Component> handle(component);
    component->m_destroying = true;
    if (component->m_live) {
        component->MakeDormant();
        if (!handle) {
            return;
        }
    }
    app.Routines().StopAllOf(*component);
    if (component->m_created) {
        app.Components().Guard("OnDestroyed", [component] { component->OnDestroyed(); });
        if (!handle) {
            return;
        }
    }
    // The list is searched only now, because the hooks above may have added or removed components
    // and moved its entries.
    std::vector<std::unique_ptr<Component>>& components = component->m_owner->m_components;
    auto found = std::find_if(components.begin(), components.end(),
                              [component](const std::unique_ptr<Component>& entry) { return entry.get() == component; });
    if (found != components.end()) {
        std::unique_ptr<Component> owned = std::move(*found);
        components.erase(found);
        component->m_owner->ForgetLookups();
        owned.reset();
    }
}

void KeepAcrossLoads(SceneObject* object)
{
    if (object == nullptr || object->m_destroying) {
        return;
    }
    // Whole trees are kept: passing a nested object moves its root and everything under it.
    SceneObject* root = object->Root();
    detail::SceneData* kept = App().Scenes().Kept();
    if (root->m_scene == kept) {
        return;
    }
    // Must come before the scene changes, as `DetachFromOwner` finds the object through
    // `m_scene`'s root list.
    std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
    root->SetSceneRecursive(kept);
    kept->roots.push_back(std::move(owned));
    root->RefreshActiveInHierarchy();
}

}
