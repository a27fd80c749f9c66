#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

namespace detail {
struct SceneData;
}

enum class LoadSceneMode {
    Single,    // the loaded scenes are unloaded (objects kept across loads survive)
    Additive,  // added beside the loaded scenes
};

// Value handle to a scene. Stays safe after the scene has been unloaded: it then reports
// `IsValid()` false and empty answers. Main thread only.
class Scene {
public:
    Scene() = default;

    // The scene exists: loading, loaded or being unloaded.
    bool IsValid() const;
    // Its builder has run and it has not been unloaded.
    bool IsLoaded() const;
    std::string Name() const;
    // Index of the scene's builder in registration order; -1 for the scene that holds objects kept
    // across loads and for an invalid handle.
    int32_t BuildIndex() const;

    // Root objects in order. Pointers are valid until the objects are destroyed.
    std::vector<SceneObject*> RootObjects() const;
    void GetRootObjects(std::vector<SceneObject*>& out) const;
    std::size_t RootCount() const;

    uint32_t Handle() const { return m_handle; }
    friend bool operator==(Scene, Scene) = default;

private:
    friend class SceneRegistry;
    explicit Scene(uint32_t handle) : m_handle(handle) {}
    detail::SceneData* Data() const;

    uint32_t m_handle = 0;
};

// Progress of an asynchronous scene load or unload. Shared between the caller and the engine;
// main thread only. A routine can `co_await` it (or its shared pointer) until it is done.
class SceneOperation {
public:
    // 0 to 0.9 while loading, 0.9 while waiting for activation, 1 when done.
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool KeepWaiting() const { return !m_done; }

    // While false, a load stops at 0.9 and the scene is not built; loads finish in the order they
    // were started, so a held load also holds those started after it. Unloads ignore it.
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

    // Called once on the main thread when the operation is done; at once when it already is.
    void AddCompleted(std::function<void(SceneOperation&)> callback);

    // The scene loaded or unloaded (valid from the start of the operation).
    Scene GetScene() const { return m_scene; }

private:
    friend class SceneRegistry;

    void Complete();

    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    Scene m_scene;
    std::vector<std::function<void(SceneOperation&)>> m_completed;
};

// Builds a scene's objects. Runs on the main thread when the scene activates; every object made
// with `SceneObject::Create` during the call goes into the scene being built. Objects come alive
// (created and enabled hooks) after the builder returns, in creation order.
using SceneBuilder = std::function<void(Scene scene)>;

}
