/*
 * Turns level and stage indices into scene names, with the order type picking the list and the
 * layout. The order and the lists have to be in place before `OnCreated`, which fits the loop
 * buffer to the list selected at that moment. After that the look-ups read this state without
 * changing it, and a list that is not set gives no scenes.
 */
#include "game/Levels/LevelDataLocal.h"

#include <algorithm>

namespace
{

void AddNamed(std::vector<std::string>& scenes, const QVGameplay::SceneReference& scene)
{
    if (!scene.GetName().empty())
    {
        scenes.push_back(scene.GetName());
    }
}

}

void LevelDataLocal::SetLoopedLevelBuffer(std::int32_t buffer)
{
    m_loopedLevelBuffer = std::clamp(buffer, MIN_LOOPED_LEVEL_BUFFER, MAX_LOOPED_LEVEL_BUFFER);
}

void LevelDataLocal::OnCreated()
{
    const std::size_t levels = m_order == QVGameplay::LevelOrderType::LEVELS
                                   ? (m_simpleList ? m_simpleList->levels.size() : 0)
                                   : (m_multiList ? m_multiList->levels.size() : 0);
    // Without levels the buffer is left alone, since limiting it to 0 would break its minimum of
    // 1. With 3 levels a buffer of 5 becomes 3.
    if (levels > 0)
    {
        m_loopedLevelBuffer =
            static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(m_loopedLevelBuffer), levels));
    }
}

std::vector<QVGameplay::SceneReference> LevelDataLocal::LevelScenes(std::int32_t level) const
{
    return m_multiList ? m_multiList->GetScenes(level, m_loopedLevelBuffer) : std::vector<QVGameplay::SceneReference>{};
}

std::vector<std::string> LevelDataLocal::GetScenesInternal(std::int32_t level, std::int32_t stage)
{
    using OrderType = QVGameplay::LevelOrderType;
    std::vector<std::string> scenes;
    if (m_order == OrderType::LEVELS)
    {
        if (m_simpleList)
        {
            AddNamed(scenes, m_simpleList->startScene);
            AddNamed(scenes, m_simpleList->GetScene(level, m_loopedLevelBuffer));
            AddNamed(scenes, m_simpleList->finalScene);
        }
        return scenes;
    }
    if (!m_multiList || m_order == OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS)
    {
        return scenes;
    }
    AddNamed(scenes, m_multiList->startScene);
    const std::vector<QVGameplay::SceneReference> levelScenes = LevelScenes(level);
    if (m_order == OrderType::LEVELS_WITH_STAGES)
    {
        // A stage outside the level adds no scene of its own, yet the start and final scenes are
        // still returned.
        if (stage >= 0 && static_cast<std::size_t>(stage) < levelScenes.size())
        {
            AddNamed(scenes, levelScenes[static_cast<std::size_t>(stage)]);
        }
    }
    else
    {
        for (std::size_t i = 0; i < levelScenes.size(); ++i)
        {
            if (i > 0)
            {
                AddNamed(scenes, m_multiList->inbetweenScene);
            }
            AddNamed(scenes, levelScenes[i]);
        }
    }
    AddNamed(scenes, m_multiList->finalScene);
    return scenes;
}

std::int32_t LevelDataLocal::GetLevelSizeInternal(std::int32_t level)
{
    if (m_order == QVGameplay::LevelOrderType::LEVELS)
    {
        return 1;
    }
    return static_cast<std::int32_t>(LevelScenes(level).size());
}

std::string LevelDataLocal::GetUniqueIdInternal(std::int32_t level, std::int32_t stage)
{
    using OrderType = QVGameplay::LevelOrderType;
    if (m_order == OrderType::LEVELS)
    {
        return m_simpleList ? m_simpleList->GetScene(level, m_loopedLevelBuffer).GetName() : std::string();
    }
    if (m_order == OrderType::LEVELS_WITH_CHUNKS)
    {
        const std::vector<QVGameplay::SceneReference> scenes = LevelScenes(level);
        if (stage >= 0 && static_cast<std::size_t>(stage) < scenes.size())
        {
            return scenes[static_cast<std::size_t>(stage)].GetName();
        }
    }
    return {};
}
