#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

// Scene registration, loading and lookup for the current application (static accessors forward to
// `Application::Current()`). Main thread only.
//
// Loads and unloads advance at the end of each frame, after the deferred destroys: an asynchronous
// load gains progress at each frame end and reaches 0.9 after `ApplicationConfig::sceneLoadFrames`
// of them; at the next frame end (when allowed) it builds its scene, fires `SceneLoaded`, then its
// completion callbacks. A single load unloads every other loaded scene as it activates.
class SceneManager {
public:
    // Registers (or replaces) the builder of a scene; returns the scene's build index, which is
    // its registration order from 0. A replaced builder keeps its index.
    static int32_t RegisterScene(std::string name, SceneBuilder builder);
    static bool CanLoad(std::string_view name);
    static int32_t BuildIndexOf(std::string_view name);
    static int32_t SceneCountInBuild();

    // Loads a registered scene. Outside a frame (before the first step or between steps) it is
    // built inside this call; during a frame, at the end of that frame. False for an unknown name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null for an unknown name.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads at the end of the current frame (of the next one when asked between frames): the
    // scene's objects are destroyed (hooks run), then `SceneUnloaded` fires, then the callbacks. Null when the scene is not loaded, already being unloaded, or is the
    // only loaded scene (there is always one loaded scene once the first has loaded).
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    // The scene new objects go into. The first loaded scene becomes active, a single load's scene
    // becomes active, and when the active scene is unloaded the first remaining loaded scene does.
    static Scene GetActiveScene();
    // False (and no change) for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);

    // Loaded scenes in load order; the scene holding objects kept across loads is not counted.
    static std::size_t SceneCount();
    static Scene GetSceneAt(std::size_t index);
    static std::vector<Scene> LoadedScenes();
    // A loaded scene by name or build index; an invalid handle when none.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int32_t buildIndex);
    // The scene holding objects kept across loads (always loaded, never counted).
    static Scene KeptScene();

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& ActiveSceneChanged();

    // The first component of type T (derived types match) in the loaded scenes and then the kept
    // scene, roots in order and depth-first, whose object is not pending destroy. Objects not active
    // in the hierarchy are skipped unless `includeInactive`.
    template<class T>
    static T* FindFirst(bool includeInactive = false);
    template<class T>
    static std::vector<T*> FindAll(bool includeInactive = false);

private:
    static std::vector<Scene> SearchOrder();
};

template<class T>
T* SceneManager::FindFirst(bool includeInactive)
{
    std::vector<SceneObject*> roots;
    for (Scene scene : SearchOrder()) {
        roots.clear();
        scene.GetRootObjects(roots);
        for (SceneObject* root : roots) {
            std::vector<T*> found;
            root->GetComponentsInChildren(found, includeInactive);
            for (T* component : found) {
                if (!component->IsPendingDestroy()) {
                    return component;
                }
            }
        }
    }
    return nullptr;
}

template<class T>
std::vector<T*> SceneManager::FindAll(bool includeInactive)
{
    std::vector<T*> result;
    std::vector<SceneObject*> roots;
    std::vector<T*> found;
    for (Scene scene : SearchOrder()) {
        roots.clear();
        scene.GetRootObjects(roots);
        for (SceneObject* root : roots) {
            found.clear();
            root->GetComponentsInChildren(found, includeInactive);
            for (T* component : found) {
                if (!component->IsPendingDestroy()) {
                    result.push_back(component);
                }
            }
        }
    }
    return result;
}

}
