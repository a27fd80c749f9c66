/*
 * Owns the scenes of an application and takes each from its registered builder through activation
 * to unloading. Outside a frame a `Load` activates at once; inside a frame it is queued, as
 * asynchronous loads and unloads always are. `EndOfFrame` then runs the deferred destroys first
 * and the queued scene work second. Nearly every step can run hooks or listeners that call back
 * into this class, so lists are copied, moved out or swapped before they are walked, and objects
 * are held by `Ref` or id instead of by pointer.
 */
#include "platform/engine/detail/SceneRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

using detail::SceneData;
using detail::SceneState;

namespace {

// Scene handles are unique in the process, so a handle kept from an earlier application never
// names a scene of a later one.
uint32_t s_nextSceneHandle = 1;

uint32_t NextSceneHandle()
{
    // Zero is skipped on wrap-around because `HandleOf` uses it for "no scene" and `Find` rejects
    // it: after 0xFFFFFFFF the counter goes to 1.
    const uint32_t handle = s_nextSceneHandle++;
    if (s_nextSceneHandle == 0) {
        s_nextSceneHandle = 1;
    }
    return handle;
}

// Hooks run while objects are destroyed may make new ones; a bounded number of passes keeps a
// hook that always makes another from hanging the frame.
constexpr int MAX_DESTROY_PASSES = 16;

}

SceneRegistry::SceneRegistry(Application& app) : m_app(app)
{
    // This scene lives outside `m_scenes`, so the loops that unload the others on a single load
    // never meet it. The `kept` flag makes `SetActive` and `UnloadAsync` refuse it as well.
    m_kept = std::make_unique<SceneData>();
    m_kept->handle = NextSceneHandle();
    m_kept->name = "KeptAcrossLoads";
    m_kept->state = SceneState::Loaded;
    m_kept->awake = true;
    m_kept->kept = true;
}

SceneRegistry::~SceneRegistry() = default;

int32_t SceneRegistry::Register(std::string name, SceneBuilder builder)
{
    // A name registered again gets the new builder but keeps its index, so indexes already handed
    // out still mean the same name.
    const int32_t existing = BuildIndexOf(name);
    if (existing >= 0) {
        m_builders[static_cast<std::size_t>(existing)].build = std::move(builder);
        return existing;
    }
    m_builders.push_back(Builder{std::move(name), std::move(builder)});
    return static_cast<int32_t>(m_builders.size()) - 1;
}

int32_t SceneRegistry::BuildIndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_builders.size(); ++i) {
        if (m_builders[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

SceneData* SceneRegistry::NewScene(int32_t builderIndex)
{
    auto scene = std::make_unique<SceneData>();
    scene->handle = NextSceneHandle();
    scene->name = m_builders[static_cast<std::size_t>(builderIndex)].name;
    scene->buildIndex = builderIndex;
    // The pointer stays valid while `m_scenes` grows, since the vector holds owning pointers and
    // not the scenes themselves. `Find` resolves the new handle from here on, before the scene is
    // built.
    SceneData* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    return raw;
}

bool SceneRegistry::Load(const std::string& name, LoadSceneMode mode)
{
    const int32_t index = BuildIndexOf(name);
    if (index < 0) {
        return false;
    }
    PendingLoad load;
    load.scene = NewScene(index);
    load.builderIndex = index;
    load.mode = mode;
    // With no frame running, the scene is built and its hooks have run before `Load` returns.
    // Inside a frame, true only means that the load was accepted; `AdvanceOperations` activates
    // it.
    if (!m_app.IsInFrame()) {
        Activate(load);
        return true;
    }
    load.immediate = true;
    m_loads.push_back(std::move(load));
    return true;
}

std::shared_ptr<SceneOperation> SceneRegistry::LoadAsync(const std::string& name, LoadSceneMode mode)
{
    const int32_t index = BuildIndexOf(name);
    if (index < 0) {
        return nullptr;
    }
    PendingLoad load;
    load.operation = std::make_shared<SceneOperation>();
    load.scene = NewScene(index);
    load.builderIndex = index;
    load.mode = mode;
    // The operation carries the scene's handle from the start, so a caller can identify the scene
    // before it is activated.
    load.operation->m_scene = HandleOf(load.scene);
    std::shared_ptr<SceneOperation> operation = load.operation;
    m_loads.push_back(std::move(load));
    return operation;
}

std::shared_ptr<SceneOperation> SceneRegistry::UnloadAsync(Scene scene)
{
    SceneData* data = Find(scene.Handle());
    if (data == nullptr || data->kept || data->state != SceneState::Loaded) {
        return nullptr;
    }
    // The last loaded scene cannot be unloaded. Scenes already marked as unloading do not count:
    // with two loaded scenes, the first call is accepted and a second call for the other one finds
    // a count of 1 and returns null.
    const auto loadedCount = std::count_if(m_scenes.begin(), m_scenes.end(), [](const auto& other) {
        return other->state == SceneState::Loaded;
    });
    if (loadedCount <= 1) {
        return nullptr;
    }
    // Marked now although the work happens later, so that a repeated request for the same scene is
    // refused.
    data->state = SceneState::Unloading;
    PendingUnload unload;
    unload.operation = std::make_shared<SceneOperation>();
    unload.operation->m_scene = scene;
    unload.handle = data->handle;
    std::shared_ptr<SceneOperation> operation = unload.operation;
    m_unloads.push_back(std::move(unload));
    return operation;
}

SceneData* SceneRegistry::Find(uint32_t handle) const
{
    if (handle == 0) {
        return nullptr;
    }
    if (m_kept && m_kept->handle == handle) {
        return m_kept.get();
    }
    for (const std::unique_ptr<SceneData>& scene : m_scenes) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

SceneData* SceneRegistry::FindLoaded(std::string_view name) const
{
    for (const std::unique_ptr<SceneData>& scene : m_scenes) {
        // A scene waiting to be unloaded still matches. When several scenes share the name, the
        // one created first wins.
        if (scene->state != SceneState::Loading && scene->name == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<SceneData*> SceneRegistry::LoadedScenes() const
{
    std::vector<SceneData*> scenes;
    for (const std::unique_ptr<SceneData>& scene : m_scenes) {
        if (scene->state != SceneState::Loading) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

Scene SceneRegistry::HandleOf(const SceneData* scene) const
{
    return Scene(scene != nullptr ? scene->handle : 0);
}

bool SceneRegistry::SetActive(SceneData* scene)
{
    if (scene == m_active) {
        return true;
    }
    if (scene != nullptr && (scene->kept || scene->state != SceneState::Loaded)) {
        return false;
    }
    const Scene previous = HandleOf(m_active);
    // Assigned before the event is sent, so listeners that ask for the active scene already get
    // the new one.
    m_active = scene;
    m_activeChangedEvent.Send(previous, HandleOf(scene));
    return true;
}

SceneData* SceneRegistry::CreationTarget() const
{
    // The innermost builder wins: a builder that activates another scene directly pushes that
    // scene on top, and creation returns to the outer scene once the inner one is popped.
    if (!m_buildStack.empty()) {
        return m_buildStack.back();
    }
    return m_active != nullptr ? m_active : m_kept.get();
}

void SceneRegistry::Activate(PendingLoad& load)
{
    SceneData* scene = load.scene;
    if (load.mode == LoadSceneMode::Single) {
        // Collected first because `UnloadNow` erases from `m_scenes`, which would break a loop
        // over it. Scenes still loading are left alone.
        std::vector<SceneData*> others;
        for (const std::unique_ptr<SceneData>& other : m_scenes) {
            if (other.get() != scene && other->state != SceneState::Loading) {
                others.push_back(other.get());
            }
        }
        for (SceneData* other : others) {
            UnloadNow(other);
        }
    }
    // Copied: the builder may register scenes, which can move the builder table.
    const SceneBuilder build = m_builders[static_cast<std::size_t>(load.builderIndex)].build;
    const Scene handle = HandleOf(scene);
    // While the scene is on the stack, `CreationTarget` sends new objects to it. A builder that
    // throws is reported and does not stop the load: what it made so far stays, and the pop below
    // is still reached.
    m_buildStack.push_back(scene);
    if (build) {
        try {
            build(handle);
        } catch (const std::exception& error) {
            m_app.ReportError("Scene builder of \"" + scene->name + "\" threw: " + error.what());
        } catch (...) {
            m_app.ReportError("Scene builder of \"" + scene->name + "\" threw");
        }
    }
    m_buildStack.pop_back();
    // Must come before `SetActive`, which refuses a scene that is not loaded.
    scene->state = SceneState::Loaded;
    if (load.mode == LoadSceneMode::Single || m_active == nullptr) {
        SetActive(scene);
    }
    // Roots are activated only now, after the active scene has been chosen. Their hooks may create
    // or destroy roots, so the loop walks a copy of references, and a root destroyed by an earlier
    // hook is skipped.
    scene->awake = true;
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(scene->roots.size());
    for (const std::unique_ptr<SceneObject>& root : scene->roots) {
        roots.emplace_back(root.get());
    }
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) {
            object->RefreshActiveInHierarchy();
        }
    }
    m_loadedEvent.Send(handle, load.mode);
    // Loads queued by `Load` carry no operation to complete.
    if (load.operation) {
        load.operation->Complete();
    }
}

void SceneRegistry::DestroyRoots(SceneData& scene)
{
    std::vector<Ref<SceneObject>> roots;
    for (int pass = 0; pass < MAX_DESTROY_PASSES && !scene.roots.empty(); ++pass) {
        // Each pass copies the current roots, because the hooks of one may destroy others. Roots
        // created by those hooks are picked up by the next pass.
        roots.clear();
        for (const std::unique_ptr<SceneObject>& root : scene.roots) {
            roots.emplace_back(root.get());
        }
        for (const Ref<SceneObject>& root : roots) {
            DestroyNow(root.Get());
        }
    }
}

void SceneRegistry::UnloadNow(SceneData* scene)
{
    // Marked first, so the scene cannot be picked as its own successor. The active scene moves on
    // before the roots are destroyed, so objects their hooks create outside a builder go to the
    // successor, or to the kept scene when there is none.
    scene->state = SceneState::Unloading;
    if (m_active == scene) {
        SceneData* next = nullptr;
        for (const std::unique_ptr<SceneData>& other : m_scenes) {
            if (other.get() != scene && other->state == SceneState::Loaded) {
                next = other.get();
                break;
            }
        }
        SetActive(next);
    }
    DestroyRoots(*scene);
    // Sent before the scene is removed, while its handle still resolves. `scene` dangles after
    // `RemoveScene`.
    m_unloadedEvent.Send(HandleOf(scene));
    RemoveScene(scene);
}

void SceneRegistry::RemoveScene(SceneData* scene)
{
    auto found = std::find_if(m_scenes.begin(), m_scenes.end(),
                              [scene](const std::unique_ptr<SceneData>& entry) { return entry.get() == scene; });
    if (found != m_scenes.end()) {
        m_scenes.erase(found);
    }
}

void SceneRegistry::QueueDestroy(Object* target)
{
    // The id is stored instead of the pointer, since the target may be destroyed before the queue
    // is run.
    m_pendingDestroys.push_back(target->Id());
}

void SceneRegistry::QueueDelayedDestroy(SceneObject* target, double dueTimeSeconds)
{
    m_delayedDestroys.push_back(DelayedDestroy{Ref<SceneObject>(target), dueTimeSeconds});
}

void SceneRegistry::RunDeferredDestroys()
{
    if (!m_delayedDestroys.empty()) {
        const double now = m_app.TimeSinceStartSeconds();
        // Entries not yet due stay in front and the due ones form the tail, both in their old
        // order. With `now` at 5, due times 3, 8, 5 become 8 | 3, 5.
        auto due = std::stable_partition(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                         [now](const DelayedDestroy& entry) { return entry.dueTimeSeconds > now; });
        std::vector<DelayedDestroy> fired(std::make_move_iterator(due), std::make_move_iterator(m_delayedDestroys.end()));
        m_delayedDestroys.erase(due, m_delayedDestroys.end());
        for (const DelayedDestroy& entry : fired) {
            Destroy(entry.target.Get());
        }
    }
    for (int pass = 0; pass < MAX_DESTROY_PASSES && !m_pendingDestroys.empty(); ++pass) {
        // Destroys queued by hooks land in the emptied `m_pendingDestroys` and are handled by the
        // next pass, not added to the list being walked. Whatever is left after the last pass
        // waits for the next frame.
        m_destroying.swap(m_pendingDestroys);
        for (ObjectId id : m_destroying) {
            Object* target = detail::ObjectTable::Resolve(id);
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(component);
            }
        }
        m_destroying.clear();
    }
}

void SceneRegistry::AdvanceOperations()
{
    for (std::size_t i = 0; i < m_loads.size();) {
        if (!m_loads[i].immediate) {
            ++i;
            continue;
        }
        // Taken out before activation, since a builder may append to `m_loads`. The index stays
        // put because the next entry slides into its place.
        PendingLoad load = std::move(m_loads[i]);
        m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(load);
    }

    if (!m_unloads.empty()) {
        std::vector<PendingUnload> unloads = std::move(m_unloads);
        m_unloads.clear();
        for (PendingUnload& unload : unloads) {
            // A single load activated just above may have unloaded this scene already; the
            // operation is completed either way.
            if (SceneData* scene = Find(unload.handle)) {
                UnloadNow(scene);
            }
            unload.operation->Complete();
        }
    }

    // Only the front is looked at, so asynchronous loads activate in the order they were
    // requested, and one whose activation is held back also holds those behind it. `ready` is
    // tested first because an immediate load has no operation.
    while (!m_loads.empty() && m_loads.front().ready && m_loads.front().operation->AllowActivation()) {
        PendingLoad load = std::move(m_loads.front());
        m_loads.erase(m_loads.begin());
        Activate(load);
    }

    // Progress advances after the activation step, so a load that becomes ready here activates in
    // a later call at the earliest. With 3 frames it reports about 0.3, 0.6 and 0.9, then stays at
    // 0.9 until it is activated.
    const int32_t frames = std::max<int32_t>(1, m_app.Config().sceneLoadFrames);
    for (PendingLoad& load : m_loads) {
        if (load.ready || load.immediate) {
            continue;
        }
        ++load.framesDone;
        const int32_t done = std::min(load.framesDone, frames);
        load.operation->m_progress = 0.9f * static_cast<float>(done) / static_cast<float>(frames);
        if (load.framesDone >= frames) {
            load.operation->m_progress = 0.9f;
            load.ready = true;
        }
    }
}

void SceneRegistry::EndOfFrame()
{
    // Destroys queued by hooks that run during `AdvanceOperations` wait for the next end of frame.
    RunDeferredDestroys();
    AdvanceOperations();
}

void SceneRegistry::DestroyAll()
{
    m_loads.clear();
    m_unloads.clear();
    m_delayedDestroys.clear();
    // Hooks in one scene may create objects in another one that was already emptied, so all scenes
    // are visited again until a full pass finds no roots, within the pass limit.
    for (int pass = 0; pass < MAX_DESTROY_PASSES; ++pass) {
        bool any = false;
        // Indexed instead of iterated, because a hook that loads a scene can make `m_scenes` grow.
        for (std::size_t i = 0; i < m_scenes.size(); ++i) {
            if (!m_scenes[i]->roots.empty()) {
                any = true;
                DestroyRoots(*m_scenes[i]);
            }
        }
        if (!m_kept->roots.empty()) {
            any = true;
            DestroyRoots(*m_kept);
        }
        if (!any) {
            break;
        }
    }
    m_active = nullptr;
    m_scenes.clear();
}

}
