/*
 * Chains scenes by passing one position along: `LoadScenario` sets where the next root goes and
 * asks for the scenes, and each root that registers moves that position to its own end. Scene
 * names are recorded when a load is asked for, roots only when they register, each in a map under
 * the scenario key. Unloading walks both maps and then drops the entries.
 */
#include "gameplay/Scenes/SceneHandler.h"

#include <glm/geometric.hpp>

#include "gameplay/Scenes/SceneRoot.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace QVGameplay
{

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded,
                                bool resetPosition, bool keepSamePos)
{
    LoadScenario(key, std::vector<std::string>{scene}, std::move(sceneLoaded), resetPosition, keepSamePos);
}

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded,
                                bool resetPosition, bool keepSamePos)
{
    // Set before the loads, as `RegisterRoot` files the new roots under this key.
    m_currentLoadingStage = key;
    // `keepSamePos` wins over `resetPosition` and leaves the recorded start alone, so it can be
    // repeated from the same place.
    if (keepSamePos)
    {
        m_nextRootPosition = m_lastScenarioStartPosition;
    }
    else if (resetPosition)
    {
        m_nextRootPosition = glm::vec3(0.0f);
        m_lastScenarioStartPosition = glm::vec3(0.0f);
    }
    else
    {
        m_lastScenarioStartPosition = m_nextRootPosition;
    }
    // Added after the start was recorded, so the offset does not pile up: with a start at z 30 and
    // an offset of 2, the first load and each `keepSamePos` repeat begin at 32.
    m_nextRootPosition += m_sceneStartOffset;
    for (const std::string& scene : scenes)
    {
        // Loading the same key again adds to its list, and unloading the key then covers both
        // loads.
        m_loadedSceneNames[key].push_back(scene);
        Platform::SceneManager::LoadScene(scene, Platform::LoadSceneMode::Additive);
    }
    StartRoutine(CallNextFrame(std::move(scenarioLoaded)));
}

// The callback is taken by value, so it lives in the routine across the wait.
Platform::Routine SceneHandler::CallNextFrame(Callback callback)
{
    co_await Platform::WaitNextFrame{};
    if (callback)
    {
        callback();
    }
}

// The root must already be turned and moved into place, since its end is worked out from its
// current transform.
void SceneHandler::RegisterRoot(SceneRoot& newSceneRoot)
{
    const glm::vec3 forward = newSceneRoot.EndPointForward();
    const float length = glm::length(forward);
    // A zero direction falls back to +z, as dividing by its length would give no usable direction.
    m_nextRootForward = length > 0.0f ? forward / length : glm::vec3(0.0f, 0.0f, 1.0f);
    // An unturned root at z 10 with an end offset of 20 puts the next start at z 30.
    m_nextRootPosition = newSceneRoot.GetTransform().Position() + newSceneRoot.EndPoint();
    m_loadedSceneRoots[m_currentLoadingStage].emplace_back(&newSceneRoot);
}

std::vector<SceneRoot*> SceneHandler::GetAllRootsForScenario(const std::string& scenarioId) const
{
    std::vector<SceneRoot*> roots;
    const auto found = m_loadedSceneRoots.find(scenarioId);
    if (found != m_loadedSceneRoots.end())
    {
        for (const Platform::Ref<SceneRoot>& root : found->second)
        {
            if (SceneRoot* live = root.Get())
            {
                roots.push_back(live);
            }
        }
    }
    return roots;
}

std::vector<std::string> SceneHandler::GetSceneNamesForScenario(const std::string& scenarioId) const
{
    const auto found = m_loadedSceneNames.find(scenarioId);
    return found != m_loadedSceneNames.end() ? found->second : std::vector<std::string>{};
}

// Leaves the map entries to the callers: `UnloadAll` calls this while it loops over
// `m_loadedSceneNames`, and erasing here would break that loop.
void SceneHandler::UnloadStage(const std::string& key)
{
    if (const auto roots = m_loadedSceneRoots.find(key); roots != m_loadedSceneRoots.end())
    {
        for (const Platform::Ref<SceneRoot>& root : roots->second)
        {
            if (SceneRoot* live = root.Get())
            {
                Platform::Destroy(&live->Owner());
            }
        }
    }
    // A scenario whose scenes made no root still has its scenes unloaded.
    if (const auto names = m_loadedSceneNames.find(key); names != m_loadedSceneNames.end())
    {
        for (const std::string& name : names->second)
        {
            Platform::SceneManager::UnloadSceneAsync(name);
        }
    }
}

// The position for the next root is not touched, so a plain load afterwards still continues from
// the last registered end.
void SceneHandler::UnloadScenario(const std::string& key, Callback callback)
{
    UnloadStage(key);
    m_loadedSceneNames.erase(key);
    m_loadedSceneRoots.erase(key);
    StartRoutine(CallNextFrame(std::move(callback)));
}

void SceneHandler::UnloadAll(Callback callback)
{
    for (const auto& [key, names] : m_loadedSceneNames)
    {
        UnloadStage(key);
    }
    m_loadedSceneNames.clear();
    m_loadedSceneRoots.clear();
    StartRoutine(CallNextFrame(std::move(callback)));
}

}
