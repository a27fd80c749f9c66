#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace Platform {

class Application;
class Component;
class SceneObject;

namespace detail {

enum class SceneState : uint8_t {
    Loading,
    Loaded,
    Unloading,
};

struct SceneData {
    uint32_t handle = 0;
    std::string name;
    int32_t buildIndex = -1;
    SceneState state = SceneState::Loading;
    bool awake = false;  // objects of the scene may be active (the builder has returned)
    bool kept = false;   // the scene of objects kept across loads
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}

// The scenes of one application, their builders, the pending scene operations and the deferred
// destroys. Main thread only.
class SceneRegistry {
public:
    explicit SceneRegistry(Application& app);
    ~SceneRegistry();
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    int32_t Register(std::string name, SceneBuilder builder);
    int32_t BuildIndexOf(std::string_view name) const;
    int32_t RegisteredCount() const { return static_cast<int32_t>(m_builders.size()); }

    bool Load(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> UnloadAsync(Scene scene);

    detail::SceneData* Find(uint32_t handle) const;
    detail::SceneData* FindLoaded(std::string_view name) const;
    detail::SceneData* Kept() const { return m_kept.get(); }
    detail::SceneData* Active() const { return m_active; }
    bool SetActive(detail::SceneData* scene);
    // Where `SceneObject::Create` puts a new root: the scene being built, else the active scene,
    // else the kept scene.
    detail::SceneData* CreationTarget() const;
    std::vector<detail::SceneData*> LoadedScenes() const;
    Scene HandleOf(const detail::SceneData* scene) const;

    void QueueDestroy(Object* target);
    void QueueDelayedDestroy(SceneObject* target, double dueTimeSeconds);
    // Phase 9: deferred destroys, then scene operations.
    void EndOfFrame();
    // Teardown: destroys every object of every scene with their hooks.
    void DestroyAll();

    Event<Scene, LoadSceneMode>& Loaded() { return m_loadedEvent; }
    Event<Scene>& Unloaded() { return m_unloadedEvent; }
    Event<Scene, Scene>& ActiveChanged() { return m_activeChangedEvent; }

private:
    struct Builder {
        std::string name;
        SceneBuilder build;
    };
    struct PendingLoad {
        std::shared_ptr<SceneOperation> operation;  // null for a load requested without one
        detail::SceneData* scene = nullptr;
        int32_t builderIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int32_t framesDone = 0;
        bool ready = false;  // reached 0.9 at an earlier end of frame
        bool immediate = false;  // a non-asynchronous load: activates at the next end of frame
    };
    struct PendingUnload {
        std::shared_ptr<SceneOperation> operation;
        uint32_t handle = 0;
    };
    struct DelayedDestroy {
        Ref<SceneObject> target;
        double dueTimeSeconds = 0.0;
    };

    detail::SceneData* NewScene(int32_t builderIndex);
    void Activate(PendingLoad& load);
    void UnloadNow(detail::SceneData* scene);
    void DestroyRoots(detail::SceneData& scene);
    void RemoveScene(detail::SceneData* scene);
    void RunDeferredDestroys();
    void AdvanceOperations();

    Application& m_app;
    std::vector<Builder> m_builders;
    std::vector<std::unique_ptr<detail::SceneData>> m_scenes;  // load order, loading ones included
    std::unique_ptr<detail::SceneData> m_kept;
    detail::SceneData* m_active = nullptr;
    std::vector<detail::SceneData*> m_buildStack;
    uint32_t m_nextHandle = 1;

    std::vector<PendingLoad> m_loads;
    std::vector<PendingUnload> m_unloads;

    std::vector<ObjectId> m_pendingDestroys;
    std::vector<ObjectId> m_destroying;
    std::vector<DelayedDestroy> m_delayedDestroys;

    Event<Scene, LoadSceneMode> m_loadedEvent;
    Event<Scene> m_unloadedEvent;
    Event<Scene, Scene> m_activeChangedEvent;
};

}
