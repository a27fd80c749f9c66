#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Levels/SceneReference.h"
#include "gameplay/Levels/StageDifficultyData.h"

namespace QVGameplay
{

// The level index that a scene list uses for `levelIndex`: itself while it lies inside the list;
// past the end, the indices cycle through the last `loopedLevelbuffer` levels. A buffer below 1 is
// taken as 1 and one above the list's size as the size, so the result always lies in the list
// (for a non-empty list and an index of at least 0); an empty list gives -1, as does a negative
// index.
std::int32_t LoopedSceneListLevel(std::int32_t levelIndex, std::int32_t loopedLevelbuffer, std::size_t levelCount);

// A data asset mapping each level to one scene.
class SimpleSceneListData
{
public:
    struct SceneData
    {
        SceneReference scene;
    };

    SceneReference startScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;

    std::int32_t LoopedLevel(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const
    {
        return LoopedSceneListLevel(levelIndex, loopedLevelbuffer, levels.size());
    }
    // The scene of the looped level; empty when the list has none for the index.
    SceneReference GetScene(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const;
};

// A data asset mapping each level to its stages' scenes and a client id.
class MultiSceneListData
{
public:
    struct SceneData
    {
        std::string clientId;
        std::vector<SceneReference> scenes;
    };

    bool isDifficultyScaleData = false;
    std::shared_ptr<const StageDifficultyData> stageDifficultyData;  // the asset; null when unset
    SceneReference startScene;
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;

    std::int32_t LoopedLevel(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const
    {
        return LoopedSceneListLevel(levelIndex, loopedLevelbuffer, levels.size());
    }
    // The scenes / client id of the looped level; empty when the list has none for the index.
    std::vector<SceneReference> GetScenes(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const;
    std::string GetClientId(std::int32_t stageIndex, std::int32_t loopedLevelBuffer) const;
};

}
