#pragma once

#include <string>
#include <vector>

#include "game/Levels/SceneReference.h"

// The scenes of one level, by the level's client id: its stage scenes in play order and the
// lighting and occlusion scene that stays loaded while the level is played.
struct StagesScriptable
{
    std::string clientId;
    std::vector<SceneReference> stageScenes;
    SceneReference occlusionCullingScene;
};
