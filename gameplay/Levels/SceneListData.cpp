/*
 * Maps a level number of any size onto an entry of a scene list and returns a copy of its data.
 * The look-ups all go through LevelAt, which relies on LoopedSceneListLevel for the bounds.
 */
#include "gameplay/Levels/SceneListData.h"

#include <algorithm>

namespace QVGameplay
{

namespace
{

// The pointer leads into the caller's vector, so it holds only while that vector is unchanged;
// null means no level fits.
template<class T>
const T* LevelAt(const std::vector<T>& levels, std::int32_t levelIndex, std::int32_t loopedLevelbuffer)
{
    const std::int32_t index = LoopedSceneListLevel(levelIndex, loopedLevelbuffer, levels.size());
    return index >= 0 ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

}

std::int32_t LoopedSceneListLevel(std::int32_t levelIndex, std::int32_t loopedLevelbuffer, std::size_t levelCount)
{
    if (levelCount == 0 || levelIndex < 0)
    {
        return -1;
    }
    const auto count = static_cast<std::int64_t>(std::min<std::size_t>(levelCount, INT32_MAX));
    if (levelIndex < count)
    {
        return levelIndex;
    }
    // A buffer outside [1, count] would divide by zero or point before the list.
    const std::int64_t buffer = std::clamp<std::int64_t>(loopedLevelbuffer, 1, count);
    // With 10 levels and a buffer of 3, index 12 gives 2 % 3 + 7 = 9, and index 13 wraps round to
    // 7.
    return static_cast<std::int32_t>((levelIndex - count) % buffer + count - buffer);
}

SceneReference SimpleSceneListData::GetScene(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const
{
    const SceneData* level = LevelAt(levels, levelIndex, loopedLevelbuffer);
    return level != nullptr ? level->scene : SceneReference();
}

std::vector<SceneReference> MultiSceneListData::GetScenes(std::int32_t levelIndex, std::int32_t loopedLevelbuffer) const
{
    const SceneData* level = LevelAt(levels, levelIndex, loopedLevelbuffer);
    return level != nullptr ? level->scenes : std::vector<SceneReference>();
}

std::string MultiSceneListData::GetClientId(std::int32_t stageIndex, std::int32_t loopedLevelBuffer) const
{
    const SceneData* level = LevelAt(levels, stageIndex, loopedLevelBuffer);
    return level != nullptr ? level->clientId : std::string();
}

}
