#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QVGameplay
{

class SceneRoot;

// Builds a playing area out of scenes loaded additively and chained end to end. A scenario is a
// named group of scenes; every `SceneRoot` that comes alive while one loads places its start on the
// end of the root before it (turned to the previous end direction with `m_useOrientation`) and
// registers under the scenario loaded last. Scenarios unload one at a time or all together: their
// roots' objects are destroyed and their scenes unloaded (also when no root registered). Main
// thread only.
class SceneHandler : public QVCore::Utils::MonoSingleton<SceneHandler>
{
public:
    using Callback = std::function<void()>;

    void SetSceneStartOffset(const glm::vec3& offset) { m_sceneStartOffset = offset; }
    void SetUseOrientation(bool use) { m_useOrientation = use; }

    // `keepSamePos` places the scenario where the previous load began; else `resetPosition` starts
    // it at the origin; else it continues from the last root's end. The callback runs one frame
    // after the loads were asked for.
    void LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded = {},
                      bool resetPosition = false, bool keepSamePos = false);
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded = {},
                      bool resetPosition = false, bool keepSamePos = false);
    // The callbacks run one frame after the unloads were asked for.
    void UnloadScenario(const std::string& key, Callback callback = {});
    void UnloadAll(Callback callback = {});
    // Empty for an id without roots.
    std::vector<SceneRoot*> GetAllRootsForScenario(const std::string& scenarioId) const;
    std::vector<std::string> GetSceneNamesForScenario(const std::string& scenarioId) const;
    std::size_t ScenarioCount() const { return m_loadedSceneNames.size(); }

    void RegisterRoot(SceneRoot& newSceneRoot);

    const glm::vec3& OrientationForNextRoot() const { return m_nextRootForward; }
    const glm::vec3& PositionForNextRoot() const { return m_nextRootPosition; }
    const glm::vec3& LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }

protected:
    void Init() override {}

private:
    Platform::Routine CallNextFrame(Callback callback);
    void UnloadStage(const std::string& key);

    glm::vec3 m_sceneStartOffset{0.0f};
    bool m_useOrientation = false;
    glm::vec3 m_nextRootForward{0.0f, 0.0f, 1.0f};
    glm::vec3 m_nextRootPosition{0.0f};
    glm::vec3 m_lastScenarioStartPosition{0.0f};
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<Platform::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::string m_currentLoadingStage;
};

}
