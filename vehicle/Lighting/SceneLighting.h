#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Gives the game scene the current level's look: on each `UpdateSceneLightsEvent` (raised once the
// level's lighting scene is active) it applies the lighting asset of the level's theme. A level
// without one logs "No lighting data found for level: <clientID> check level scriptable" and leaves
// the render settings as the previous level set them. The sun is never set here. Main thread only.
class SceneLighting : public Platform::Component
{
public:
    // The current level of `LevelManager`; a log line without one.
    void UpdateSceneLighting();
    // Steps 2 and 3 for the level with this client id, found in `LevelDataManager`.
    static void ApplyLevelLighting(const std::string& clientId);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    Platform::EventConnection m_updateLights;
};
