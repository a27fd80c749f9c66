/*
 * Turns static calls into calls on the current application's scene registry, holding no state of
 * its own. Scenes go out to callers as `Scene` handles, while the registry works with `SceneData`
 * pointers, so most of the work here is converting between the two with `Find` and `HandleOf`. An
 * application must be current before a call is made.
 */
#include "platform/engine/SceneManager.h"

#include <cassert>

#include "platform/engine/Application.h"
#include "platform/engine/detail/SceneRegistry.h"

namespace Platform {

namespace {

SceneRegistry& Registry()
{
    Application* app = Application::Current();
    assert(app != nullptr && "scenes need a live Application");
    return app->Scenes();
}

}

int32_t SceneManager::RegisterScene(std::string name, SceneBuilder builder)
{
    return Registry().Register(std::move(name), std::move(builder));
}

bool SceneManager::CanLoad(std::string_view name)
{
    // Build indices start at 0, so the comparison has to include 0 or the first registered scene
    // would count as unknown.
    return Registry().BuildIndexOf(name) >= 0;
}

int32_t SceneManager::BuildIndexOf(std::string_view name)
{
    return Registry().BuildIndexOf(name);
}

int32_t SceneManager::SceneCountInBuild()
{
    return Registry().RegisteredCount();
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    return Registry().Load(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    return Registry().LoadAsync(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    return Registry().UnloadAsync(scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    SceneRegistry& registry = Registry();
    return registry.UnloadAsync(registry.HandleOf(registry.FindLoaded(name)));
}

Scene SceneManager::GetActiveScene()
{
    SceneRegistry& registry = Registry();
    return registry.HandleOf(registry.Active());
}

bool SceneManager::SetActiveScene(Scene scene)
{
    SceneRegistry& registry = Registry();
    detail::SceneData* data = registry.Find(scene.Handle());
    // A handle that no longer resolves stops here with false, before the registry is asked to
    // switch.
    return data != nullptr && registry.SetActive(data);
}

std::size_t SceneManager::SceneCount()
{
    return Registry().LoadedScenes().size();
}

Scene SceneManager::GetSceneAt(std::size_t index)
{
    SceneRegistry& registry = Registry();
    // The bounds check and the access use the same list. With two loaded scenes, index 1 gives the
    // second and index 2 an invalid handle.
    const std::vector<detail::SceneData*> scenes = registry.LoadedScenes();
    return index < scenes.size() ? registry.HandleOf(scenes[index]) : Scene();
}

std::vector<Scene> SceneManager::LoadedScenes()
{
    SceneRegistry& registry = Registry();
    std::vector<Scene> scenes;
    for (const detail::SceneData* data : registry.LoadedScenes()) {
        scenes.push_back(registry.HandleOf(data));
    }
    return scenes;
}

Scene SceneManager::GetSceneByName(std::string_view name)
{
    SceneRegistry& registry = Registry();
    return registry.HandleOf(registry.FindLoaded(name));
}

Scene SceneManager::GetSceneByBuildIndex(int32_t buildIndex)
{
    SceneRegistry& registry = Registry();
    // Scenes loaded more than once share a build index; the first in load order is returned. The
    // kept scene is not in this list, so asking for -1 does not find it.
    for (const detail::SceneData* data : registry.LoadedScenes()) {
        if (data->buildIndex == buildIndex) {
            return registry.HandleOf(data);
        }
    }
    return Scene();
}

Scene SceneManager::KeptScene()
{
    SceneRegistry& registry = Registry();
    return registry.HandleOf(registry.Kept());
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded()
{
    return Registry().Loaded();
}

Event<Scene>& SceneManager::SceneUnloaded()
{
    return Registry().Unloaded();
}

Event<Scene, Scene>& SceneManager::ActiveSceneChanged()
{
    return Registry().ActiveChanged();
}

std::vector<Scene> SceneManager::SearchOrder()
{
    std::vector<Scene> scenes = LoadedScenes();
    // Last on purpose: `FindFirst` returns at its first match, so a component in a loaded scene
    // wins over one in the kept scene.
    scenes.push_back(KeptScene());
    return scenes;
}

}
